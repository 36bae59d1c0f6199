# Words a clue may call up before its answer: a synonym of another length (photo for photograph),
# a broader or narrower word (sight for eyesight, hen for chicken), a sister word the clue
# describes as well (liftoff beside takeoff), or a synonym of the clue's own head word that stands
# near the answer (chief for "the head of a clan", portion for "a part in relation to the whole").
"""The words near an answer in meaning that its clue also fits, by WordNet's links.

Only the senses of the answer the clue reads as count (those whose gloss, synonyms or broader
words share a word with the clue; every sense when none does). A synonym or a broader or narrower
word of those senses fits the clue as the answer does. A sister word (another word under the same
broader word, or an adjective of the same cluster) fits only where its own gloss shares a word
with the clue. A synonym of the clue's head word fits where it stands near the answer (under the
same broader word, a step or two up). Each comes with what ties it to the answer."""

import re

import rules
from checks import morph

# The clue's head word is the last word WordNet knows in the clue's first phrase: the words after
# an article up to one of these.
PHRASE_ENDS = {"of", "that", "who", "whom", "whose", "which", "with", "for", "in", "on", "at",
               "from", "to", "by", "as", "or", "and", "where", "when", "like", "after", "before",
               "between", "into", "than", "about", "over", "under", "without", "is", "are", "was"}
OPENERS = {"a", "an", "the", "one", "some", "any", "your", "his", "her", "their", "its", "our", "my"}
# Words that head a clue without naming a kind ("someone who", "be made up of"); before "of",
# the kind follows ("a kind of bird").
EMPTY_HEADS = {"thing", "something", "someone", "person", "one", "way", "act", "state", "quality",
               "make", "be", "get", "do", "have", "go", "give", "take", "put", "set", "very", "so",
               "not"}
KIND_OF = {"kind", "type", "sort", "variety", "form", "breed", "species"}
# How far up two words may each stand from a broader word they share and still count as near.
NEAR_UP = 2


def content_words(text):
    return {w for w in rules.clue_words(text.lower().replace("_", " ")) if len(w) > 2 and w not in morph.STOPWORDS}


def _alike(a, b):
    """One word, or two forms of it (monarch, monarchs; produce, producing)."""
    return a == b or (len(a) >= 5 and len(b) >= 5 and a[:5] == b[:5])


def shares_word(words, text):
    other = content_words(text)
    return any(_alike(a, b) for a in words for b in other)


def heads(clue, pos, wordnet):
    """The clue's head words in one part of speech: for each part of the clue between ';' or ','
    the noun that heads its first phrase (after any article), or the verb or adjective it opens
    with; a two- or three-word lemma (make fun, peace officer) where WordNet has one."""
    out = []
    for part in re.split(r"[;,]", clue):
        words = rules.clue_words(part.replace("'s", ""))
        while words and words[0] in OPENERS:
            words = words[1:]
        while len(words) > 2 and words[0] in KIND_OF and words[1] == "of":
            words = words[2:]
            while words and words[0] in OPENERS:
                words = words[1:]
        if not words:
            continue
        found = None
        if pos == "n":
            span = []
            for w in words:
                if w in PHRASE_ENDS:
                    break
                span.append(w)
            for i in range(len(span) - 1, -1, -1):
                for j in (3, 2, 1):
                    lemma = "_".join(span[max(0, i - j + 1):i + 1])
                    if i - j + 1 >= 0 and wordnet.senses(lemma, "n"):
                        found = lemma
                        break
                if found:
                    break
        else:
            for i in range(min(3, len(words))):
                for j in (3, 2, 1):
                    lemma = "_".join(words[i:i + j])
                    if len(words) >= i + j and wordnet.senses(lemma, pos):
                        found = lemma
                        break
                if found:
                    break
        if found and found not in EMPTY_HEADS:
            out.append(found)
    return out


def _ancestors(wordnet, synset, depth):
    """The synsets above one, up to depth steps."""
    out, frontier = set(), [synset]
    for _ in range(depth):
        frontier = [u for s in frontier for u in wordnet.broader(s) if u not in out]
        out.update(frontier)
    return out


def sense_text(wordnet, synset, answer=None):
    """What a sense says of itself: its gloss, its lemmas and the lemmas just above and below it
    (the answer's own lemma left out)."""
    lemmas, gloss = wordnet.synsets[synset]
    around = [l for t in wordnet.broader(synset) + wordnet.narrower(synset) for l in wordnet.lemmas(t)]
    return " ".join([gloss] + [l for l in lemmas + around if l != answer])


def fit(words, wordnet, synset, answer=None):
    """How many of the clue's words the sense's text holds (a form of them counts)."""
    other = content_words(sense_text(wordnet, synset, answer))
    return sum(1 for a in words if any(_alike(a, b) for b in other))


def clue_senses(answer, clue, pos, wordnet):
    """The answer's senses in one part of speech that the clue reads as best: those whose text
    (sense_text) holds the most of the clue's words; all of them when none holds any."""
    senses = wordnet.senses(answer, pos)
    words = content_words(clue) - {answer}
    scored = [(fit(words, wordnet, s, answer), s) for s in senses]
    best = max((k for k, _ in scored), default=0)
    return [s for k, s in scored if k == best] if best else senses


# The words that follow a verb opening a clue: its object or its particle ("take a picture of",
# "poke fun at", "dampen the hopes of").
AFTER_VERB = {"a", "an", "the", "your", "someone", "something", "up", "out", "in", "on", "off",
              "down", "away", "of", "at", "to", "into", "over", "back", "apart", "together"}


def best_pos(answer, clue, candidates, wordnet):
    """Of the parts of speech the clue may read as, a verb where the clue opens as a verb phrase
    does (a word WordNet knows only as a verb, or a verb, then its object or particle), an
    adjective where it opens with a word WordNet knows only as one, else those
    whose senses of the answer it fits best (all of them when it fits none)."""
    opening = rules.clue_words(clue)[:2]
    if "v" in candidates and opening and (wordnet.pos_of(opening[0]) == {"v"} or (
            len(opening) == 2 and opening[1] in AFTER_VERB and wordnet.senses(opening[0], "v"))):
        return {"v"}
    # A clue that opens with a word WordNet knows only as an adjective reads as one ("insulting;
    # rude").
    if "a" in candidates and opening and wordnet.pos_of(opening[0]) == {"a"}:
        return {"a"}
    words = content_words(clue) - {answer}
    scored = {p: max((fit(words, wordnet, s, answer) for s in wordnet.senses(answer, p)), default=0)
              for p in candidates}
    best = max(scored.values(), default=0)
    return {p for p, k in scored.items() if k == best} if best else set(candidates)


def related(answer, clue, pos, wordnet):
    """{word: why} of the one-word lemmas near the answer in meaning, in one part of speech, that
    the clue fits at least as well as it fits the answer (the answer's own synonyms are left to
    the caller): a broader or narrower word, a sister word or an adjective of the same cluster
    that the clue fits better, and a word of the kind the clue's head word names, near the answer,
    that the clue fits better."""
    senses = clue_senses(answer, clue, pos, wordnet)
    words = content_words(clue) - {answer}
    if not senses:
        return {}
    mine = max(fit(words, wordnet, s, answer) for s in senses)
    out = {}

    head_words = heads(clue, pos, wordnet)

    def names_head(synset):
        """Whether the sense's own text holds the clue's head word: the clue says what the word
        is, not only what it is like."""
        text = content_words(sense_text(wordnet, synset))
        return any(_alike(h.replace("_", " "), t) or h == t for h in head_words for t in text)

    def add(synsets, why, better, any_sense=False, head=False, part=False):
        """Each lemma of the synsets the clue fits as well as the answer (better: more than the
        answer, unless part and the lemma is a part of the answer: sight in eyesight); any_sense:
        by whichever sense of the lemma it fits best (hen, an adult female bird, under chicken),
        else by the linked sense alone; head: only a sense whose text names the head word."""
        for syn in synsets:
            for w in wordnet.lemmas(syn):
                senses_of = (wordnet.senses(w, pos) or [syn]) if any_sense else [syn]
                senses_of = [t for t in senses_of if not head or names_head(t)]
                k = max((fit(words, wordnet, t, answer) for t in senses_of), default=0)
                strict = better and not (part and w in answer)
                if k and (k > mine if strict else k >= mine):
                    out.setdefault(w, why)

    for s in senses:
        add(wordnet.broader(s), "a broader word than '%s' (WordNet hypernym)" % answer, True, part=True)
        add(wordnet.narrower(s), "a narrower word than '%s' (WordNet hyponym)" % answer, False,
            any_sense=True, head=True)
        for up in wordnet.broader(s):
            add([t for t in wordnet.narrower(up) if t != s],
                "a sister word of '%s' under '%s' (WordNet)" % (answer, wordnet.lemmas(up)[0].replace("_", " ")),
                True, head=True)
        if pos == "a":
            for head in wordnet.similar_to(s):
                add([t for t in [head] + wordnet.similar_to(head) if t != s],
                    "an adjective of the cluster of '%s' (WordNet)" % answer, True, head=True)
    # Words of the kind the clue's head word names that stand near any sense of the answer: its
    # synonyms (the clue names them outright: "a part" is a portion) and the words just under it
    # that the clue fits better than the answer.
    near = set()
    for s in wordnet.senses(answer, pos):
        near |= _ancestors(wordnet, s, NEAR_UP) | {s}
    for h in head_words:
        why = "of the kind the clue's head word '%s' names, near '%s' (WordNet)" % (h.replace("_", " "), answer)
        for hs in clue_senses(h, clue, pos, wordnet):
            if hs not in senses and near & (_ancestors(wordnet, hs, NEAR_UP) | {hs}):
                for w in wordnet.lemmas(hs):
                    out.setdefault(w, why)
            add([t for t in wordnet.narrower(hs)
                 if t not in senses and near & (_ancestors(wordnet, t, NEAR_UP) | {t})], why, True, head=True)
    said = set(rules.clue_words(clue))
    return {w: why for w, why in out.items()
            if "_" not in w and w != answer and not (rules.forms_of(w) & said)}
