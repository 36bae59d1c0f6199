# The last levels of the game: the puzzles the panel rates hardest, shared out among them so each
# reaches its floor while the climb still rises.
"""The hard end (levels 21 to 25) as the panel judges it.

Scored by every measure at once, the hardest-rated puzzles spread over the last third of the game
and the last levels come out hardly harder than the ones before them. So the hard end takes the
free puzzles the panel rates hardest (its estimate, panel_data.Panel.estimate), as many as it has
places, and shares them out by a deterministic search of swaps: first so that every level keeps
the SCOWL rules of the hard end (a quarter of its answers beyond the common words, its median size
not below the level before), then so that each level's mean rated difficulty stands as far as it
can above its floor (the hard end's minimum at its first level, HARD_STEP more at each level after
it, the last level's own minimum at the last), the level furthest below first. That is judged twice: over the puzzles rated
under the clue they ship with (what the checker sees) and over every puzzle by its estimate (a
puzzle whose clue was reworded since it was rated counts there too). Last, among swaps that leave
all that unchanged, the puzzle the score finds harder goes later."""

import math

import rules
from checks import panel_curve, scowl_curve


# How much each level of the hard end before the last aims above the one before it. The floors must
# fit in what the hardest-rated puzzles hold (the mean of the top 200 sits near 3.35): an even rise
# from the first level's minimum to the last's asks for that mean exactly, so the levels before the
# last rise by a smaller step and the last keeps its own minimum.
HARD_STEP = 0.05


def floors():
    """{level: the mean rated difficulty the level should reach}: the hard end's minimum at its
    first level, HARD_STEP more at each level after it, and the last level's own minimum."""
    first, last = panel_curve.HARD_FIRST, panel_curve.LEVELS
    out = {k: panel_curve.HARD_MIN + HARD_STEP * (k - first) for k in range(first, last)}
    out[last] = max(panel_curve.LAST_MIN, out[last - 1] + HARD_STEP)
    return out


def choose(free, estimate, score, bands, size_of, places, quota):
    """The free (answer, clue) keys that go to the hard end: the ones the panel rates hardest that
    may stand there, the score breaking ties, with at least `quota` beyond the hard-end SCOWL size
    (the hardest-rated of those taking the places of the easiest others when short)."""
    first = scowl_curve.HARD_FIRST
    must = [e for e in free if bands[e][0] >= first]
    may = [e for e in free if bands[e][0] < first <= bands[e][1] and estimate(e) is not None]
    may.sort(key=lambda e: (-estimate(e), -score[e], e))
    chosen = must + may[:max(0, places - len(must))]
    rare = [e for e in may[len(chosen) - len(must):] if size_of(e[0]) > scowl_curve.HARD_SIZE]
    have = sum(1 for e in chosen if size_of(e[0]) > scowl_curve.HARD_SIZE)
    for e in rare[:max(0, quota - have)]:
        out = next((c for c in reversed(chosen) if c not in must and size_of(c[0]) <= scowl_curve.HARD_SIZE), None)
        if out is None:
            break
        chosen[chosen.index(out)] = e
    return chosen


class _Level:
    """One level of the hard end and the figures its place in the search turns on."""

    def __init__(self, number, keys, pinned, rated, estimate, size_of):
        self.number, self.keys, self.pinned = number, list(keys), list(pinned)
        self.rated, self.estimate, self.size_of = rated, estimate, size_of
        self.update()

    def update(self):
        every = self.keys + self.pinned
        rated = [self.rated(e) for e in every if self.rated(e) is not None]
        guessed = [self.estimate(e) for e in every if self.estimate(e) is not None]
        self.rated_mean = sum(rated) / len(rated) if rated else None
        self.rated_count = len(rated)
        self.estimated_mean = sum(guessed) / len(guessed) if guessed else None
        sizes = self.sizes = sorted(self.size_of(a) for a, _ in every)
        n = len(sizes)
        self.median = sizes[n // 2] if n % 2 else (sizes[n // 2 - 1] + sizes[n // 2]) / 2
        self.beyond = sum(1 for s in sizes if s > scowl_curve.HARD_SIZE)
        self.size = n


def _objective(levels, floor, below_median, order):
    """What the search maximises, compared as a tuple: the SCOWL rules and the panel's coverage
    kept, then the rated means' distances above their floors (the smallest first), then the
    estimated means' the same way, then the score order."""
    broken = 0
    previous = below_median
    for lv in levels:
        want = math.ceil(scowl_curve.HARD_SHARE * lv.size)
        broken += max(0, want - lv.beyond)
        if previous is not None and lv.median < previous:
            # How many answers too many stand below the median of the level before: each
            # trade that mends one counts, though the median moves only with the last.
            broken += max(1, sum(1 for s in lv.sizes if s < previous) - (lv.size - 1) // 2)
        previous = lv.median
        broken += max(0, panel_curve.MIN_RATED - lv.rated_count)
    rated = tuple(sorted(round(lv.rated_mean - floor[lv.number], 9) if lv.rated_mean is not None else -9
                         for lv in levels))
    guessed = tuple(sorted(round(lv.estimated_mean - floor[lv.number], 9) if lv.estimated_mean is not None
                           else -9 for lv in levels))
    return (-broken, rated, guessed, order)


def split(chosen, pinned, rooms, rated, estimate, score, size_of, below_median):
    """{level: [keys]}: the chosen keys shared out among the hard end's levels. pinned: {level:
    [pinned keys]}; rooms: {level: free places}; rated(key) is the mean rating under the current
    clue or None, estimate(key) the estimate; below_median: the median SCOWL size of the level
    before the hard end, which the first of them may not fall below."""
    numbers = sorted(rooms)
    everyone = list(chosen) + [e for k in numbers for e in pinned.get(k, [])]
    # Each measure looked up once: the search asks for them many times over.
    rated = {e: rated(e) for e in everyone}.get
    estimate = {e: estimate(e) for e in everyone}.get
    sizes = {e[0]: size_of(e[0]) for e in everyone}
    size_of = sizes.get
    order = sorted(chosen, key=lambda e: (estimate(e) if estimate(e) is not None else -1, score[e], e))
    start, levels = 0, []
    for k in numbers:
        levels.append(_Level(k, order[start:start + rooms[k]], pinned.get(k, []), rated, estimate, size_of))
        start += rooms[k]
    floor = floors()
    place = {e: i for i, e in enumerate(sorted(chosen, key=lambda e: (score[e], e)))}
    where = {}
    for i, lv in enumerate(levels):
        for e in lv.keys:
            where[e] = i
    order_sum = sum(levels[where[e]].number * place[e] for e in chosen)
    best = _objective(levels, floor, below_median, order_sum)
    items = sorted(chosen)
    improved = True
    while improved:
        improved = False
        for i, x in enumerate(items):
            for y in items[i + 1:]:
                a, b = levels[where[x]], levels[where[y]]
                if a is b:
                    continue
                gain = (b.number - a.number) * (place[x] - place[y])
                a.keys[a.keys.index(x)], b.keys[b.keys.index(y)] = y, x
                a.update()
                b.update()
                key = _objective(levels, floor, below_median, order_sum + gain)
                if key > best:
                    best, order_sum = key, order_sum + gain
                    where[x], where[y] = where[y], where[x]
                    improved = True
                else:
                    a.keys[a.keys.index(y)], b.keys[b.keys.index(x)] = x, y
                    a.update()
                    b.update()
    return {lv.number: sorted(lv.keys) for lv in levels}


def hard_rooms(rooms):
    """{level: free places} of the hard end's levels, from the free places of every level."""
    return {k: rooms[k - 1] for k in range(panel_curve.HARD_FIRST, rules.LEVELS + 1)}
