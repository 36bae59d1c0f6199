#!/usr/bin/env python3
# The content pipeline: builds levels/level01.tsv .. level25.tsv from SCOWL, WordNet and the hand files.
"""Run from anywhere: python3 tools/content/build_levels.py [--out DIR] [--report FILE].

Same inputs, same output: every choice below is ordered by value and then by the word itself."""

import argparse
import hashlib
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import candidates  # noqa: E402
import lexicon  # noqa: E402
import rules  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))

# How much rarer each SCOWL size is taken to be than the one before, against ln(tag count).
SIZE_PENALTY = {10: 0.0, 20: 1.2, 35: 2.6, 40: 3.6, 50: 4.4}
# Glosses that tell the player little; such a word is used only when nothing better is left.
VAGUE_STARTS = ("cause to", "cause ", "make ", "be ", "have ", "the act of", "an act of", "act of",
                "the state of", "a state of", "a state ", "the quality of", "the property of",
                "an instance of", "the condition of", "relating to", "of or relating", "having ",
                "being ", "capable of", "characterized by", "something ", "any ", "a person who",
                "someone who", "the process", "a process", "the activity", "come ", "get ", "go ",
                "give ", "take ", "an informal term", "not ")
# A word with this many senses has a primary gloss too general to clue it.
MAX_SENSES = 12
# Each length draws its answers from this many times its quota of the most common candidates,
# so that the last levels reach well into the rarer words.
SPREAD = 2.6


def read_lines(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield line


def read_overrides():
    out = {}
    for line in read_lines("overrides.tsv"):
        answer, clue = line.split("\t", 1)
        problem = rules.clue_problem(clue) or rules.give_away(answer, clue)
        if problem:
            raise SystemExit("overrides.tsv: %s: %s" % (answer, problem))
        out[answer] = clue
    return out


def read_special():
    out = []
    for line in read_lines("special.tsv"):
        answer, clue, level = line.split("\t")
        out.append((answer, clue, int(level)))
    return out


def score(c):
    return 1.3 * math.log(1 + c.count) - SIZE_PENALTY[c.size]


def weak(c):
    """A gloss the player will find vague: used only when a length runs out of better ones."""
    if c.source == "override":
        return False
    return c.clue.startswith(VAGUE_STARTS) or c.senses > MAX_SENSES or len(c.clue) > 36


def stable_hash(text):
    return hashlib.sha256(text.encode("utf-8")).hexdigest()


def select(pool, special, log):
    """Picks the answers per length and gives each its level: common words early, rarer late."""
    quotas = dict(rules.LENGTH_COUNTS)
    for answer, _, _ in special:
        quotas[len(answer.encode("utf-8"))] -= 1
    taken_clues = {clue for _, clue, _ in special}
    pools = {}
    for c in sorted(pool, key=lambda c: (-score(c), c.answer)):
        if c.clue in taken_clues:
            log("same-clue", c.answer, c.clue)
            continue
        taken_clues.add(c.clue)
        pools.setdefault(len(c.answer), []).append(c)
    by_length = {}
    for n, cands in sorted(pools.items()):
        good = [c for c in cands if not weak(c)]
        reserve = [c for c in cands if weak(c)]
        q = quotas[n]
        span = min(len(good), int(round(q * SPREAD)))
        if span < q:
            good = good + reserve
            span = min(len(good), q)
        # A fixed draw by hash rather than by position, so that blocking one word by hand
        # changes one pick and leaves the others, already read and judged, where they were.
        by_length[n] = sorted(good[:span], key=lambda c: stable_hash(c.answer))[:q]
    placed = []  # (place from 0 to 1, tie-break, answer, clue)
    for n, chosen in sorted(by_length.items()):
        if len(chosen) < quotas[n]:
            raise SystemExit("only %d answers of length %d, %d needed" % (len(chosen), n, quotas[n]))
        chosen.sort(key=lambda c: (-score(c), c.answer))
        for i, c in enumerate(chosen):
            placed.append(((i + 0.5) / len(chosen), stable_hash(c.answer), c.answer, c.clue))
    levels = [[] for _ in range(rules.LEVELS)]
    fixed = [[] for _ in range(rules.LEVELS)]
    for answer, clue, level in special:
        fixed[level - 1].append((answer, clue))
    placed.sort()
    it = iter(placed)
    for k in range(rules.LEVELS):
        room = rules.PUZZLES_PER_LEVEL - len(fixed[k])
        levels[k] = [(a, c) for _, _, a, c in (next(it) for _ in range(room))] + fixed[k]
        # Mix lengths within the level in a fixed order that does not follow the commonness.
        levels[k].sort(key=lambda e: stable_hash("%d %s" % (k, e[0])))
    return levels


def write_levels(levels, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for k, entries in enumerate(levels):
        path = os.path.join(out_dir, "level%02d.tsv" % (k + 1))
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            for answer, clue in entries:
                f.write("%s\t%s\n" % (answer, clue))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.join(ROOT, "levels"))
    ap.add_argument("--report", help="write what was left out and why to this file")
    args = ap.parse_args()

    rejected = []

    def log(*fields):
        rejected.append("\t".join(fields))

    blocked = set(read_lines("blocklist.txt"))
    allowed = set(read_lines("allowlist.txt"))
    overrides = read_overrides()
    special = read_special()
    for answer, _, _ in special:
        blocked.add(answer)
        blocked.add(answer.replace("é", "e").replace("ç", "c"))
    sizes = lexicon.scowl_sizes()
    wn = lexicon.WordNet()
    common = lexicon.common_words()
    abbreviations = {w.rstrip(".") for w in lexicon.scowl_words("abbreviations")}
    pool = candidates.build_candidates(sizes, wn, common, blocked, allowed, abbreviations, overrides, log)
    levels = select(pool, special, log)
    write_levels(levels, args.out)
    if args.report:
        with open(args.report, "w", encoding="utf-8") as f:
            f.write("\n".join(sorted(rejected)) + "\n")
    print("wrote %d levels to %s" % (len(levels), args.out))


if __name__ == "__main__":
    main()
