#!/usr/bin/env python3
# The level builder's placement over a made-up game of a thousand answers: harder answers come
# later by every measure (word counts, SCOWL size, filler tiles, the panel's familiarity and puzzle
# ratings, a stale puzzle rating counting for nothing), the curve's bands hold whatever the score
# says, each level of the hard end takes its share of the rarer written words, pins keep their
# places, a puzzle whose tiles spell another fitting word trades places, and the same inputs give
# the same levels.
import os
import sys

root = sys.argv[1]
sys.path.insert(0, os.path.join(root, "tools/content"))

import panel_data  # noqa: E402
import placement  # noqa: E402


class Measures:
    def __init__(self, table):
        self.table = table  # answer -> (rank, size)

    def rank(self, a):
        return self.table[a][0]

    def size(self, a):
        return self.table[a][1]


def word(i, length=7):
    letters = "abcdefghijklmnopqrstuvwxyz"
    base = letters[i // 676 % 26] + letters[i // 26 % 26] + letters[i % 26]
    return (base + "q" * length)[:length]


def game():
    """1000 answers: ranks 1001.. rising with i, SCOWL 20 for the first half and 35 after; a
    handful of marked answers for the cases below."""
    table, entries = {}, []
    for i in range(996):
        a = word(i)
        table[a] = (1001 + 10 * i, 20 if i < 500 else 35)
        entries.append((a, "clue %d" % i, None))
    specials = {
        "gimm": (9000, 10, "a short everyday word, scored late"),   # four letters, SCOWL 10
        "hardword": (3500, 50, "a common count but a rare written word"),
        "pinned": (50000, 35, "pinned to 1.2"),
        "twinword": (6000, 20, "pinned to level 25"),
    }
    for a, (r, s, c) in specials.items():
        table[a] = (r, s)
        pin = (1, 2) if a == "pinned" else (25, None) if a == "twinword" else None
        entries.append((a, c, pin))
    return entries, Measures(table)


class Fits:
    """A tiles rule that refuses given (level, puzzle, answer) places."""

    def __init__(self, refused):
        self.refused = refused

    def prepare(self, wanted):
        pass

    def fits(self, level, puzzle, answer, clue):
        return (level, puzzle, answer) not in self.refused


def where(levels, answer):
    for k, level in enumerate(levels, 1):
        for p, (a, _) in enumerate(level, 1):
            if a == answer:
                return k, p
    return None


def main():
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    entries, measures = game()
    free = [e for e in entries if e[2] is None]
    score = placement.scores(free, measures)
    a0, a1 = (word(10), "clue 10"), (word(900), "clue 900")
    check(score[a0] < score[a1], "a commoner, smaller-SCOWL answer scores easier")
    # Two answers alike but for length, each with a twin of its length one step rarer, so they
    # stand alike among their own lengths too.
    alike = {"small": (5000, 20), "smalm": (6000, 20), "longerword": (5000, 20), "longerwore": (6000, 20)}
    m2 = Measures(dict(measures.table, **alike))
    s2 = placement.scores(free + [(a, "x", None) for a in alike], m2)
    check(s2[("small", "x")] > s2[("longerword", "x")], "a short answer among many fillers scores harder")

    panel = panel_data.Panel({word(10): {"r1": 1, "r2": 1}, word(11): {"r1": 5, "r2": 5}},
                             {(word(12), "clue 12"): {"r1": 5}, (word(13), "an old clue"): {"r1": 5}})
    s3 = placement.scores(free, measures, panel)
    b0 = (word(11), "clue 11")
    check(score[a0] < score[b0] and s3[a0] > s3[b0],
          "the panel's familiarity puts a word it rates unknown after one it rates known")
    check(s3[(word(12), "clue 12")] > score[(word(12), "clue 12")]
          and s3[(word(13), "clue 13")] == score[(word(13), "clue 13")],
          "a puzzle rating counts under its current clue only")

    levels = placement.place(entries, measures)
    check(placement.place(entries, measures) == levels, "the same inputs give the same levels")
    check(all(len(level) == 40 for level in levels) and len(levels) == 25, "25 levels of 40")
    check(where(levels, "pinned") == (1, 2) and where(levels, "twinword")[0] == 25, "pins keep their places")
    check(4 <= where(levels, "gimm")[0] <= 8, "a short everyday answer beyond rank 5,000 stands in levels 4 to 8 whatever its score")
    check(where(levels, "hardword")[0] > 5, "an answer beyond SCOWL 20 stands after level 5")
    check(all(k > 3 or measures.rank(a) <= 5000 or a == "pinned" for k, lv in enumerate(levels, 1) for a, _ in lv),
          "levels 1-3 keep to the 5,000 most frequent words, pins aside")
    check(sum(measures.size(a) for a, _ in levels[0]) < sum(measures.size(a) for a, _ in levels[24]),
          "the first level is easier than the last")

    # Sixty answers of the dictionaries beyond SCOWL 35, the rarest of all by rank: by score
    # alone they would fill the last level and a half; each of levels 21 to 25 holds a quarter.
    rare = [word(i) for i in range(936, 996)]
    m3 = Measures(dict(measures.table, **{a: (measures.rank(a), 50) for a in rare}))
    hard_end = placement.place(entries, m3)
    counts = [sum(1 for a, _ in hard_end[k - 1] if m3.size(a) > 35) for k in range(21, 26)]
    check(min(counts) >= 10 and sum(counts) == 60, "each of levels 21 to 25 holds at least a quarter of "
          "its answers beyond SCOWL 35 when the game has them (%s)" % counts)
    check(where(hard_end, rare[0])[0] == 21 and where(hard_end, rare[-1])[0] == 25,
          "the hard end opens with the easiest of those answers")

    k, p = where(levels, word(300))
    moved = placement.place(entries, measures, fits=Fits({(k, p, word(300))}))
    check(where(moved, word(300))[0] == k and where(moved, word(300)) != (k, p)
          and where(moved, "pinned") == (1, 2), "a puzzle whose tiles spell another word trades places in its level")
    try:
        placement.place(entries, measures, fits=Fits({(1, q, "pinned") for q in range(1, 41)}))
        check(False, "a pinned puzzle that cannot move off bad tiles stops the build")
    except ValueError as e:
        check("pinned" in str(e), "a pinned puzzle that cannot move off bad tiles stops the build")
    print("%d placement cases failed" % len(failures) if failures else "every placement case holds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
