# The blind panel's ratings, kept as data in tools/content/panel/: how well known each answer is,
# and how hard each puzzle is to solve from its clue and tiles.
"""Reads and writes the panel's two data files.

familiarity.tsv: answer TAB rater TAB rating, 1 (almost nobody knows the word) to 5 (everybody).
puzzles.tsv: answer TAB clue TAB rater TAB rating, 1 (solved at once) to 5 (very hard). A puzzle's
rating holds for the clue exactly as rated: once the clue is reworded the old ratings no longer
match it and count for nothing until the new clue is rated.

Lines starting with # are comments. One rating per rater and item: a later line for the same rater
and item replaces the earlier one, and is reported."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "panel")
FAMILIARITY = "familiarity.tsv"
PUZZLES = "puzzles.tsv"
RATINGS = range(1, 6)
# Words whose mean familiarity ratings lie this close count as equally familiar.
FAMILIAR_NEAR = 0.25

FAMILIARITY_HEADER = ("# How many American adults know the word, rated blind by the panel (BRIEF.md):\n"
                      "# answer TAB rater TAB rating, 1 = almost nobody, 5 = everybody.\n")
PUZZLES_HEADER = ("# How hard each puzzle is to solve from its clue and twelve tiles, rated blind by the\n"
                  "# panel (BRIEF.md): answer TAB clue (exactly as rated) TAB rater TAB rating,\n"
                  "# 1 = at once, 5 = very hard. A rating of an older wording of a clue counts for nothing.\n")


def _mean(values):
    return sum(values) / len(values) if values else None


class Panel:
    """The ratings: familiarity per answer, difficulty per (answer, clue); each a rater -> rating map."""

    def __init__(self, words=None, puzzles=None, problems=None):
        self.words = words or {}
        self.puzzles = puzzles or {}
        self.problems = problems or []
        self._clues_of = {}
        self._by_familiarity = None
        for answer, clue in self.puzzles:
            self._clues_of.setdefault(answer, set()).add(clue)

    def familiarity(self, answer):
        """The mean familiarity rating of an answer, or None when nobody rated it."""
        return _mean(list(self.words.get(answer, {}).values()))

    def difficulty(self, answer, clue):
        """The mean difficulty rating of the puzzle with exactly this clue, or None."""
        return _mean(list(self.puzzles.get((answer, clue), {}).values()))

    def estimate(self, answer, clue):
        """How hard the puzzle is, for placing it: its mean rating under this clue; for a clue
        reworded since it was rated, the lower of the old wording's rating and the mean rating of
        the puzzles whose words the panel finds about as familiar (FAMILIAR_NEAR); None when the
        panel rated neither the puzzle nor its word. A clue is reworded because it misled or let
        another word fit, which only made the puzzle harder than its word is, so the old rating
        bounds the estimate from above and the word's familiarity says the rest."""
        mean = self.difficulty(answer, clue)
        if mean is not None:
            return mean
        old = [r for c in self.stale_clues(answer, clue) for r in self.puzzles[(answer, c)].values()]
        expected = self.expected_difficulty(answer)
        if not old or expected is None:
            return None
        return min(_mean(old), expected)

    def expected_difficulty(self, answer):
        """The mean rated difficulty of the puzzles whose words have a mean familiarity within
        FAMILIAR_NEAR of this answer's, or None."""
        fam = self.familiarity(answer)
        if fam is None:
            return None
        if self._by_familiarity is None:
            self._by_familiarity = sorted(
                (self.familiarity(a), _mean(list(r.values()))) for (a, _), r in self.puzzles.items()
                if self.familiarity(a) is not None)
        near = [d for f, d in self._by_familiarity if abs(f - fam) <= FAMILIAR_NEAR + 1e-9]
        return _mean(near)

    def stale_clues(self, answer, clue):
        """The other wordings of this answer's clue that hold ratings (stale once reworded)."""
        return sorted(self._clues_of.get(answer, set()) - {clue})

    def empty(self):
        return not self.words and not self.puzzles


def _read(path, width, problems):
    """[(fields, line number)] of a tab-separated file; missing file: no rows."""
    rows = []
    if not os.path.exists(path):
        return rows
    name = os.path.basename(path)
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != width or not all(fields):
                problems.append("%s:%d: want %d fields separated by tabs" % (name, n, width))
                continue
            if fields[-1] not in {str(r) for r in RATINGS}:
                problems.append("%s:%d: rating '%s' is not a whole number from 1 to 5" % (name, n, fields[-1]))
                continue
            rows.append((fields, n))
    return rows


def _gather(rows, name, problems):
    table = {}
    for fields, n in rows:
        item, rater, rating = tuple(fields[:-2]), fields[-2], int(fields[-1])
        key = item[0] if len(item) == 1 else item
        ratings = table.setdefault(key, {})
        if rater in ratings:
            problems.append("%s:%d: rater '%s' rated %s again; the later rating counts" % (name, n, rater, key))
        ratings[rater] = rating
    return table


def load(folder=FOLDER):
    """The panel's ratings in a folder (missing files hold no ratings)."""
    problems = []
    words = _gather(_read(os.path.join(folder, FAMILIARITY), 3, problems), FAMILIARITY, problems)
    puzzles = _gather(_read(os.path.join(folder, PUZZLES), 4, problems), PUZZLES, problems)
    return Panel(words, puzzles, problems)


def write(panel, folder=FOLDER):
    """Writes both files, sorted, so the same ratings always give the same bytes."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, FAMILIARITY), "w", encoding="utf-8", newline="\n") as f:
        f.write(FAMILIARITY_HEADER)
        for answer in sorted(panel.words):
            for rater, rating in sorted(panel.words[answer].items()):
                f.write("%s\t%s\t%d\n" % (answer, rater, rating))
    with open(os.path.join(folder, PUZZLES), "w", encoding="utf-8", newline="\n") as f:
        f.write(PUZZLES_HEADER)
        for answer, clue in sorted(panel.puzzles):
            for rater, rating in sorted(panel.puzzles[(answer, clue)].items()):
                f.write("%s\t%s\t%s\t%d\n" % (answer, clue, rater, rating))
