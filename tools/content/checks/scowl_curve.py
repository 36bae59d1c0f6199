# A climb the player feels, in written English: the first levels only everyday words, no short
# everyday gimme and hardly an everyday word late in the game, the median SCOWL size never falling,
# the last levels a good share of words beyond the common ones, and next to no rare words at all.
"""The SCOWL-size rules over the placed levels, one named rule each."""

from checks.findings import Finding

# (rule, what it holds) in the order they are reported.
RULES = [
    ("scowl-first-levels", "levels 1-5 hold at most 3 answers beyond SCOWL 20"),
    ("scowl-short-gimmes", "after level 8 at most 3 answers of four letters or fewer at SCOWL 20 or below"),
    ("scowl-late-everyday", "after level 14 at most 3 answers at SCOWL 10"),
    ("scowl-median-rises", "the median SCOWL size never falls from one level to the next"),
    ("scowl-hard-end", "each of levels 21-25 holds at least a quarter of its answers beyond SCOWL 35"),
    ("scowl-rare", "at most 5 answers beyond SCOWL 60 in the whole game"),
]
NAMES = [name for name, _ in RULES]

FIRST_LEVELS, FIRST_SIZE, FIRST_MAX = 5, 20, 3
SHORT_AFTER, SHORT_LENGTH, SHORT_SIZE, SHORT_MAX = 8, 4, 20, 3
EVERYDAY_AFTER, EVERYDAY_SIZE, EVERYDAY_MAX = 14, 10, 3
HARD_FIRST, HARD_LAST, HARD_SIZE, HARD_SHARE = 21, 25, 35, 0.25
RARE_SIZE, RARE_MAX = 60, 5


def _median(values):
    v = sorted(values)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def _capped(rule, picked, limit, what):
    """A finding for every answer of the group when the group holds more than the limit."""
    if len(picked) <= limit:
        return []
    return [Finding(rule, n, p, answer, clue, "SCOWL %d; %d answers %s, at most %d" % (
        size, len(picked), what, limit)) for n, p, answer, clue, size in picked]


def findings(entries, size_of):
    """Every SCOWL-rule finding over (level, puzzle, answer, clue) entries; size_of(answer) is the
    answer's SCOWL size. Unplaced entries (level 0) are left out."""
    placed = [(n, p, a, c, size_of(a)) for n, p, a, c in entries if n]
    out = []
    out += _capped("scowl-first-levels", [e for e in placed if e[0] <= FIRST_LEVELS and e[4] > FIRST_SIZE],
                   FIRST_MAX, "beyond SCOWL %d in levels 1-%d" % (FIRST_SIZE, FIRST_LEVELS))
    out += _capped("scowl-short-gimmes",
                   [e for e in placed if e[0] > SHORT_AFTER and len(e[2]) <= SHORT_LENGTH and e[4] <= SHORT_SIZE],
                   SHORT_MAX, "of %d letters or fewer at SCOWL %d or below after level %d" % (
                       SHORT_LENGTH, SHORT_SIZE, SHORT_AFTER))
    out += _capped("scowl-late-everyday", [e for e in placed if e[0] > EVERYDAY_AFTER and e[4] <= EVERYDAY_SIZE],
                   EVERYDAY_MAX, "at SCOWL %d after level %d" % (EVERYDAY_SIZE, EVERYDAY_AFTER))
    levels = {}
    for e in placed:
        levels.setdefault(e[0], []).append(e[4])
    previous = None
    for n in sorted(levels):
        median = _median(levels[n])
        if previous is not None and previous[0] == n - 1 and median < previous[1]:
            out.append(Finding("scowl-median-rises", n, 0, "-", "-", "median SCOWL size %g, below level %d's %g"
                               % (median, n - 1, previous[1])))
        previous = (n, median)
    for n in range(HARD_FIRST, HARD_LAST + 1):
        if n in levels:
            beyond = sum(1 for s in levels[n] if s > HARD_SIZE)
            if beyond < HARD_SHARE * len(levels[n]):
                out.append(Finding("scowl-hard-end", n, 0, "-", "-", "%d of %d answers beyond SCOWL %d, want a quarter"
                                   % (beyond, len(levels[n]), HARD_SIZE)))
    out += _capped("scowl-rare", [e for e in placed if e[4] > RARE_SIZE], RARE_MAX,
                   "beyond SCOWL %d in the game" % RARE_SIZE)
    return out
