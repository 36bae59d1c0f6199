# Which words may be answers, and whether a clue gives its answer away.
"""The word-level and clue-level rules of the pipeline, and gloss drafts of clues for a writer."""

import re

import rules

CLUE_CAP = 40  # a gloss longer than this is cut at a comma, or the sense is not used
DANGLING = {"a", "an", "the", "of", "or", "and", "to", "in", "for", "with", "by", "on", "at", "from",
            "as", "that", "which", "who", "its", "their", "his", "her", "your", "into", "than",
            "is", "are", "be", "but", "not", "very", "esp", "especially", "e", "g", "etc", "one's",
            "such", "some", "any", "this", "these", "those", "over", "so", "usually", "often"}
# Labels that rule out the word whatever sense is used, unless it is allowed by hand.
BAD_WORD_LABELS = {"disparagement", "ethnic_slur", "obscenity", "vulgarism"}
def split_gloss(gloss):
    parts, depth, quoted, cur = [], 0, False, []
    for ch in gloss:
        if ch == '"':
            quoted = not quoted
        elif not quoted and ch == "(":
            depth += 1
        elif not quoted and ch == ")":
            depth = max(0, depth - 1)
        if ch == ";" and depth == 0 and not quoted:
            parts.append("".join(cur).strip())
            cur = []
        else:
            cur.append(ch)
    parts.append("".join(cur).strip())
    return [p for p in parts if p]


def strip_brackets(text):
    prev = None
    while prev != text:
        prev = text
        text = re.sub(r"\([^()]*\)", " ", text)
        text = re.sub(r"\[[^\[\]]*\]", " ", text)
    return text


def tidy(text):
    text = text.replace("`", "'").lower()
    text = re.sub(r"\s+", " ", text).strip()
    text = re.sub(r"\s+([,;])", r"\1", text)
    text = re.sub(r"^(used (as|of|in|for|with|to)[^,]*,\s*)", "", text)
    text = re.sub(r"^to (?=[a-z]+ )", "", text)
    return text.strip(" ,;:.-")


def ends_dangling(text):
    words = rules.clue_words(text)
    return not words or words[-1] in DANGLING


def gloss_clue(gloss):
    """The first definition of a gloss, cleaned and cut to the cap, or None when it cannot be."""
    parts = [p for p in split_gloss(gloss) if not p.startswith('"')]
    if not parts:
        return None
    text = tidy(strip_brackets(parts[0]))
    if text.startswith(("used ", "of ", "informal", "slang", "a word ", "a term ")):
        return None
    if len(text) > CLUE_CAP:
        cut = None
        for m in re.finditer(r",", text):
            head = text[:m.start()].strip()
            rest = text[m.end():].split()[:3]
            # "an image, form, or model": cutting inside a list leaves half of it.
            in_list = "," in head or "or" in rest or "and" in rest or (rest and rest[0].endswith(","))
            if 10 <= len(head) <= CLUE_CAP and not ends_dangling(head) and not in_list:
                cut = head
        if cut is None:
            return None
        text = cut
    if ends_dangling(text) or rules.clue_problem(text):
        return None
    return text


def is_inflected(word, wn, known):
    """True for a plural, a verb form or a comparative whose base is a word of its own."""
    if word in wn.exceptions:
        return True
    if word.endswith("s") and not word.endswith("ss"):
        for base in (word[:-1], word[:-2] if word.endswith("es") else None,
                     word[:-3] + "y" if word.endswith("ies") else None):
            if base and (base in known or (base, "n") in wn.index or (base, "v") in wn.index):
                return True
    verb_bases = []
    if word.endswith("ed"):
        verb_bases += [word[:-2], word[:-1], word[:-3] if len(word) > 4 and word[-3] == word[-4] else None,
                       word[:-3] + "y" if word.endswith("ied") else None]
    if word.endswith("ing"):
        verb_bases += [word[:-3], word[:-3] + "e", word[:-4] if len(word) > 5 and word[-4] == word[-5] else None]
    for base in verb_bases:
        if base and len(base) >= 3 and word.endswith("ed") and base in known:
            return True
        if base and len(base) >= 3 and (base, "v") in wn.index:
            if word.endswith("ed") or wn.tag_count(word, "n") < max(3, wn.tag_count(base, "v") // 4):
                return True
    if word.endswith(("er", "est")):
        for base in (word[:-2], word[:-3], word[:-1], word[:-4] if len(word) > 5 else None,
                     word[:-3] + "y" if word.endswith("ier") else None):
            if base and len(base) >= 3 and (base, "a") in wn.index and wn.tag_count(word, "n") < 5:
                if word.endswith("est") or word.endswith("er"):
                    return True
    return False


def compound_parts(word, known):
    """Both halves of a closed compound (sunflower: sun, flower), when both are words."""
    parts = set()
    for i in range(3, len(word) - 2):
        a, b = word[:i], word[i:]
        if a in known and b in known:
            parts.update((a, b))
    return parts


def linked_give_away(answer, clue, linked):
    words = set(rules.clue_words(clue))
    for w in linked:
        if w in words or any(len(w) >= 5 and x[:5] == w[:5] for x in words):
            return True
    return False


def main_pos(word, wn):
    """(part of speech, tag count) of the word's main sense, or (None, 0) when it is an adverb's.
    The tag counts decide; a word WordNet's tagged texts never met (sycophant, quandary) takes
    the part of speech that holds most of its senses, an adverb winning a tie."""
    best, best_count = None, 0
    for pos in ("n", "v", "a"):
        c = wn.tag_count(word, pos)
        if c > best_count:
            best, best_count = pos, c
    adverb = wn.tag_count(word, "r")
    if best is None and adverb == 0:
        senses = {pos: len(wn.index.get((word, pos), ())) for pos in ("n", "v", "a", "r")}
        pos = max(("n", "v", "a"), key=lambda p: senses[p])
        if senses[pos] == 0 or senses["r"] >= senses[pos]:
            return None, 0
        return pos, 0
    if best is None or adverb > best_count:
        return None, 0
    return best, best_count


# An answer ranked beyond this in the word counts is too rare for a player to know, unless the
# SCOWL lists vouch for it: a word of the lists up to VOUCHED_SIZE is known in writing however
# seldom films say it (truculent, gregarious), and counts this low no longer tell words apart.
# Beyond that size only the familiarity panel can vouch: a mean of at least PANEL_VOUCH from
# PANEL_RATERS raters or more (sanguine, alacrity; not jocose).
MAX_RANK = 38000
VOUCHED_SIZE = 40
PANEL_VOUCH, PANEL_RATERS = 3.0, 2
# Letter pairs by which an American spelling differs from the British one at one position
# (skeptical, sceptical; jeopardize, jeopardise; defense, defence).
BRITISH_SWAPS = {frozenset("sz"), frozenset("kc"), frozenset("sc")}
# Endings that make a new word from the same root (exert, exertion; thirst, thirsty).
ROOT_ENDINGS = ("ness", "ing", "ful", "ion", "ation", "tion", "ment", "er", "or", "y", "ly", "ish",
                "ous", "ive", "al", "ity", "s", "ed", "en", "less", "able", "ible", "ance", "ence",
                "ant", "ent", "ism", "ist", "ize", "ship", "hood")
ROOT_PREFIXES = ("un", "re", "dis", "in", "im", "mis", "over", "under", "out", "pre", "de", "non", "en")


def british_variant(word, british):
    """A British spelling the same tiles could nearly spell, or None."""
    for v in british.get(len(word), ()):
        diff = [(x, y) for x, y in zip(word, v) if x != y]
        if len(diff) == 1 and frozenset(diff[0]) in BRITISH_SWAPS:
            return v
        if word.endswith("er") and v == word[:-2] + "re":
            return v
    return None


def _grows_into(base, word):
    return word.startswith(base) and word[len(base):] in ROOT_ENDINGS


# Pairs that look like one word in two forms and are not.
UNRELATED = {frozenset(p) for p in (("fuse", "refuse"), ("retail", "tailor"), ("wallop", "wallow"))}


def same_root(a, b):
    """True when two answers are one word in two forms (yearn, yearning; clever, cleverness;
    recommend, commendable), judged by their letters."""
    if a == b or frozenset((a, b)) in UNRELATED:
        return False
    s, l = (a, b) if len(a) <= len(b) else (b, a)
    k = 0
    while k < len(s) and s[k] == l[k]:
        k += 1
    if k >= 5 and k >= 0.8 * len(s):
        return True
    sa, sb = rules.stem(s), rules.stem(l)
    if min(len(sa), len(sb)) >= 6 and (sa.startswith(sb) or sb.startswith(sa)):
        return True
    # thirst, thirsty; grate, grating; pity, pitiful; stop, stopper
    for base in (s, s[:-1] if s.endswith("e") else s, s[:-1] + "i" if s.endswith("y") else s, s + s[-1]):
        if len(base) >= 3 and _grows_into(base, l):
            return True
    for p in ROOT_PREFIXES:
        for x, y in ((s, l), (l, s)):
            if x.startswith(p) and len(x) - len(p) >= 4 and len(y) >= 4 and not y.startswith(p):
                core = x[len(p):]
                if y == core or _grows_into(core, y) or _grows_into(y, core):
                    return True
    return False


class WordFilter:
    """Decides whether a plain word may be an answer: a word players know, in its plain form,
    spelled the American way, with one clear everyday sense."""

    def __init__(self, sizes, wn, common, blocked, allowed, abbreviations, ranks, british, panel=None):
        self.sizes, self.wn, self.blocked, self.allowed = sizes, wn, blocked, allowed
        self.panel = panel  # the familiarity panel's ratings (panel_data.Panel), or None
        self.abbreviations, self.ranks = abbreviations, ranks
        self.known = set(sizes)
        self.keys = {}
        for w in common:
            self.keys.setdefault(rules.letters_key(w), set()).add(w)
        self.british = {}
        for w in british:
            self.british.setdefault(len(w), set()).add(w)

    def panel_vouches(self, word):
        ratings = self.panel.words.get(word, {}) if self.panel is not None else {}
        return len(ratings) >= PANEL_RATERS and sum(ratings.values()) >= PANEL_VOUCH * len(ratings)

    def problem(self, word):
        """Why the word is no answer, or None."""
        wn, ranks = self.wn, self.ranks
        if word not in self.sizes:
            return "not in the SCOWL word lists"
        if not 3 <= len(word) <= 11:
            return "not 3 to 11 letters"
        if word in self.blocked:
            return "on the block list"
        if word in self.abbreviations or not re.search(r"[aeiouy]", word):
            return "an abbreviation"
        others = self.keys.get(rules.letters_key(word), set()) - {word}
        if others:
            return "its letters also spell %s" % ",".join(sorted(others))
        if is_inflected(word, wn, self.known):
            return "an inflected form"
        pos, _ = main_pos(word, wn)
        if pos is None:
            return "no main sense as noun, verb or adjective"
        all_senses = [syn for p in ("n", "v", "a", "r") for syn, _ in wn.senses(word, p)]
        if word not in self.allowed and any(wn.usage_labels(syn) & BAD_WORD_LABELS for syn in all_senses):
            return "labelled offensive"
        if ranks.of(word) > MAX_RANK and self.sizes[word] > VOUCHED_SIZE and not self.panel_vouches(word):
            return "rare: ranks %d in the word counts, SCOWL size %d, and the panel has not vouched for it" % (
                ranks.of(word), self.sizes[word])
        if word.endswith("ness"):
            return "a -ness form"
        if word.endswith("ing") and pos == "n" and any(
                (base, "v") in wn.index for base in (word[:-3], word[:-3] + "e",
                                                     word[:-4] if len(word) > 4 and word[-4] == word[-5] else None)):
            return "an -ing noun"
        if pos == "n":
            plural = max(ranks.count(word + "s"), ranks.count(word + "es"))
            if plural > 2 * ranks.count(word) and plural > 5:
                return "mostly used in the plural"
        variant = british_variant(word, self.british)
        if variant:
            return "the tiles nearly spell the British '%s'" % variant
        return None


def root_clashes(answers):
    """Pairs of answers that are forms of one word."""
    words = sorted(set(a for a in answers if rules.PLAIN_ANSWER.match(a)))
    return [(a, b) for i, a in enumerate(words) for b in words[i + 1:] if same_root(a, b)]


# WordNet's links that join forms of one root: derivation, pertainym, participle.
ROOT_LINKS = ("+", "\\", "<")


def clue_links(word, wn):
    """Every word WordNet ties to the answer in any of its senses: derivations, pertainyms,
    participles (grateful, gratitude)."""
    out = set()
    for p in ("n", "v", "a", "r"):
        for syn, _ in wn.senses(word, p):
            out |= wn.linked_lemmas(syn, word, ROOT_LINKS)
    return out


def clue_problem(answer, clue, wn, known):
    """Why a hand-written clue gives its answer away or breaks the form rules, or None."""
    problem = rules.clue_problem(clue) or rules.give_away(answer, clue)
    if problem:
        return problem
    words = set(rules.clue_words(clue))
    halves = set()
    for part in answer.split(" "):
        halves |= compound_parts(part, known)
    if halves & words:
        return "holds '%s', half of the answer" % ", ".join(sorted(halves & words))
    if linked_give_away(answer, clue, clue_links(answer, wn)):
        return "holds a word WordNet links to the answer"
    return None


def gloss_draft(word, wn, known):
    """A first draft of a clue from the word's WordNet gloss, for a person to rewrite: the
    first definition of its main sense that does not give the word away, or None."""
    pos, _ = main_pos(word, wn)
    if pos is None:
        return None
    for syn, _ in wn.senses(word, pos)[:3]:
        text = gloss_clue(syn.gloss)
        if text and not clue_problem(word, text, wn, known):
            return text
    return None
