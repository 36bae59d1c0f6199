# Gives every answer its level: the easier a puzzle is, the earlier it comes.
"""Orders the answers by a difficulty score into 25 levels of 40, mixing lengths within each level.

The score of an answer is a weighted mean of its places (0 the easiest, 1 the hardest) among all
free answers by each measure it has: SUBTLEX rank (spoken English), rank among the answers of its
own length (so every level mixes lengths), SCOWL size (written English), filler tiles (a short
answer hides among many fillers, a long one nearly spells itself), and, where the panel rated
them, the mean familiarity of the word and the mean rated difficulty of the puzzle under its
current clue (or its estimate, for a clue reworded since). A measure an answer lacks drops out of
its mean. Where the panel's ratings reach far enough, the hard end takes the puzzles it rates
hardest instead (hard_end.py)."""

import hashlib
import math

import hard_end
import rules
from checks import scowl_curve

# Levels 1 to EASY_LEVELS hold only words within the EASY_RANK most frequent; after FAMILIAR_LEVELS,
# no word within the FAMILIAR_RANK most frequent is left to make a late level feel easy.
EASY_LEVELS, EASY_RANK = 3, 5000
FAMILIAR_LEVELS, FAMILIAR_RANK = 12, 3000
# The weight of each measure in the score. The panel's judgements, where they exist, weigh most:
# they are what players feel; the word lists and counts stand in for them until then. The filler
# tiles weigh little on their own (more would fill level 1 with long words, whose spelling a new
# player may still trip on); the puzzle ratings, made with the tiles in view, carry the rest.
WEIGHTS = {"rank": 0.2, "within_length": 0.2, "scowl": 0.3, "fillers": 0.05,
           "familiarity": 0.6, "puzzle": 0.9}
TILES = 12


def stable_hash(text):
    return hashlib.sha256(text.encode("utf-8")).hexdigest()


def places(items, value):
    """{item: its place in (0, 1) by value}, items of equal value sharing their mean place."""
    order = sorted(items, key=lambda e: (value(e), e))
    out, i, n = {}, 0, len(order)
    while i < n:
        j = i
        while j + 1 < n and value(order[j + 1]) == value(order[i]):
            j += 1
        for k in range(i, j + 1):
            out[order[k]] = ((i + j) / 2 + 0.5) / n
        i = j + 1
    return out


def scores(free, measures, panel=None):
    """{(answer, clue): difficulty score in (0, 1)} of the free entries."""
    keys = [(a, c) for a, c, _ in free]
    by_measure = {
        "rank": places(keys, lambda e: measures.rank(e[0])),
        "scowl": places(keys, lambda e: measures.size(e[0])),
        "fillers": places(keys, lambda e: TILES - len(e[0])),
        "within_length": {},
    }
    lengths = {}
    for e in keys:
        lengths.setdefault(len(e[0].encode("utf-8")), []).append(e)
    for group in lengths.values():
        by_measure["within_length"].update(places(group, lambda e: measures.rank(e[0])))
    if panel is not None:
        known = [e for e in keys if panel.familiarity(e[0]) is not None]
        by_measure["familiarity"] = places(known, lambda e: -panel.familiarity(e[0]))
        rated = [e for e in keys if panel.estimate(*e) is not None]
        by_measure["puzzle"] = places(rated, lambda e: panel.estimate(*e))
    out = {}
    for e in keys:
        have = [(WEIGHTS[m], p[e]) for m, p in by_measure.items() if e in p]
        out[e] = sum(w * x for w, x in have) / sum(w for w, _ in have)
    return out


def band(answer, measures):
    """(first, last): the levels the curve allows the answer in."""
    r, size = measures.rank(answer), measures.size(answer)
    first, last = 1, rules.LEVELS
    if r > EASY_RANK:
        first = max(first, EASY_LEVELS + 1)
    if size > scowl_curve.FIRST_SIZE:
        first = max(first, scowl_curve.FIRST_LEVELS + 1)
    if r <= FAMILIAR_RANK:
        last = min(last, FAMILIAR_LEVELS)
    if size <= scowl_curve.EVERYDAY_SIZE:
        last = min(last, scowl_curve.EVERYDAY_AFTER)
    if len(answer) <= scowl_curve.SHORT_LENGTH and size <= scowl_curve.SHORT_SIZE:
        last = min(last, scowl_curve.SHORT_AFTER)
    return first, last


def hard_quotas(pinned, measures):
    """{level: how many free places of the level must go to answers beyond the hard-end SCOWL
    size}: a quarter of each last level, less its pinned answers of that size."""
    out = {}
    for k in range(scowl_curve.HARD_FIRST, scowl_curve.HARD_LAST + 1):
        want = math.ceil(scowl_curve.HARD_SHARE * rules.PUZZLES_PER_LEVEL)
        have = sum(1 for a, _ in pinned[k - 1] if measures.size(a) > scowl_curve.HARD_SIZE)
        out[k] = max(0, want - have)
    return out


def deal_out(keyed, bands, rooms, hard=frozenset(), quotas=None):
    """Deals the free entries into levels, the lowest scores first, each inside its band. A level
    of the hard end first takes as many of the hard answers as its quota asks, the easiest of
    them first: the words of most dictionaries that players know best open the hard end, instead
    of all of them crowding the last level. An answer the curve wants by some level is never left
    to crowd that level: each level takes at least its fair share of the answers due by each
    later level (their number times its places over the places left until then), the easiest of
    them first, and then the easiest of the rest it may hold. keyed: [(score, answer, clue)]
    sorted; bands: {(answer, clue): (first, last)}; rooms: free places per level; hard: the
    (answer, clue) keys beyond the hard-end SCOWL size; quotas: {level: hard answers wanted}.
    Returns ([[(answer, clue)]] per level, problems)."""
    quotas = quotas or {}
    remaining = list(keyed)
    out, problems = [], []
    for k in range(1, len(rooms) + 1):
        room = rooms[k - 1]
        chosen, taken = [], set()
        for e in remaining:
            if len(chosen) >= min(room, quotas.get(k, 0)):
                break
            if e[1:] in hard and bands[(e[1], e[2])][0] <= k:
                chosen.append(e)
                taken.add(e[1:])
        for d in sorted({bands[(a, c)][1] for _, a, c in remaining}):
            due = [e for e in remaining if bands[(e[1], e[2])][0] <= k and bands[(e[1], e[2])][1] <= d]
            places_left = sum(rooms[k - 1:d])
            share = -(-len(due) * room // places_left) if places_left else len(due)
            have = sum(1 for e in chosen if bands[(e[1], e[2])][1] <= d)
            for e in due:
                if have >= share:
                    break
                if e[1:] not in taken:
                    chosen.append(e)
                    taken.add(e[1:])
                    have += 1
        for e in remaining:
            if len(chosen) >= room:
                break
            if e[1:] not in taken and bands[(e[1], e[2])][0] <= k:
                chosen.append(e)
                taken.add(e[1:])
        if len(chosen) != room:
            problems.append("level %d: %d answers must come by here, %d places" % (k, len(chosen), room)
                            if len(chosen) > room else "level %d: only %d answers may stand here" % (k, len(chosen)))
        remaining = [e for e in remaining if e[1:] not in taken]
        out.append([(a, c) for _, a, c in sorted(chosen)])
    return out, problems


def rates_hard_end(panel, keys, places):
    """Whether the panel's estimates reach at least as many free puzzles as the hard end has
    places: then the hard end is chosen by them."""
    return panel is not None and sum(1 for e in keys if panel.estimate(*e) is not None) >= places


def deal_rated(free, score, bands, rooms, pinned, quotas, measures, panel):
    """Deals the free entries with the hard end chosen by the panel (hard_end.py) and the levels
    before it by the score, as deal_out does. Returns ([[(answer, clue)]] per level, problems)."""
    keys = [(a, c) for a, c, _ in free]
    last_easy = scowl_curve.HARD_FIRST - 1
    hard_rooms = hard_end.hard_rooms(rooms)
    estimate = lambda e: panel.estimate(*e)  # noqa: E731
    size_of = lambda e: measures.size(e)  # noqa: E731
    chosen = hard_end.choose(keys, estimate, score, bands, size_of, sum(hard_rooms.values()),
                             sum(quotas.values()))
    picked = set(chosen)
    keyed = sorted((score[e],) + e for e in keys if e not in picked)
    early_bands = {e: (b[0], min(b[1], last_easy)) for e, b in bands.items()}
    dealt, problems = deal_out(keyed, early_bands, rooms[:last_easy])
    problems += raise_medians(dealt, pinned, bands, score, measures.size, 1, last_easy)
    before = _median([measures.size(a) for a, _ in dealt[last_easy - 1] + pinned[last_easy - 1]])
    shared = hard_end.split(chosen, {k: pinned[k - 1] for k in hard_rooms}, hard_rooms,
                            lambda e: panel.difficulty(*e), estimate, score, size_of, before)
    return dealt + [shared[k] for k in sorted(shared)], problems


def _median(values):
    v = sorted(values)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def keeps_hard_share(k, level, out, into, size_of):
    """Whether level k still holds its share of answers beyond the hard-end SCOWL size once `out`
    leaves it for `into` (always, outside the hard end)."""
    if not scowl_curve.HARD_FIRST <= k <= scowl_curve.HARD_LAST:
        return True
    beyond = sum(1 for a, _ in level if size_of(a) > scowl_curve.HARD_SIZE)
    beyond += (size_of(into[0]) > scowl_curve.HARD_SIZE) - (size_of(out[0]) > scowl_curve.HARD_SIZE)
    return beyond >= math.ceil(scowl_curve.HARD_SHARE * rules.PUZZLES_PER_LEVEL)


def raise_medians(dealt, pinned, bands, score, size_of, first, last):
    """Where a level's median SCOWL size falls below the level before it, trades a smaller-sized
    answer of the level for a larger-sized one of the level before (the easiest-scored of the
    smallest and the hardest-scored of the largest, so the score order suffers least), until it
    falls no more; a trade that lowers the level before is then mended against the one before
    that. Every trade moves a larger size later, so it ends. dealt: the free (answer, clue) keys
    per level, changed in place. Returns the problems left."""
    def median(k):
        return _median([size_of(a) for a, _ in dealt[k - 1] + pinned[k - 1]])

    problems = []
    k = first + 1
    while k <= last:
        if median(k) >= median(k - 1):
            k += 1
            continue
        low, high = dealt[k - 1], dealt[k - 2]
        ys = sorted((e for e in low if size_of(e[0]) < median(k - 1) and bands[e][0] <= k - 1),
                    key=lambda e: (size_of(e[0]), score[e], e))
        pair = None
        for y in ys:
            xs = [e for e in high if size_of(e[0]) > size_of(y[0]) and bands[e][1] >= k
                  and keeps_hard_share(k - 1, high + pinned[k - 2], e, y, size_of)]
            if xs:
                pair = (max(xs, key=lambda e: (size_of(e[0]), score[e], e)), y)
                break
        if pair is None:
            problems.append("level %d: its median SCOWL size falls below level %d's and no trade mends it" % (k, k - 1))
            k += 1
            continue
        x, y = pair
        high[high.index(x)], low[low.index(y)] = y, x
        k = max(first + 1, k - 1)
    return problems


def arrange(level, ordered, fixed, fits):
    """Swaps puzzles within the level until each one's tiles spell no other word its clue fits
    (fits.fits(level, puzzle, answer, clue)), going through the puzzles in order and swapping each
    misfit with the first puzzle it can trade places with; pinned puzzle numbers stay.
    Returns the problems left."""
    n = len(ordered)
    fits.prepare([(level, p, a, c) for p, (a, c) in enumerate(ordered, 1)])
    problems = []
    for p in range(1, n + 1):
        a, c = ordered[p - 1]
        if fits.fits(level, p, a, c):
            continue
        others = [q for q in range(1, n + 1) if q != p and q not in fixed]
        if p in fixed:
            others = []
        fits.prepare([(level, q, a, c) for q in others] + [(level, p) + ordered[q - 1] for q in others])
        for q in others:
            if fits.fits(level, q, a, c) and fits.fits(level, p, *ordered[q - 1]):
                ordered[p - 1], ordered[q - 1] = ordered[q - 1], ordered[p - 1]
                break
        else:
            problems.append("level %d: '%s' spells another fitting word on the tiles of every place "
                            "it could take" % (level, a))
    return problems


def place(entries, measures, panel=None, fits=None):
    """entries: [(answer, clue, pin)], a pin being None or (level, puzzle or None); measures: the
    answers' ranks, SCOWL sizes and sense counts (familiarity.Measures); panel: the panel's
    ratings or None; fits: the tiles rule (tile_fit.TileFit), or None to leave the tiles
    unchecked. Returns 25 lists of (answer, clue)."""
    levels = rules.LEVELS
    free = [e for e in entries if e[2] is None]
    pinned = [[] for _ in range(levels)]
    at = {}  # (level, puzzle) -> (answer, clue)
    for answer, clue, pin in entries:
        if pin is not None:
            pinned[pin[0] - 1].append((answer, clue))
            if pin[1] is not None:
                at[(pin[0], pin[1])] = (answer, clue)

    score = scores(free, measures, panel)
    bands = {(a, c): band(a, measures) for a, c, _ in free}
    rooms = [rules.PUZZLES_PER_LEVEL - len(pinned[k]) for k in range(levels)]
    hard = {(a, c) for a, c, _ in free if measures.size(a) > scowl_curve.HARD_SIZE}
    quotas = hard_quotas(pinned, measures)
    if rates_hard_end(panel, [(a, c) for a, c, _ in free], sum(hard_end.hard_rooms(rooms).values())):
        dealt, problems = deal_rated(free, score, bands, rooms, pinned, quotas, measures, panel)
    else:
        keyed = sorted((score[(a, c)], a, c) for a, c, _ in free)
        dealt, problems = deal_out(keyed, bands, rooms, hard, quotas)
        problems += raise_medians(dealt, pinned, bands, score, measures.size, 1, levels)
    if problems:
        raise ValueError("; ".join(problems))
    out = []
    for k in range(levels):
        chosen = dealt[k] + pinned[k]
        # Lengths mixed in a fixed order that does not follow the score; a line pinned to its
        # puzzle number takes that place.
        fixed = {p: ac for (lv, p), ac in at.items() if lv == k + 1}
        rest = sorted((ac for ac in chosen if ac not in fixed.values()),
                      key=lambda ac: stable_hash("%d %s" % (k, ac[0])))
        ordered = []
        for p in range(1, rules.PUZZLES_PER_LEVEL + 1):
            ordered.append(fixed[p] if p in fixed else rest.pop(0))
        if fits is not None:
            problems += arrange(k + 1, ordered, set(fixed), fits)
        out.append(ordered)
    if problems:
        raise ValueError("; ".join(problems))
    return out


def curve_problems(levels, rank_of):
    """Where the placed levels break the difficulty curve."""
    problems = []
    for k, entries in enumerate(levels, 1):
        for answer, _ in entries:
            r = rank_of(answer)
            if k <= EASY_LEVELS and r > EASY_RANK:
                problems.append("level %d: '%s' ranks %d, beyond the %d most frequent" % (k, answer, r, EASY_RANK))
            if k > FAMILIAR_LEVELS and r <= FAMILIAR_RANK:
                problems.append("level %d: '%s' ranks %d, within the %d most frequent" % (k, answer, r, FAMILIAR_RANK))
    return problems
