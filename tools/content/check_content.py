#!/usr/bin/env python3
# The content checker: every rule the shipped puzzles obey, over a folder of level files.
"""python3 tools/content/check_content.py [LEVELS_DIR]; exits 1 and names each broken rule."""

import collections
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import lexicon  # noqa: E402
import rules  # noqa: E402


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


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.dirname(HERE)), "levels")
    problems = check(folder, common_keys())
    for rule, text in problems:
        print("FAIL [%s] %s" % (rule, text))
    if problems:
        print("%d problems in %s" % (len(problems), folder))
        return 1
    print("content ok: %s" % folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
