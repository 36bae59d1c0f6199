# Gives every answer its level: the better players know a word, the earlier it comes.
"""Orders the answers by frequency rank into 25 levels of 40, mixing lengths within each level."""

import hashlib

import rules

# Levels 1 to EASY_LEVELS hold only words within the EASY_RANK most frequent; after FAMILIAR_LEVELS,
# no word within the FAMILIAR_RANK most frequent is left to make a late level feel easy.
EASY_LEVELS, EASY_RANK = 3, 5000
FAMILIAR_LEVELS, FAMILIAR_RANK = 12, 3000
# How much an answer's place follows its rank among all answers rather than among the answers of
# its own length: all of one would put the short words first, none would ignore that long
# words are rarer anyway.
GLOBAL_WEIGHT = 0.5


def stable_hash(text):
    return hashlib.sha256(text.encode("utf-8")).hexdigest()


def place(entries, rank_of):
    """entries: [(answer, clue, pin)], a pin being None or (level, puzzle or None);
    returns 25 lists of (answer, clue)."""
    levels = rules.LEVELS
    free = [e for e in entries if e[2] is None]
    pinned = [[] for _ in range(levels)]
    at = {}  # (level, puzzle) -> (answer, clue)
    for answer, clue, pin in entries:
        if pin is not None:
            pinned[pin[0] - 1].append((answer, clue))
            if pin[1] is not None:
                at[(pin[0], pin[1])] = (answer, clue)

    def order(e):
        return (rank_of(e[0]), e[0])

    by_rank = sorted(free, key=order)
    overall = {e[0]: (i + 0.5) / len(by_rank) for i, e in enumerate(by_rank)}
    within = {}
    lengths = {}
    for e in by_rank:
        lengths.setdefault(len(e[0].encode("utf-8")), []).append(e)
    for group in lengths.values():
        for i, e in enumerate(group):
            within[e[0]] = (i + 0.5) / len(group)

    easy_end = EASY_LEVELS / levels
    familiar_end = FAMILIAR_LEVELS / levels
    keyed = []
    for e in by_rank:
        key = GLOBAL_WEIGHT * overall[e[0]] + (1 - GLOBAL_WEIGHT) * within[e[0]]
        r = rank_of(e[0])
        if r <= FAMILIAR_RANK:
            key = min(key, familiar_end - 1e-9)
        if r > EASY_RANK:
            key = max(key, easy_end + 1e-9)
        keyed.append((key, order(e), e))
    keyed.sort()
    it = iter(keyed)
    out = []
    for k in range(levels):
        room = rules.PUZZLES_PER_LEVEL - len(pinned[k])
        chosen = [(e[0], e[1]) for _, _, e in (next(it) for _ in range(room))] + pinned[k]
        # Lengths mixed in a fixed order that does not follow the rank; a line pinned to its
        # puzzle number takes that place.
        fixed = {p: ac for (lv, p), ac in at.items() if lv == k + 1}
        rest = sorted((ac for ac in chosen if ac not in fixed.values()),
                      key=lambda ac: stable_hash("%d %s" % (k, ac[0])))
        ordered = []
        for p in range(1, rules.PUZZLES_PER_LEVEL + 1):
            ordered.append(fixed[p] if p in fixed else rest.pop(0))
        out.append(ordered)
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
