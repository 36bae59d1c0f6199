#!/usr/bin/env python3
# The level builder's placement over a made-up game of a thousand answers: harder answers come
# later by every measure (word counts, SCOWL size, filler tiles, the panel's familiarity and puzzle
# ratings, a stale puzzle rating counting for nothing), the curve's bands hold whatever the score
# says, each level of the hard end takes its share of the rarer written words, the hard end takes
# the puzzles the panel rates hardest and shares them so each of its levels reaches its floor, the
# median SCOWL size never falls, pins keep their places, a puzzle whose tiles spell another fitting
# word trades places, and the same inputs give the same levels.
import os
import sys

root = sys.argv[1]
sys.path.insert(0, os.path.join(root, "tools/content"))

import panel_data  # noqa: E402
import hard_end as hard_end_floors  # noqa: E402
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


def rated_game(entries, measures):
    """The made-up game rated by a panel that disagrees with the counts: every fourth answer beyond
    rank 3,000, spread over the game by its rank, is a hard puzzle (199 of them: 80 rated 3, 80
    rated 3.5, 39 rated 4, the hard end's floors with little to spare), the rest 1 to 2.5 by rank;
    60 answers are beyond SCOWL 35, only 40 of them among the hard puzzles. One hard puzzle was
    reworded since it was rated: its old rating of 5 stands for nothing under the new clue, and it
    is placed by the lower of that and what puzzles of equally familiar words are rated."""
    table = dict(measures.table)
    puzzles, words, hard = {}, {}, []
    for i, (a, c, pin) in enumerate(entries[:996]):
        j = (i - 200) // 4  # the hard puzzles: every fourth beyond rank 3,000, which may stand late
        if i >= 200 and i % 4 == 0:
            hard.append((a, c))
            rating = 3.0 if j % 5 < 2 else 3.5 if j % 5 < 4 else 4.0
        else:
            rating = 1.0 + 0.5 * min(3, i // 250)
        puzzles[(a, c)] = {"r1": int(rating), "r2": int(2 * rating - int(rating))}
        words[a] = {"r1": 2 if (a, c) in hard else 4}
        if ((a, c) in hard and j % 5 == 0) or (i >= 200 and i % 40 == 1):
            table[a] = (table[a][0], 50)
    reworded = hard[7]
    puzzles[(reworded[0], "an older wording")] = puzzles.pop(reworded)
    puzzles[(reworded[0], "an older wording")] = {"r1": 5, "r2": 5}
    for a, c, pin in entries[996:]:
        puzzles[(a, c)] = {"r1": 1, "r2": 1}
    return panel_data.Panel(words, puzzles), Measures(table), hard, reworded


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
    medians = [placement._median([measures.size(a) for a, _ in lv]) for lv in levels]
    check(medians == sorted(medians), "the median SCOWL size never falls from one level to the next")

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

    panel, m4, hard, reworded = rated_game(entries, measures)
    check(panel.estimate(*reworded) == min(5, panel.expected_difficulty(reworded[0]))
          and panel.estimate(*reworded) < 5 and panel.difficulty(*reworded) is None,
          "a reworded puzzle is placed by the lower of its old rating and its word's familiarity")
    rated = placement.place(entries, m4, panel)
    check(placement.place(entries, m4, panel) == rated, "the same ratings give the same levels")
    late = {e for lv in rated[20:] for e in lv}
    rare = [e for e in late if m4.size(e[0]) > 35]
    left = [e for e in hard if e not in late]
    check(len(left) <= 10 and all(panel.estimate(*e) == 3 and m4.size(e[0]) <= 35 for e in left)
          and len(rare) >= 50,
          "the hard end holds the puzzles the panel rates hardest but the few of the easiest of "
          "them (%d) that give their places to answers beyond SCOWL 35, so that each level has its "
          "quarter of those (%d)" % (len(left), len(rare)))
    means = []
    for k in range(21, 26):
        got = [panel.difficulty(*e) for e in rated[k - 1] if panel.difficulty(*e) is not None]
        means.append(sum(got) / len(got))
    floors = [hard_end_floors.floors()[k] for k in range(21, 26)]  # 3.2 and up, 3.5 at the last
    check(all(m >= f - 1e-9 for m, f in zip(means, floors)) and means == sorted(means)
          and min(means) >= 3.2 - 1e-9 and means[-1] >= 3.5 - 1e-9,
          "each level of the hard end reaches its floor and the climb still rises (%s)"
          % ", ".join("%.3f" % m for m in means))
    check(all(sum(1 for a, _ in rated[k - 1] if m4.size(a) > 35) >= 10 for k in range(21, 26)),
          "each of them holds a quarter of its answers beyond SCOWL 35")
    medians = [placement._median([m4.size(a) for a, _ in lv]) for lv in rated]
    check(medians == sorted(medians), "and the median SCOWL size still never falls (%s)" % medians[18:])

    k, p = where(levels, word(300))
    moved = placement.place(entries, measures, fits=Fits({(k, p, word(300))}))
    check(where(moved, word(300))[0] == k and where(moved, word(300)) != (k, p)
          and where(moved, "pinned") == (1, 2), "a puzzle whose tiles spell another word trades places in its level")
    try:
        placement.place(entries, measures, fits=Fits({(1, q, "pinned") for q in range(1, 41)}))
        check(False, "a pinned puzzle that cannot move off bad tiles stops the build")
    except ValueError as e:
        check("pinned" in str(e), "a pinned puzzle that cannot move off bad tiles stops the build")
    # Three levels of four whose median SCOWL size falls at level 2 (10 after 20); "lastword" may
    # not leave level 1, "firstword" may not come before level 3.
    sizes = {"a10": 10, "b10": 10, "c20": 20, "d20": 20, "e10": 10, "f10": 10, "g10": 10, "h35": 35,
             "i20": 20, "j20": 20, "k20": 20, "l35": 35, "lastword": 35, "firstword": 10}
    dealt = [[("a10", ""), ("c20", ""), ("d20", ""), ("lastword", "")],
             [("e10", ""), ("f10", ""), ("g10", ""), ("h35", "")],
             [("firstword", ""), ("i20", ""), ("j20", ""), ("k20", "")]]
    bands = {(a, ""): (1, 3) for a in sizes}
    bands[("lastword", "")], bands[("firstword", "")] = (1, 1), (3, 3)
    rank = {(a, ""): i / 100 for i, a in enumerate(sorted(sizes))}
    left = placement.raise_medians(dealt, [[], [], []], bands, rank, sizes.get, 1, 3)
    medians = [placement._median([sizes[a] for a, _ in lv]) for lv in dealt]
    check(not left and medians == sorted(medians),
          "trades between neighbouring levels keep the median SCOWL size from falling (%s)" % medians)
    check(("lastword", "") in dealt[0] and ("firstword", "") in dealt[2] and sum(map(len, dealt)) == 12,
          "those trades keep every answer inside its band")
    stuck = [[("h35", ""), ("l35", "")], [("lastword", ""), ("firstword", "")]]
    bands[("lastword", "")] = bands[("firstword", "")] = (2, 2)
    check(placement.raise_medians(stuck, [[], []], bands, rank, sizes.get, 1, 2) != [],
          "a falling median no trade can mend is reported")

    print("%d placement cases failed" % len(failures) if failures else "every placement case holds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
