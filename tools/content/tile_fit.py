# Which places in a level keep every other fitting word off an answer's tiles, so the builder can
# put each puzzle where the twelve tiles the game deals there spell no synonym of its answer.
"""The checker's tiles rules as a question the level builder asks: does this answer, with this
clue, at this level and puzzle number, deal tiles that also spell another word the clue fits (of
its length, or of any length near it in meaning)?"""

import os
import subprocess

from checks import dialect, suite, tiles


class TileFit:
    """Answers fits(level, puzzle, answer, clue), dealing through lm-deal in batches."""

    def __init__(self, deal_program):
        if not deal_program or not os.access(deal_program, os.X_OK):
            raise SystemExit("the level builder deals the tiles through lm-deal "
                             "(cmake --build build --target lm-deal), or name it with --deal: %s" % deal_program)
        self.res = suite.Resources(deal_program)
        self.known = {}  # (level, puzzle, answer, clue) -> True when nothing else fits on the tiles

    def prepare(self, wanted):
        """Deals every (level, puzzle, answer, clue) not yet judged in one run of lm-deal."""
        todo = sorted({w for w in wanted if w not in self.known})
        if not todo:
            return
        # lm-deal answers line for line, in order.
        text = "".join("%d\t%d\t%s\n" % (n, p, a) for n, p, a, _ in todo)
        res = subprocess.run([self.res.deal_program], input=text.encode("utf-8"), capture_output=True, check=True)
        lines = [l for l in res.stdout.decode("utf-8").split("\n") if l]
        if len(lines) != len(todo):
            raise SystemExit("lm-deal answered %d lines for %d puzzles" % (len(lines), len(todo)))
        dealt = {w: line.split("\t")[2:] for w, line in zip(todo, lines)}
        for n, p, a, c in todo:
            found = tiles.alternatives(a, c, dealt[(n, p, a, c)], self.res.wordnet, self.res.typeable,
                                       self.res.british, self.res.british_by_length, dialect.british_spelling_of)
            found += tiles.related_alternatives(a, c, dealt[(n, p, a, c)], self.res.wordnet, self.res.typeable,
                                                self.res.common, self.res.reviewed)
            self.known[(n, p, a, c)] = not found

    def fits(self, level, puzzle, answer, clue):
        key = (level, puzzle, answer, clue)
        if key not in self.known:
            self.prepare([key])
        return self.known[key]
