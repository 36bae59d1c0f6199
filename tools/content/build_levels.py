#!/usr/bin/env python3
# The content pipeline: checks the clue file and builds levels/level01.tsv .. level25.tsv from it.
"""Run from anywhere: python3 tools/content/build_levels.py [--out DIR] [--figures] [--drafts WORDS].

clues.tsv holds every answer and its clue. The build checks each answer against the word rules and
each clue against the give-away rules, stops naming every line that fails, and otherwise places the
answers into levels by how hard they are (placement.py: word counts, word lists, word length and
the panel's ratings). Same inputs, same output: every order below ends in the word itself."""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import candidates  # noqa: E402
import check_content  # noqa: E402
import familiarity  # noqa: E402
import figures  # noqa: E402
import frequency  # noqa: E402
import lexicon  # noqa: E402
import panel_data  # noqa: E402
import placement  # noqa: E402
import rules  # noqa: E402
import tile_fit  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
CLUES = os.path.join(HERE, "clues.tsv")


def read_lines(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield line


def read_pin(text):
    """'9' pins a line to level 9, '1.1' to level 1, puzzle 1; None when it is neither."""
    level, _, puzzle = text.partition(".")
    if not level.isdigit() or not 1 <= int(level) <= rules.LEVELS:
        return None
    if not puzzle:
        return (int(level), None)
    if not puzzle.isdigit() or not 1 <= int(puzzle) <= rules.PUZZLES_PER_LEVEL:
        return None
    return (int(level), int(puzzle))


def read_clues(path, problems):
    """[(answer, clue, pin or None)] in file order, a pin being (level, puzzle or None); form
    problems are appended."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) not in (2, 3):
                problems.append("clues.tsv:%d: not 'answer TAB clue [TAB level]'" % n)
                continue
            pin = None
            if len(fields) == 3:
                pin = read_pin(fields[2])
                if pin is None:
                    problems.append("clues.tsv:%d: '%s' is not a level (1 to %d) or level.puzzle"
                                    % (n, fields[2], rules.LEVELS))
                    continue
            entries.append((fields[0], fields[1], pin))
    answers = [a for a, _, _ in entries]
    if answers != sorted(answers):
        problems.append("clues.tsv: lines are not sorted by answer")
    seen = {}
    for answer, _, pin in entries:
        seen.setdefault(answer, []).append(pin)
    for answer, pins in sorted(seen.items()):
        levels = [p[0] for p in pins if p]
        if len(pins) > 1 and (len(levels) != len(pins) or len(set(levels)) != len(levels)):
            problems.append("clues.tsv: '%s' comes more than once; a repeated answer pins each line "
                            "to its own level" % answer)
    return entries


def check_entries(entries, word_filter, wn, known, problems):
    for answer, clue, _ in entries:
        if rules.PLAIN_ANSWER.match(answer):
            why = word_filter.problem(answer)
            if why:
                problems.append("answer '%s': %s" % (answer, why))
        why = candidates.clue_problem(answer, clue, wn, known)
        if why:
            problems.append("clue of '%s' ('%s'): %s" % (answer, clue, why))
    for a, b in candidates.root_clashes(a for a, _, _ in entries):
        problems.append("answers '%s' and '%s' are forms of one word" % (a, b))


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
    ap.add_argument("--clues", default=CLUES, help="the clue file (default: tools/content/clues.tsv)")
    ap.add_argument("--figures", action="store_true", help="print the difficulty figures per level")
    ap.add_argument("--deal", default=None, help="the lm-deal program that deals the tiles (default: found in build*/)")
    ap.add_argument("--drafts", metavar="WORDS",
                    help="print a WordNet gloss draft of a clue for each word in this file, and stop")
    args = ap.parse_args()

    sizes = lexicon.scowl_sizes()
    wn = lexicon.WordNet()
    known = set(sizes)
    if args.drafts:
        with open(args.drafts, encoding="utf-8") as f:
            for word in f.read().split():
                print("%s\t%s" % (word, candidates.gloss_draft(word, wn, known) or ""))
        return 0

    ranks = frequency.load_ranks()
    panel = panel_data.load()
    problems = list(panel.problems)
    entries = read_clues(args.clues, problems)
    word_filter = candidates.WordFilter(
        sizes, wn, lexicon.common_words(), set(read_lines("blocklist.txt")), set(read_lines("allowlist.txt")),
        {w.rstrip(".") for w in lexicon.scowl_words("abbreviations")}, ranks, lexicon.british_only_words(),
        panel)
    check_entries(entries, word_filter, wn, known, problems)

    def rank_of(answer):
        return frequency.answer_rank(ranks, answer)

    measures = familiarity.Measures(frequency, ranks)
    if not problems:
        fits = tile_fit.TileFit(args.deal or check_content.find_deal_program())
        try:
            levels = placement.place(entries, measures, panel, fits)
        except ValueError as e:
            problems += str(e).split("; ")
    if not problems:
        problems += placement.curve_problems(levels, rank_of)
    if problems:
        for p in problems:
            print("FAIL %s" % p)
        print("%d problems; nothing written" % len(problems))
        return 1
    write_levels(levels, args.out)
    print("wrote %d levels to %s" % (len(levels), args.out))
    if args.figures:
        print(figures.format_rows(figures.level_rows(levels, measures, panel)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
