#!/usr/bin/env python3
# The content checker: every rule the shipped puzzles obey, over a folder of level files.
"""python3 tools/content/check_content.py [LEVELS_DIR | CLUE_FILE] [--report]: exits 1 and names
each broken rule. The reading rules (root give-aways, other words on the tiles, British spellings and
words, dictionary formulas, same-root answers, the difficulty curve) fail like the form rules; a
rule left out of ENFORCED prints its findings as notes instead."""

import argparse
import collections
import glob
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import lexicon  # noqa: E402
import rules  # noqa: E402
from checks import findings, suite  # noqa: E402

# The reading rules that fail the build when broken. A rule added later may start outside this
# set, printing notes, until the content is mended for it: AWAITING names those rules.
AWAITING = set()
ENFORCED = (set(suite.RULES) - AWAITING) | {"clue-form"}


def read_levels(folder, problems):
    levels = []
    for n in range(1, rules.LEVELS + 1):
        path = os.path.join(folder, "level%02d.tsv" % n)
        if not os.path.exists(path):
            problems.append(("files", "level %d: %s is missing" % (n, path)))
            levels.append([])
            continue
        with open(path, "rb") as f:
            raw = f.read()
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError as e:
            problems.append(("utf-8", "level %d: not UTF-8 (%s)" % (n, e)))
            text = raw.decode("utf-8", errors="replace")
        if text.startswith("\ufeff") or "\r" in text:
            problems.append(("form", "level %d: byte-order mark or CR in the file" % n))
        lines = text.split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        entries = []
        for p, line in enumerate(lines, 1):
            if line.count("\t") != 1:
                problems.append(("form", "level %d, puzzle %d: not 'answer TAB clue'" % (n, p)))
            answer, _, clue = line.partition("\t")
            entries.append((n, p, answer, clue))
        if len(entries) != rules.PUZZLES_PER_LEVEL:
            problems.append(("count", "level %d has %d puzzles, not %d" % (n, len(entries), rules.PUZZLES_PER_LEVEL)))
        levels.append(entries)
    return levels


def check(folder, common):
    problems = []
    levels = read_levels(folder, problems)
    entries = [e for level in levels for e in level]

    lengths = collections.Counter()
    spaced, acute, cedilla = [], [], []
    for n, p, answer, clue in entries:
        where = "level %d, puzzle %d (%s)" % (n, p, answer)
        size = len(answer.encode("utf-8"))
        lengths[size] += 1
        if size < 3 or size > 11:
            problems.append(("answer-length", "%s: %d bytes, not 3 to 11" % (where, size)))
        if not rules.PLAIN_ANSWER.match(answer):
            if rules.TWO_WORDS.match(answer):
                spaced.append(answer)
            elif "é" in answer and rules.PLAIN_ANSWER.match(answer.replace("é", "", 1)):
                acute.append(answer)
            elif "ç" in answer and rules.PLAIN_ANSWER.match(answer.replace("ç", "", 1)):
                cedilla.append(answer)
            else:
                problems.append(("answer-letters", "%s: only a-z, plus the three special answers" % where))
        problem = rules.clue_problem(clue)
        if problem:
            problems.append(("clue-form", "%s: %s" % (where, problem)))
        give = rules.give_away(answer, clue)
        if give:
            problems.append(("clue-give-away", "%s: clue '%s' %s" % (where, clue, give)))
        others = sorted(common.get(rules.letters_key(answer), set()) - {answer})
        if others and rules.PLAIN_ANSWER.match(answer):
            problems.append(("anagram", "%s: the same letters spell %s" % (where, ", ".join(others))))

    want = rules.LENGTH_COUNTS
    if dict(lengths) != want:
        diff = ["%d: %d not %d" % (k, lengths.get(k, 0), want.get(k, 0))
                for k in sorted(set(lengths) | set(want)) if lengths.get(k, 0) != want.get(k, 0)]
        problems.append(("length-counts", "answers per length in bytes are off (%s)" % "; ".join(diff)))

    if len(spaced) != 1 or len(spaced[0]) != 8:
        problems.append(("special-answers", "want one two-word answer of 8 characters, have %s" % spaced))
    for mark, found in (("é", acute), ("ç", cedilla)):
        if len(found) != 1 or len(found[0]) != 6 or len(found[0].encode("utf-8")) != 7:
            problems.append(("special-answers", "want one 6-character answer with %s, have %s" % (mark, found)))

    seen = collections.defaultdict(list)
    for n, p, answer, clue in entries:
        seen[answer].append((n, clue))
    repeated = {a: v for a, v in seen.items() if len(v) > 1}
    if len(repeated) != 1:
        problems.append(("repeated-answer", "want exactly one answer in two levels, have %s" % sorted(repeated)))
    for answer, uses in sorted(repeated.items()):
        if len(uses) != 2 or uses[0][0] == uses[1][0] or uses[0][1] == uses[1][1]:
            problems.append(("repeated-answer", "'%s' must be in two levels with two clues: %s" % (answer, uses)))

    clues = collections.Counter(clue for _, _, _, clue in entries)
    for clue, k in sorted(clues.items()):
        if k > 1:
            problems.append(("unique-clues", "clue '%s' is used %d times" % (clue, k)))
    if entries:
        mean = sum(len(c) for *_, c in entries) / len(entries)
        lo, hi = rules.CLUE_MEAN_RANGE
        if not lo <= mean <= hi:
            problems.append(("clue-mean", "clues average %.1f characters, not %g to %g" % (mean, lo, hi)))
    return problems


def common_keys():
    keys = {}
    for w in lexicon.common_words():
        keys.setdefault(rules.letters_key(w), set()).add(w)
    return keys


def find_deal_program():
    """lm-deal from a build folder of this tree, or None."""
    for build in sorted(glob.glob(os.path.join(ROOT, "build*"))):
        path = os.path.join(build, "tools", "deal", "lm-deal")
        if os.access(path, os.X_OK):
            return path
    return None


def read_any_levels(folder):
    """(level, puzzle, answer, clue) of every level file present, for the reading rules alone."""
    entries = []
    for n in range(1, rules.LEVELS + 1):
        path = os.path.join(folder, "level%02d.tsv" % n)
        if os.path.exists(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                for p, line in enumerate(f.read().split("\n"), 1):
                    if line:
                        answer, _, clue = line.partition("\t")
                        entries.append((n, p, answer, clue))
    return entries


def read_clue_file(path, levels_folder):
    """(level, puzzle, answer, clue) of a clue file (answer TAB clue, further columns ignored;
    # starts a comment), each placed where the levels folder holds its answer (0, 0 if nowhere)."""
    places = {}
    for n, p, answer, clue in read_any_levels(levels_folder):
        places.setdefault(answer, []).append((n, p, clue))
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            answer, clue = fields[0], fields[1] if len(fields) > 1 else ""
            spots = places.get(answer, [])
            spot = next((s for s in spots if s[2] == clue), spots[0] if spots else None)
            if spot:
                spots.remove(spot)
            entries.append((spot[0], spot[1], answer, clue) if spot else (0, 0, answer, clue))
    return entries


def reading_findings(entries, deal_program, frequencies=None, panel_dir=None):
    """The reading rules over the entries, with the clue form of each clue as well."""
    res = suite.Resources(deal_program, frequencies, panel_dir)
    found, notes, figures = suite.run(entries, res)
    for n, p, answer, clue in entries:
        problem = rules.clue_problem(clue)
        if problem:
            found.append(findings.Finding("clue-form", n, p, answer, clue, problem))
    return found, notes, figures


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("path", nargs="?", default=os.path.join(ROOT, "levels"),
                    help="a levels folder, or a clue file (answer TAB clue) such as tools/content/clues.tsv")
    ap.add_argument("--report", action="store_true",
                    help="only the reading rules (roots, tiles, British, formulas, same roots): print what they find")
    ap.add_argument("--strict", action="store_true", help="every reading rule fails, not only the enforced ones")
    ap.add_argument("--form-only", action="store_true", help="only the form rules")
    ap.add_argument("--deal", default=None, help="the lm-deal program (default: found in build*/)")
    ap.add_argument("--levels", default=os.path.join(ROOT, "levels"),
                    help="with a clue file: the levels folder that says where each answer is played")
    ap.add_argument("--findings", default=None, help="also write the reading rules' findings as Markdown here")
    ap.add_argument("--frequencies", default=None,
                    help="a word-count file for the difficulty rule (default: SUBTLEX-US, fetched once)")
    ap.add_argument("--panel", default=None,
                    help="the folder of the panel's ratings (default: tools/content/panel/)")
    args = ap.parse_args()

    deal_program = args.deal or find_deal_program()
    clue_file = os.path.isfile(args.path)
    problems = []
    if not args.report and not clue_file:
        problems = check(args.path, common_keys())
    found, notes, figures = [], [], None
    if not args.form_only:
        entries = read_clue_file(args.path, args.levels) if clue_file else read_any_levels(args.path)
        found, notes, figures = reading_findings(entries, deal_program, args.frequencies, args.panel)
        # A rule that cannot run has not passed.
        problems += [(rule, note) for rule, note in notes if args.strict or rule in ENFORCED]
    failing = [f for f in found if args.strict or f.rule in ENFORCED]
    for rule, text in problems:
        print("FAIL [%s] %s" % (rule, text))
    for f in found:
        print("%s %s" % ("FAIL" if f in failing else "NOTE", findings.line(f)))
    for rule, note in notes:
        if not (args.strict or rule in ENFORCED):
            print("NOTE [%s] %s" % (rule, note))
    if figures:
        print(figures)
    if not args.form_only:
        counts = collections.Counter(f.rule for f in found)
        print("reading rules: " + ", ".join("%s %d" % (r, counts.get(r, 0)) for r in suite.RULES + ["clue-form"]))
    if args.findings:
        with open(args.findings, "w", encoding="utf-8") as out:
            out.write(findings.markdown(found, args.path, suite.RULES + ["clue-form"], figures))
    if problems or failing:
        print("%d problems in %s" % (len(problems) + len(failing), args.path))
        return 1
    print("content ok: %s" % args.path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
