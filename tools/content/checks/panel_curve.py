# What the blind panel must find when it solves the game: a steady climb from puzzles solved at once
# to hard ones, with no level easier than the one before it by more than a little.
"""The rules over the panel's mean rated puzzle difficulty per level, one named rule each. They
judge the game only where the panel covers it: every level with at least MIN_RATED puzzles rated
under their current clues."""

from checks.findings import Finding

RULES = [
    ("panel-data", "the panel's data files are well formed"),
    ("panel-correlation", "Spearman's rho of level and mean rated difficulty is at least 0.95"),
    ("panel-last-level", "level 25's mean rated difficulty is at least 3.5"),
    ("panel-hard-end", "each of levels 21-25 has a mean rated difficulty of at least 3.2"),
    ("panel-first-levels", "each of levels 1-3 has a mean rated difficulty of at most 1.5"),
    ("panel-no-dip", "no level's mean rated difficulty is below the previous level's by more than 0.2"),
]
NAMES = [name for name, _ in RULES]

LEVELS = 25
MIN_RATED = 10
MIN_CORRELATION = 0.95
LAST_MIN = 3.5
HARD_FIRST, HARD_MIN = 21, 3.2
FIRST_LAST, FIRST_MAX = 3, 1.5
MAX_DIP = 0.2


def level_means(entries, panel):
    """{level: (mean difficulty, rated puzzles)} over the puzzles rated under their current clue."""
    rated = {}
    for n, _, answer, clue in entries:
        if n:
            m = panel.difficulty(answer, clue)
            if m is not None:
                rated.setdefault(n, []).append(m)
    return {n: (sum(v) / len(v), len(v)) for n, v in rated.items()}


def findings(entries, panel, spearman):
    """(findings, notes): notes say, for each rule, why it could not judge the game."""
    out = [Finding("panel-data", 0, 0, "-", "-", p) for p in panel.problems]
    means = level_means(entries, panel)
    levels = {n for n, *_ in entries if n}
    short = [n for n in range(1, LEVELS + 1) if n not in levels or means.get(n, (0, 0))[1] < MIN_RATED]
    if short:
        why = "the puzzle panel does not cover levels %s (each needs %d puzzles rated under their current clue)" % (
            _ranges(short), MIN_RATED)
        return out, [(name, why) for name in NAMES if name != "panel-data"]
    mean = {n: means[n][0] for n in range(1, LEVELS + 1)}
    rho = spearman(list(mean), [mean[n] for n in mean])
    if rho < MIN_CORRELATION:
        out.append(Finding("panel-correlation", 0, 0, "-", "-",
                           "rank correlation of level and mean rated difficulty %.3f, below %.2f" % (rho, MIN_CORRELATION)))
    if mean[LEVELS] < LAST_MIN:
        out.append(Finding("panel-last-level", LEVELS, 0, "-", "-",
                           "mean rated difficulty %.2f, below %.1f" % (mean[LEVELS], LAST_MIN)))
    for n in range(HARD_FIRST, LEVELS + 1):
        if mean[n] < HARD_MIN:
            out.append(Finding("panel-hard-end", n, 0, "-", "-", "mean rated difficulty %.2f, below %.1f" % (mean[n], HARD_MIN)))
    for n in range(1, FIRST_LAST + 1):
        if mean[n] > FIRST_MAX:
            out.append(Finding("panel-first-levels", n, 0, "-", "-", "mean rated difficulty %.2f, above %.1f" % (mean[n], FIRST_MAX)))
    for n in range(2, LEVELS + 1):
        if mean[n] < mean[n - 1] - MAX_DIP - 1e-9:
            out.append(Finding("panel-no-dip", n, 0, "-", "-", "mean rated difficulty %.2f, more than %.1f below level %d's %.2f"
                               % (mean[n], MAX_DIP, n - 1, mean[n - 1])))
    return out, []


def _ranges(levels):
    """'1-3, 7, 9-25' for a sorted list of level numbers."""
    parts, start = [], None
    for i, n in enumerate(levels):
        if start is None:
            start = n
        if i + 1 == len(levels) or levels[i + 1] != n + 1:
            parts.append(str(start) if start == n else "%d-%d" % (start, n))
            start = None
    return ", ".join(parts)
