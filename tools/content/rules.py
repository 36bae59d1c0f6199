# The rules a shipped puzzle obeys, shared by the content pipeline and the content checker.
"""Form rules of answers and clues: lengths, allowed marks, and whether a clue gives its answer away."""

import re
import unicodedata

LEVELS = 25
PUZZLES_PER_LEVEL = 40
# Answers per length in bytes over all thousand puzzles.
LENGTH_COUNTS = {3: 9, 4: 64, 5: 108, 6: 158, 7: 174, 8: 156, 9: 164, 10: 105, 11: 62}
CLUE_MIN, CLUE_MAX = 3, 97
CLUE_MEAN_RANGE = (22.0, 32.0)

CLUE_CHARS = re.compile(r"^[a-z '(),\-.;]+$")
PLAIN_ANSWER = re.compile(r"^[a-z]+$")
TWO_WORDS = re.compile(r"^[a-z]+ [a-z]+$")

SUFFIXES = ("ations", "ation", "ments", "ment", "ness", "ings", "ing", "ies", "ied", "ers", "est",
            "ful", "ity", "ous", "ive", "ion", "ed", "er", "es", "ly", "al", "s", "e", "y")
SHORT_ENDINGS = ("", "s", "es", "ed", "d", "ing", "er", "ers", "y", "ies", "ied", "ly", "en", "n")


def letters_key(answer):
    """The answer's letters without accents or spaces, sorted: equal keys spell each other."""
    plain = unicodedata.normalize("NFD", answer)
    return "".join(sorted(c for c in plain if "a" <= c <= "z"))


def clue_words(clue):
    return [w for w in re.split(r"[^a-z]+", clue) if w]


def stem(word):
    for suf in SUFFIXES:
        if word.endswith(suf) and len(word) - len(suf) >= 3:
            return word[:-len(suf)]
    return word


def forms_of(base):
    out = {base + e for e in SHORT_ENDINGS}
    if base.endswith("e"):
        out.update(base[:-1] + e for e in ("ing", "ed", "er", "ion", "ation"))
    if base.endswith("y"):
        out.update(base[:-1] + e for e in ("ies", "ied", "ier", "iest", "ily", "iness"))
    if len(base) >= 3 and base[-1] not in "aeiouwxy":
        out.update(base + base[-1] + e for e in ("ing", "ed", "er", "y"))
    return out


def shares_root(a, b):
    """A run of letters near the start of both words that covers most of the shorter one
    (injustice, unjust): the same root under a different prefix."""
    short = min(len(a), len(b))
    for i in range(0, 3):
        for j in range(0, 3):
            k = 0
            while i + k < len(a) and j + k < len(b) and a[i + k] == b[j + k]:
                k += 1
            if k >= 5 and k * 10 >= short * 6:
                return True
    return False


def give_away(answer, clue):
    """Why the clue holds the answer or a form of it, or None when it does not."""
    parts = answer.split(" ")
    for part in parts:
        a_stem = stem(part)
        short = forms_of(part) | forms_of(a_stem)
        for w in clue_words(clue):
            if w == part:
                return "holds the answer '%s'" % part
            if w in short:
                return "holds '%s', a form of the answer" % w
            if len(part) >= 5 and len(w) >= 5 and w[:5] == part[:5]:
                return "'%s' shares the answer's first five letters" % w
            if len(a_stem) >= 4 and w.startswith(a_stem):
                return "'%s' starts with the answer's stem '%s'" % (w, a_stem)
            if len(w) >= 4 and w in part and 2 * len(w) >= len(part):
                return "'%s' is part of the answer" % w
            if len(part) >= 4 and part in w:
                return "'%s' holds the answer" % w
            if len(w) >= 5 and shares_root(part, w):
                return "'%s' shares a root with the answer" % w
            w_stem = stem(w)
            if len(w_stem) >= 3 and part.startswith(w_stem) and len(w_stem) >= len(part) - 3:
                return "'%s' is a form of the answer's start" % w
            if len(w_stem) >= 5 and w_stem in part:
                return "'%s' holds the answer's root '%s'" % (w, w_stem)
            if len(a_stem) >= 5 and a_stem in w:
                return "'%s' holds the answer's root '%s'" % (w, a_stem)
            if len(w_stem) >= 4 and len(part) >= 8 and (part.startswith(w_stem) or part.endswith(w_stem)):
                return "'%s' is one half of the answer" % w
            if len(w_stem) >= 4 and part.startswith(w_stem) and len(w_stem) >= len(part) - 4:
                return "'%s' is the stem of the answer" % w
    return None


def clue_problem(clue):
    """Why a clue breaks the form rules (length, case, marks, closing full stop), or None."""
    n = len(clue)
    if n < CLUE_MIN or n > CLUE_MAX:
        return "clue is %d characters, not %d to %d" % (n, CLUE_MIN, CLUE_MAX)
    if clue != clue.lower():
        return "clue is not in lower case"
    if not CLUE_CHARS.match(clue):
        bad = sorted({c for c in clue if not CLUE_CHARS.match(c)})
        return "clue holds marks outside a-z, space and ' ( ) , - . ; : %s" % " ".join(repr(c) for c in bad)
    if clue.endswith("."):
        return "clue ends with a full stop"
    if clue != clue.strip() or "  " in clue:
        return "clue has stray spaces"
    return None
