#!/usr/bin/env python3
"""Draws a stratified random sample of puzzles for a reviewer: PER_LEVEL puzzles of every level,
picked by a stated seed so anyone can draw the same sample again, each with the twelve tiles the
game deals for it.

    python3 tools/content/review_sample.py --seed 20261225 [--per-level 6] [--deal PATH] [LEVELS_DIR]

Prints a Markdown table: puzzle (level.puzzle), clue, tiles, answer, and an empty verdict column
for the reviewer (fair, weak or wrong).
"""
import argparse
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import check_content  # noqa: E402  (the same level reader and lm-deal finder the checker uses)

LEVELS = 25


def deal(program, picks):
    """The tiles of each (level, puzzle, answer), as one string of twelve letters ('_' for a space)."""
    lines = "".join("%d\t%d\t%s\n" % (n, p, a) for n, p, a, _ in picks)
    out = subprocess.run([program], input=lines, capture_output=True, text=True, check=True).stdout
    tiles = {}
    for line in out.splitlines():
        fields = line.split("\t")
        tiles[(int(fields[0]), int(fields[1]))] = "".join(t if t != " " else "_" for t in fields[2:])
    return tiles


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("levels", nargs="?", default=os.path.join(check_content.ROOT, "levels"))
    ap.add_argument("--seed", type=int, required=True)
    ap.add_argument("--per-level", type=int, default=6)
    ap.add_argument("--deal", default=None, help="the lm-deal program (default: found in build*/)")
    args = ap.parse_args()

    entries = check_content.read_any_levels(args.levels)
    rng = random.Random(args.seed)
    picks = []
    for n in range(1, LEVELS + 1):
        level = [e for e in entries if e[0] == n]
        picks += sorted(rng.sample(level, min(args.per_level, len(level))), key=lambda e: e[1])
    program = args.deal or check_content.find_deal_program()
    tiles = deal(program, picks) if program else {}

    print("Sample of %d puzzles, %d a level, seed %d\n" % (len(picks), args.per_level, args.seed))
    print("| puzzle | clue | tiles | answer | verdict |")
    print("|---|---|---|---|---|")
    for n, p, answer, clue in picks:
        print("| %d.%d | %s | %s | %s | |" % (n, p, clue, tiles.get((n, p), "?").upper(), answer))


if __name__ == "__main__":
    main()
