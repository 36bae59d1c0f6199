# The roots of a word: what is left after common prefixes and suffixes come off, and the halves of
# a closed compound. Two words that reach the same root share it (distrust, untrustworthy: trust).
"""Affix stripping with the usual spelling repairs, for the root rules of the content checker."""

import re

# Function words and the shortest everyday words never count as a shared root: "to", "the", "a"
# turn up in every clue and say nothing about the answer.
STOPWORDS = frozenset("""
a an the and or nor but if so as at by for from in into of off on onto out over to up upon with
within without via per than then that this these those there here where when which who whom whose
what why how not no yes is are was were be been being am do does did done has have had having
it its it's he him his she her hers they them their theirs we us our ours you your yours one ones
ins outs ups ons i me my mine myself yourself itself oneself themselves some any all each every both either neither
such other another more most much many few less least very too also just only even ever still yet
can could may might must shall should will would let get got go goes went make made way thing things
""".split())

PREFIXES = ("counter", "inter", "trans", "super", "under", "over", "anti", "fore", "semi", "post",
            "mis", "dis", "non", "pre", "out", "sub", "un", "in", "im", "il", "ir", "re", "de", "en",
            "em", "co", "ex", "be")

# Endings taken off a word, longest first within each family. The repairs below put back what
# English spelling changed (pity + less -> pitiless, run + ing -> running, cure + able -> curable).
SUFFIXES = ("ification", "ifications", "ibility", "ability", "ization", "isation", "ically",
            "ations", "itions", "lessly", "fully", "ously", "ement", "ments", "ation", "ition", "ities",
            "itude", "ative", "ively", "ingly", "worthy", "ances", "ences", "ncies", "ified", "ifies",
            "ical", "ably", "ibly", "able", "ible", "ance", "ence", "ancy", "ency", "ment", "ness",
            "less", "ship", "hood", "ward", "wards", "wise", "like", "ists", "isms", "ised", "ized",
            "ises", "izes", "tude", "etta", "ette", "ress", "ious", "eous", "ally", "ings", "ers",
            "ies", "ied", "ier", "iest", "ily", "ify", "ion", "ity", "ous", "ive", "ful", "ism", "ist",
            "ize", "ise", "ish", "ing", "est", "ant", "ent", "ary", "ery", "ory", "ate", "dom", "eer",
            "ess", "let", "ling", "ial", "ic", "al", "ly", "ed", "er", "es", "ee", "ty", "en", "s", "y",
            "e", "a", "d")

# A root that is itself only an affix (mention, mental -> "ment"; question -> "ion") says nothing,
# even where the word lists hold it as a word.
AFFIX_ROOTS = frozenset(set(PREFIXES) | set(SUFFIXES) | {
    "tion", "sion", "ment", "ness", "able", "less", "ship", "ward", "like", "ful", "pro", "con",
    "com", "per", "age", "ion", "ions", "ice", "ate", "ant", "ent", "ism", "ist", "ity", "ous",
    "est", "ers", "ing", "ings", "ally", "ably", "ful", "tude", "ure", "ism", "ette", "ine", "ite",
    "ose", "ide", "ary", "ory", "ery", "ence", "ance", "ive", "ize", "ise"})

MIN_ROOT = 3
MAX_STEPS = 3
PLAIN = re.compile(r"^[a-z]+$")


def _short_vowel_end(stem):
    """Ends in one vowel and one consonant (car, hop), which doubles before -ing or -ed."""
    return (len(stem) >= 3 and stem[-1] not in "aeiouwxy" and stem[-2] in "aeiou"
            and stem[-3] not in "aeiou")


def _repairs(stem, suffix, known=None):
    """The spellings the stem may have had before the suffix was added."""
    out = {stem}
    if suffix[0] in "aeiouy":
        out.add(stem + "e")  # cure + able
        if known is not None and stem + "e" in known and _short_vowel_end(stem):
            out.discard(stem)  # caring is care + ing: car + ing would be carring
        if len(stem) >= 3 and stem[-1] == stem[-2] and stem[-1] not in "aeioulsz":
            out.add(stem[:-1])  # run + ing
    if stem.endswith("i"):
        out.add(stem[:-1] + "y")  # pity + less
    return {s for s in out if len(s) >= MIN_ROOT}


INFLECTIONS = ("s", "es", "ed", "d", "ing", "ies", "ied")
# One-letter endings that leave at least four letters (opera -> oper, not care -> car).
SHORT_ONLY_LONG = ("e", "a", "y")


def strip_suffixes(word, known=None):
    """Every form left after up to three endings come off, each with whether it is near the word
    (the word itself, or it less one inflection: oats -> oat)."""
    found = {word: True}
    frontier = {word}
    for step in range(MAX_STEPS):
        nxt = set()
        for w in frontier:
            for suf in SUFFIXES:
                rest = len(w) - len(suf)
                if not w.endswith(suf) or rest < MIN_ROOT or (suf in SHORT_ONLY_LONG and rest < 4):
                    continue
                if suf == "d" and not w.endswith("ed"):
                    continue  # cured -> cure, but tend is not ten + d
                if suf == "s" and w.endswith("ss"):
                    continue  # pass is no plural
                near = step == 0 and suf in INFLECTIONS
                for s in _repairs(w[:-len(suf)], suf, known):
                    if s not in found:
                        nxt.add(s)
                        found[s] = near
                    elif near:
                        found[s] = True
        frontier = nxt
        if not frontier:
            break
    return found


# Prefixes that a made-up root may start with, and which then leave too little of it.
LATIN_PREFIXES = PREFIXES + ("con", "com", "pro", "per", "ad", "ab", "ob")

# Words that only look prefixed or compound: refuse is not re + fuse, nor rampant ram + pant.
NOT_PREFIXED = frozenset({"refuse", "resin", "begin", "infant", "insect", "invest", "defeat"})
NOT_COMPOUNDS = frozenset({"rampant", "carpet", "mandate", "office", "scarlet", "together", "island",
                           "season", "target", "format"})


def strip_prefix(word):
    """The word and what is left after one prefix comes off."""
    out = {word}
    if word in NOT_PREFIXED:
        return out
    for pre in PREFIXES:
        if word.startswith(pre) and len(word) - len(pre) >= MIN_ROOT:
            out.add(word[len(pre):])
    return out


def compound_halves(word, known):
    """Both halves of a closed compound (oatmeal: oat, meal): each a known word of three letters
    or more and not a function word, one of them four or more (carpet is not car + pet)."""
    out = set()
    if word in NOT_COMPOUNDS:
        return out
    for i in range(MIN_ROOT, len(word) - MIN_ROOT + 1):
        a, b = word[:i], word[i:]
        if (a in known and b in known and max(len(a), len(b)) >= 4
                and not {a, b} & (STOPWORDS | AFFIX_ROOTS)):
            out.update((a, b))
    return out


class Roots:
    """Roots of words, judged against a word list: a shared root counts when it is a known word of
    three letters or more, or four letters or more of the word as spelled and no mere affix."""

    def __init__(self, known):
        self.known = known
        self._cache = {}

    def of(self, word, compounds=True, prefixes=True):
        """Each root of the word that counts, with whether it is near the word."""
        key = (word, compounds, prefixes)
        hit = self._cache.get(key)
        if hit is not None:
            return hit
        # The halves of a compound lose no prefix: import + unity is not port.
        parts = strip_prefix(word) if prefixes else {word}
        if compounds:
            parts |= compound_halves(word, self.known)
        out = {}
        for q in parts:
            for r, near in strip_suffixes(q, self.known).items():
                if self.counts(r, literal=q.startswith(r)):
                    out[r] = out.get(r, False) or near
        self._cache[key] = out
        return out

    def counts(self, root, literal=True):
        """Whether a root may be shared. One that spelling repair made up (mention, mental ->
        "mente") counts only when it is a word."""
        if root in STOPWORDS or root in AFFIX_ROOTS or not PLAIN.match(root) or len(root) < MIN_ROOT:
            return False
        if root in self.known:
            return True
        return literal and len(root) >= 4

    def spelled_in(self, root, word, compounds=True):
        """Whether the root stands in the word as written, after a prefix or as a half."""
        parts = strip_prefix(word)
        if compounds:
            parts |= compound_halves(word, self.known)
        return any(p.startswith(root) for p in parts)

    def shared(self, a, b, compounds=True, strict=False):
        """The longest root the two words share, or None.

        A root of three letters, or one of four that spelling repair made, must be near one of the
        words (own in disown, cure in cured), so caring and career do not meet at "car" nor notion
        and notify at "note". Strict, for two answers rather than a clue word: one of the two must
        reach the root without losing a prefix or splitting (refuse and confuse are two words
        though both end in "fuse"), and a root under five letters must be a word near both (own,
        disown; man, manpower)."""
        ra, rb = self.of(a, compounds), self.of(b, compounds)
        common = []
        for r in ra:
            if r not in rb:
                continue
            in_a, in_b = self.spelled_in(r, a, compounds), self.spelled_in(r, b, compounds)
            literal = in_a or in_b
            if strict:
                bare = r in self.of(a, False, False) or r in self.of(b, False, False)
                if not (bare and in_a and in_b) or (
                        len(r) < 5 and not (r in self.known and ra[r] and rb[r])):
                    continue
                if r not in self.known and len(r) - max(
                        (len(p) for p in LATIN_PREFIXES if r.startswith(p)), default=0) < 4:
                    continue  # confession, conference: "confe" is a prefix and two letters
            elif (len(r) == 3 or (len(r) == 4 and not literal)) and not (ra[r] or rb[r]):
                continue
            common.append(r)
        if not common:
            return None
        return max(sorted(common), key=lambda r: (r in self.known, len(r)))
