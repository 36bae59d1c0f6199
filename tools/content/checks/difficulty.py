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


def figures(entries, frequency, ranks):
    """(rows, rho, text) of the per-level figures over levels 1..25 as the entries hold them."""
    levels = {}
    for n, _, answer, _ in entries:
        if n:
            levels.setdefault(n, []).append(answer)
    last = max(levels) if levels else 0
    if not last or any(n not in levels for n in range(1, last + 1)):
        return None, None, "the difficulty figures need every level from 1 on"
    ranked = _Ranked(frequency, ranks)
    rows, rho = frequency.level_figures([levels[n] for n in range(1, last + 1)], ranked, EARLY_TOP)
    return rows, rho, frequency.format_figures(rows, rho, EARLY_TOP)


class _Ranked:
    """The ranks as the figures read them: an answer ranks as answer_rank says (accents dropped,
    a two-word answer as its rarer word)."""

    def __init__(self, frequency, ranks):
        self.frequency, self.ranks = frequency, ranks

    def of(self, answer):
        return self.frequency.answer_rank(self.ranks, answer)


def findings(entries, frequency, ranks):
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
    rows, rho, text = figures(entries, frequency, ranks)
    if rows is not None and rho < MIN_CORRELATION:
        out.append(Finding("difficulty", 0, 0, "-", "-",
                           "rank correlation of level and median rank %.3f, below %.2f" % (rho, MIN_CORRELATION)))
    return out, text
