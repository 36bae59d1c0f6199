# Turns SCOWL words and WordNet glosses into candidate puzzles: one answer, one clue, a commonness.
"""Candidate answers and their clues, with every word-level and clue-level filter of the pipeline."""

import re

import lexicon
import rules

CLUE_CAP = 40  # a gloss longer than this is cut at a comma, or the sense is not used
DANGLING = {"a", "an", "the", "of", "or", "and", "to", "in", "for", "with", "by", "on", "at", "from",
            "as", "that", "which", "who", "its", "their", "his", "her", "your", "into", "than",
            "is", "are", "be", "but", "not", "very", "esp", "especially", "e", "g", "etc", "one's",
            "such", "some", "any", "this", "these", "those", "over", "so", "usually", "often"}
# Usage labels that rule out the sense they stand on.
BAD_SENSE_LABELS = {"trade_name", "trademark", "slang", "archaism", "disparagement", "ethnic_slur",
                    "obscenity", "vulgarism", "plural", "combining_form", "comparative", "superlative",
                    "acronym", "dialect", "regionalism", "euphemism", "blend", "french",
                    "colloquialism", "intensifier", "united_kingdom", "formality"}
# Labels that rule out the word whatever sense is used, unless it is allowed by hand.
BAD_WORD_LABELS = {"disparagement", "ethnic_slur", "obscenity", "vulgarism"}
# Lexicographer files of proper-noun-ish and adverb senses we never clue from.
NOUN_PERSON_NAMES = set()


class Candidate:
    __slots__ = ("answer", "clue", "size", "count", "pos", "source", "senses")

    def __init__(self, answer, clue, size, count, pos, source, senses):
        self.answer, self.clue, self.size, self.count, self.pos, self.source = \
            answer, clue, size, count, pos, source
        self.senses = senses

    def commonness(self):
        """Sort key, most common first: SCOWL size, then WordNet's tag count."""
        return (self.size, -self.count, self.answer)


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
    best, best_count = None, 0
    for pos in ("n", "v", "a"):
        c = wn.tag_count(word, pos)
        if c > best_count:
            best, best_count = pos, c
    adverb = wn.tag_count(word, "r")
    if best is None or adverb > best_count:
        return None, 0
    return best, best_count


def build_candidates(sizes, wn, common, blocked, allowed, abbreviations, overrides, log):
    """Every word that may be an answer, with its clue (an override when one is kept by hand)."""
    known = set(sizes)
    keys = {}
    for w in common:
        keys.setdefault(rules.letters_key(w), set()).add(w)
    out = []
    for word in sorted(sizes):
        n = len(word)
        if n < 3 or n > 11 or word in blocked:
            continue
        if word in abbreviations or not re.search(r"[aeiouy]", word):
            log("abbreviation", word)
            continue
        others = keys.get(rules.letters_key(word), set()) - {word}
        if others:
            log("anagram", word, ",".join(sorted(others)))
            continue
        if is_inflected(word, wn, known):
            log("inflected", word)
            continue
        pos, count = main_pos(word, wn)
        if pos is None:
            log("no-main-sense", word)
            continue
        all_senses = [s for p in ("n", "v", "a", "r") for s, _ in wn.senses(word, p)]
        if word not in allowed and any(wn.usage_labels(s) & BAD_WORD_LABELS for s in all_senses):
            log("labelled", word)
            continue
        senses = wn.senses(word, pos)
        top = senses[0][1]
        clue, source = None, None
        for rank, (syn, c) in enumerate(senses[:2]):
            if c <= 0 or (rank > 0 and c * 2 < top):
                break
            if word not in syn.words:
                break  # the lemma is capitalised here: a proper noun
            if wn.usage_labels(syn) & BAD_SENSE_LABELS and word not in allowed:
                break
            text = gloss_clue(syn.gloss)
            if text is None:
                continue
            if rules.give_away(word, text):
                continue
            if compound_parts(word, known) & set(rules.clue_words(text)):
                continue
            if linked_give_away(word, text, wn.linked_lemmas(syn, word)):
                continue
            clue, source = text, "%s.%s" % (pos, syn.offset)
            break
        if word in overrides:
            clue, source = overrides[word], "override"
        if clue is None:
            log("no-clue", word)
            continue
        out.append(Candidate(word, clue, sizes[word], count, pos, source, len(senses)))
    return out
