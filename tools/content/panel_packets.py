#!/usr/bin/env python3
# Blind rating packets for the difficulty panel, and the reader that files the raters' answers
# into tools/content/panel/ (see panel/BRIEF.md).
"""Make blind packets for N raters, and read their returned ratings into the panel's data files.

    panel_packets.py familiarity --raters 4 [--per-item 2] --out DIR [--words FILE] [--unrated]
    panel_packets.py puzzles --raters 6 [--per-item 2] --out DIR [--per-level 10] [--unrated]
    panel_packets.py read DIR [--returned DIR] [--panel DIR]

DIR/packets/raterNN.tsv go to the raters, one file each; DIR/key.tsv stays with whoever runs the
panel (it says which rater has which item and, for puzzles, the answer and place behind each id).
Raters return their packets with the rating filled in after the last tab (or as 'id TAB rating',
'word TAB rating'); put them in DIR/returned/ under the names they were sent with, and read."""

import argparse
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import check_content  # noqa: E402  (the level reader and lm-deal finder the checker uses)
import panel_data  # noqa: E402

POOL = os.path.join(panel_data.FOLDER, "pool.txt")
CLUES = os.path.join(HERE, "clues.tsv")
KEY = "key.tsv"
FAMILIARITY_HEAD = ("# Familiarity: how many American adults know each word (panel BRIEF.md).\n"
                    "# 5 everybody, 4 most, 3 about half, 2 few, 1 almost nobody.\n"
                    "# Type your rating after the tab on each line. Look nothing up.\n")
PUZZLES_HEAD = ("# Puzzle difficulty: solve each puzzle from its clue and its twelve tiles (_ is a space),\n"
                "# then rate how hard it is for a typical adult player, not for you (panel BRIEF.md):\n"
                "# 1 nearly everyone at once, 2 most after a moment, 3 some thought, 4 many stuck,\n"
                "# 5 most need a hint. Type your rating after the last tab.\n")


def read_words(path):
    """The words of a list (one a line, # comments), in file order, each once."""
    seen, out = set(), []
    with open(path, encoding="utf-8") as f:
        for line in f:
            word = line.split("#", 1)[0].strip().split("\t")[0]
            if word and word not in seen:
                seen.add(word)
                out.append(word)
    return out


def clue_file_answers(path=CLUES):
    return read_words(path)


def assign(items, raters, per_item, rng):
    """{rater index: [item]}: each item to per_item different raters, loads even, orders shuffled."""
    if not 1 <= per_item <= raters:
        raise SystemExit("--per-item must be from 1 to --raters (%d)" % raters)
    order = list(items)
    rng.shuffle(order)
    packets = {r: [] for r in range(raters)}
    for i, item in enumerate(order):
        for j in range(per_item):
            packets[(i * per_item + j) % raters].append(item)
    for r in packets:
        rng.shuffle(packets[r])
    return packets


def rater_name(r):
    return "rater%02d" % (r + 1)


def write_packets(out, head, packets, line_of):
    folder = os.path.join(out, "packets")
    os.makedirs(folder, exist_ok=True)
    for r, items in sorted(packets.items()):
        with open(os.path.join(folder, rater_name(r) + ".tsv"), "w", encoding="utf-8", newline="\n") as f:
            f.write(head)
            f.write("".join(line_of(item) + "\t\n" for item in items))


def make_familiarity(args, rng):
    words = read_words(args.words) if args.words else (
        read_words(POOL) if os.path.exists(POOL) else clue_file_answers())
    if args.unrated:
        panel = panel_data.load(args.panel)
        words = [w for w in words if panel.familiarity(w) is None]
    packets = assign(words, args.raters, args.per_item, rng)
    write_packets(args.out, FAMILIARITY_HEAD, packets, lambda w: w)
    with open(os.path.join(args.out, KEY), "w", encoding="utf-8", newline="\n") as f:
        f.write("# kind\tfamiliarity\n# batch\t%s\n# rater TAB word\n" % args.batch)
        for r, items in sorted(packets.items()):
            f.write("".join("%s\t%s\n" % (rater_name(r), w) for w in items))
    return len(words), packets


def deal(program, puzzles):
    """{(level, puzzle): 'A B _ C ...'}: the twelve tiles lm-deal deals at each place."""
    text = "".join("%d\t%d\t%s\n" % (n, p, a) for n, p, a in puzzles)
    res = subprocess.run([program], input=text.encode("utf-8"), capture_output=True, check=True)
    out = {}
    for line in res.stdout.decode("utf-8").split("\n"):
        if line:
            f = line.split("\t")
            out[(int(f[0]), int(f[1]))] = " ".join("_" if t == " " else t.upper() for t in f[2:])
    return out


def make_puzzles(args, rng):
    entries = check_content.read_any_levels(args.levels)
    if args.unrated:
        panel = panel_data.load(args.panel)
        entries = [e for e in entries if panel.difficulty(e[2], e[3]) is None]
    if args.per_level:
        picked = []
        for n in sorted({e[0] for e in entries}):
            level = [e for e in entries if e[0] == n]
            picked += rng.sample(level, min(args.per_level, len(level)))
        entries = picked
    program = args.deal or check_content.find_deal_program()
    if not program:
        raise SystemExit("the puzzle packets need lm-deal (cmake --build build --target lm-deal) or --deal")
    tiles = deal(program, [(n, p, a) for n, p, a, _ in entries])
    # Ids follow a shuffled order, so neither an id nor its neighbours tell the level.
    order = list(entries)
    rng.shuffle(order)
    ids = {e: "p%04d" % (i + 1) for i, e in enumerate(order)}
    packets = assign(order, args.raters, args.per_item, rng)
    write_packets(args.out, PUZZLES_HEAD, packets,
                  lambda e: "%s\t%s\t%s" % (ids[e], e[3], tiles[(e[0], e[1])]))
    with open(os.path.join(args.out, KEY), "w", encoding="utf-8", newline="\n") as f:
        f.write("# kind\tpuzzles\n# batch\t%s\n# rater TAB id TAB answer TAB clue TAB level TAB puzzle\n" % args.batch)
        for r, items in sorted(packets.items()):
            for e in items:
                f.write("%s\t%s\t%s\t%s\t%d\t%d\n" % (rater_name(r), ids[e], e[2], e[3], e[0], e[1]))
    return len(entries), packets


def read_key(folder):
    """(kind, batch, {rater: {item id or word: (answer, clue or None)}})."""
    kind = batch = None
    assigned = {}
    with open(os.path.join(folder, KEY), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("# kind\t"):
                kind = line.split("\t")[1]
            elif line.startswith("# batch\t"):
                batch = line.split("\t")[1]
            elif line and not line.startswith("#"):
                fields = line.split("\t")
                if kind == "familiarity":
                    assigned.setdefault(fields[0], {})[fields[1]] = (fields[1], None)
                else:
                    assigned.setdefault(fields[0], {})[fields[1]] = (fields[2], fields[3])
    if kind not in ("familiarity", "puzzles") or not batch:
        raise SystemExit("%s names no kind or batch" % os.path.join(folder, KEY))
    return kind, batch, assigned


def read_returned(folder, returned, panel_dir):
    """Files every rating of the returned packets; (ratings filed, problems)."""
    kind, batch, assigned = read_key(folder)
    panel = panel_data.load(panel_dir)
    if panel.problems:
        raise SystemExit("the panel's data files need mending first:\n" + "\n".join(panel.problems))
    table = panel.words if kind == "familiarity" else panel.puzzles
    problems, filed = [], 0
    for rater in sorted(assigned):
        path = os.path.join(returned, rater + ".tsv")
        if not os.path.exists(path):
            problems.append("%s: not returned" % path)
            continue
        seen = set()
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                line = line.rstrip("\r\n")
                if not line.strip() or line.startswith("#"):
                    continue
                fields = [x.strip() for x in line.split("\t")]
                item, rating = fields[0], fields[-1] if len(fields) > 1 else ""
                where = "%s:%d" % (path, n)
                if item not in assigned[rater]:
                    problems.append("%s: '%s' was not in this rater's packet" % (where, item))
                elif rating == "":
                    problems.append("%s: '%s' has no rating" % (where, item))
                elif rating not in {str(r) for r in panel_data.RATINGS}:
                    problems.append("%s: rating '%s' is not a whole number from 1 to 5" % (where, rating))
                elif item in seen:
                    problems.append("%s: '%s' rated twice; the first rating counts" % (where, item))
                else:
                    seen.add(item)
                    answer, clue = assigned[rater][item]
                    key = answer if kind == "familiarity" else (answer, clue)
                    table.setdefault(key, {})["%s-%s" % (batch, rater)] = int(rating)
                    filed += 1
        missing = len(assigned[rater]) - len(seen)
        if missing:
            problems.append("%s: %d of %d items unrated" % (path, missing, len(assigned[rater])))
    panel_data.write(panel, panel_dir)
    return kind, filed, problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = ap.add_subparsers(dest="command", required=True)
    for kind in ("familiarity", "puzzles"):
        p = sub.add_parser(kind, help="make %s packets" % kind)
        p.add_argument("--raters", type=int, required=True)
        p.add_argument("--per-item", type=int, default=2, help="how many raters see each item (default 2)")
        p.add_argument("--out", required=True, help="a new folder for the packets and the key")
        p.add_argument("--batch", default=None, help="a name for this round, part of each rater's id "
                       "in the data files (default: the --out folder's name)")
        p.add_argument("--seed", type=int, default=1, help="the shuffle (default 1)")
        p.add_argument("--unrated", action="store_true", help="only items the panel has not rated yet")
        p.add_argument("--panel", default=panel_data.FOLDER, help="the panel's data folder, for --unrated")
        if kind == "familiarity":
            p.add_argument("--words", default=None, help="a word list (default: panel/pool.txt, "
                           "else the answers of clues.tsv)")
        else:
            p.add_argument("--levels", default=os.path.join(check_content.ROOT, "levels"))
            p.add_argument("--per-level", type=int, default=0, help="a random sample of this many a level (default all)")
            p.add_argument("--deal", default=None, help="the lm-deal program (default: found in build*/)")
    p = sub.add_parser("read", help="file the returned ratings of one round")
    p.add_argument("folder", help="the folder the packets were made in (holding key.tsv)")
    p.add_argument("--returned", default=None, help="the raters' files (default: FOLDER/returned)")
    p.add_argument("--panel", default=panel_data.FOLDER, help="the panel's data folder")
    args = ap.parse_args()

    if args.command == "read":
        kind, filed, problems = read_returned(args.folder, args.returned or os.path.join(args.folder, "returned"),
                                              args.panel)
        for p in problems:
            print("NOTE %s" % p)
        print("filed %d %s ratings into %s; the ratings place the answers, so rebuild the levels "
              "(python3 tools/content/build_levels.py) and commit both" % (filed, kind, args.panel))
        return 0
    if os.path.exists(os.path.join(args.out, KEY)):
        raise SystemExit("%s already holds a round; choose a new --out" % args.out)
    os.makedirs(args.out, exist_ok=True)
    args.batch = args.batch or os.path.basename(os.path.normpath(args.out))
    if "\t" in args.batch or not args.batch:
        raise SystemExit("--batch must be a name without tabs")
    rng = random.Random(args.seed)
    make = make_familiarity if args.command == "familiarity" else make_puzzles
    count, packets = make(args, rng)
    sizes = sorted(len(v) for v in packets.values())
    print("%d %s items to %d raters, %d each item: %d to %d items a packet, in %s/packets; "
          "keep %s/%s from the raters" % (count, args.command, args.raters, args.per_item, sizes[0], sizes[-1],
                                          args.out, args.out, KEY))
    return 0


if __name__ == "__main__":
    sys.exit(main())
