# How hard the game feels is how well players know its answers: the first levels only words
# everybody uses, none of the most common words late in the game, and the median rank rising
# level by level.
"""The difficulty figures per level from the SUBTLEX-US ranks, and the limits they must keep."""

from checks.findings import Finding

EARLY_LEVELS = 3      # levels 1..3: every answer within the first EARLY_TOP ranks
EARLY_TOP = 5000
LATE_AFTER = 12       # after level 12: no answer within the first LATE_TOP ranks
LATE_TOP = 3000
MIN_CORRELATION = 0.95


def figures(entries, frequency, ranks, measures=None, panel=None):
    """(rows, rho, text) of the per-level figures over levels 1..25 as the entries hold them: rho
    correlates level and median rank; the text is the whole table (figures.py) when measures are
    given, the rank figures alone otherwise."""
    levels = {}
    for n, _, answer, clue in entries:
        if n:
            levels.setdefault(n, []).append((answer, clue))
    last = max(levels) if levels else 0
    if not last or any(n not in levels for n in range(1, last + 1)):
        return None, None, "the difficulty figures need every level from 1 on"
    ranked = _Ranked(frequency, ranks)
    in_order = [levels[n] for n in range(1, last + 1)]
    rows, rho = frequency.level_figures([[a for a, _ in lv] for lv in in_order], ranked, EARLY_TOP)
    if measures is None:
        return rows, rho, frequency.format_figures(rows, rho, EARLY_TOP)
    import figures as level_figures
    return rows, rho, level_figures.format_rows(level_figures.level_rows(in_order, measures, panel))


class _Ranked:
    """The ranks as the figures read them: an answer ranks as answer_rank says (accents dropped,
    a two-word answer as its rarer word)."""

    def __init__(self, frequency, ranks):
        self.frequency, self.ranks = frequency, ranks

    def of(self, answer):
        return self.frequency.answer_rank(self.ranks, answer)


def findings(entries, frequency, ranks, measures=None, panel=None):
    """(findings, figures text) of the difficulty limits."""
    out = []
    for n, p, answer, clue in entries:
        r = frequency.answer_rank(ranks, answer)
        if 1 <= n <= EARLY_LEVELS and r > EARLY_TOP:
            out.append(Finding("difficulty", n, p, answer, clue,
                               "rank %d: levels 1-%d keep to the %d most frequent words" % (r, EARLY_LEVELS, EARLY_TOP)))
        if n > LATE_AFTER and r <= LATE_TOP:
            out.append(Finding("difficulty", n, p, answer, clue,
                               "rank %d: after level %d no word of the %d most frequent" % (r, LATE_AFTER, LATE_TOP)))
    rows, rho, text = figures(entries, frequency, ranks, measures, panel)
    if rows is not None and rho < MIN_CORRELATION:
        out.append(Finding("difficulty", 0, 0, "-", "-",
                           "rank correlation of level and median rank %.3f, below %.2f" % (rho, MIN_CORRELATION)))
    return out, text
