#!/usr/bin/env python3
# Breaks a copy of the shipped levels one form rule at a time and expects the checker to fail naming
# that rule; then breaks a made-up game one difficulty-curve rule at a time (SCOWL sizes, the
# panel's ratings). The reading rules have their own fixtures (reading_rule_fixtures.py).
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

root = sys.argv[1]
checker = os.path.join(root, "tools/content/check_content.py")
FORM_ONLY = "--form-only"
sys.path.insert(0, os.path.join(root, "tools/content"))

import familiarity  # noqa: E402
import panel_data  # noqa: E402


def edit(level, puzzle, answer=None, clue=None):
    """A fixture that replaces one puzzle's answer and/or clue."""
    def apply(lines):
        a, c = lines[level][puzzle].split("\t")
        lines[level][puzzle] = "%s\t%s" % (answer if answer is not None else a, clue if clue is not None else c)
    return apply


def swap_first(lines_from, lines_to):
    def apply(lines):
        lines[lines_to[0]][lines_to[1]] = lines[lines_from[0]][lines_from[1]]
    return apply


def drop_line(lines):
    lines[4].pop()


def find(lines, pred):
    for k, level in enumerate(lines):
        for p, line in enumerate(level):
            if pred(line.split("\t")[0]):
                return k, p
    raise SystemExit("fixture needs an answer the shipped levels lack")


def fixtures(lines):
    seven = find(lines, lambda a: len(a) == 7 and a.isalpha() and a.isascii())
    spaced = find(lines, lambda a: " " in a)
    acute = find(lines, lambda a: "é" in a)
    first_clue = lines[0][0].split("\t")[1]
    return [
        ("count", drop_line),
        ("answer-length", edit(0, 0, answer="abcdefghijkl")),
        ("answer-letters", edit(0, 1, answer="Apple")),
        ("length-counts", edit(seven[0], seven[1], answer="ironwood", clue="a very hard wood of some trees")),
        ("special-answers", edit(spaced[0], spaced[1], answer="icerink")),
        ("special-answers", edit(acute[0], acute[1], answer="cliche")),
        ("repeated-answer", edit(2, 3, answer=lines[1][1].split("\t")[0])),
        ("anagram", edit(0, 2, answer="listen", clue="hear with close attention")),
        ("clue-form", edit(0, 3, clue="Capital letters here")),
        ("clue-form", edit(0, 3, clue="ends with a full stop.")),
        ("clue-form", edit(0, 3, clue="a digit 7 is no mark we allow")),
        ("clue-form", edit(0, 3, clue="ab")),
        ("clue-form", edit(0, 3, clue="x" * 98)),
        ("clue-give-away", edit(0, 4, answer="garden", clue="a plot where a garden grows")),
        ("clue-give-away", edit(0, 4, answer="garden", clue="the work of gardening")),
        ("unique-clues", edit(0, 5, clue=first_clue)),
        ("form", lambda lines: lines[0].__setitem__(6, lines[0][6] + "\textra")),
    ]


# The made-up game of the curve fixtures: the SCOWL size of each level's answers, forty a level.
# It keeps every curve rule with nothing to spare: three answers beyond SCOWL 20 in levels 1-5
# (level 3), three short everyday answers after level 8 (level 11), three SCOWL-10 answers after
# level 14 (level 20), exactly a quarter beyond SCOWL 35 in levels 21-25, five beyond SCOWL 60.
def curve_game():
    """{level: [(size, short)]}: short marks a four-letter answer."""
    game = {}
    for n in range(1, 26):
        size = 10 if n <= 5 else 20 if n <= 14 else 35
        game[n] = [(size, False)] * 40
    game[3][:3] = [(35, False)] * 3
    game[11][:3] = [(20, True)] * 3
    game[20][:3] = [(10, False)] * 3
    for n in range(21, 26):
        game[n][:10] = [(40, False)] * 10
    game[24][10:15] = [(70, False)] * 5
    return game


def change(level, first, *slots):
    def apply(game):
        game[level][first:first + len(slots)] = list(slots)
    return apply


# (rule, how the game breaks it); each breaks the limit by one answer or one step.
CURVE_FIXTURES = [
    ("scowl-first-levels", change(5, 0, (35, False))),
    ("scowl-short-gimmes", change(21, 20, (20, True))),
    ("scowl-late-everyday", change(16, 0, (10, False))),
    ("scowl-median-rises", lambda game: game.__setitem__(12, [(10, False)] * 40)),
    ("scowl-hard-end", change(23, 9, (35, False))),
    ("scowl-rare", change(25, 20, (70, False))),
]

# The panel's mean rated difficulty per level, rising from 1.2 to 3.84; each fixture moves a few.
def panel_curve():
    return {n: 1.2 + 0.11 * (n - 1) for n in range(1, 26)}


def panel_change(**means):
    def apply(curve):
        for name, mean in means.items():
            curve[int(name[1:])] = mean
    return apply


PANEL_FIXTURES = [
    ("panel-correlation", lambda c: c.update({n: 2.0 if n % 2 else 1.85 for n in range(4, 21)})),
    ("panel-last-level", panel_change(L21=3.25, L22=3.3, L23=3.35, L24=3.4, L25=3.45)),
    ("panel-hard-end", panel_change(L21=3.25, L22=3.1, L23=3.6)),
    ("panel-first-levels", panel_change(L2=1.6)),
    ("panel-no-dip", panel_change(L10=1.2 + 0.11 * 8 - 0.3)),
]


def words_by_size():
    """{(size, short): [plain words of that SCOWL size]}, each list in a fixed order."""
    pools = {}
    for word, size in sorted(familiarity.scowl_levels().items()):
        if word.isascii() and word.isalpha() and word.islower():
            if len(word) == 4:
                pools.setdefault((size, True), []).append(word)
            elif 6 <= len(word) <= 9:
                pools.setdefault((size, False), []).append(word)
    return pools


def write_game(folder, game, pools):
    """The game's levels with distinct made-up clues; {level: [(answer, clue)]}."""
    used = {key: 0 for key in pools}
    levels = {}
    os.makedirs(folder)
    for n, slots in game.items():
        rows = []
        for p, key in enumerate(slots, 1):
            rows.append((pools[key][used[key]], "a made-up puzzle"))
            used[key] += 1
        levels[n] = rows
        with open(os.path.join(folder, "level%02d.tsv" % n), "w", encoding="utf-8") as f:
            f.write("".join("%s\t%s\n" % row for row in rows))
    return levels


def write_panel(folder, levels, curve, rated=20):
    """Two raters for the first `rated` puzzles of each level, so its mean is the curve's to within
    0.025; and, at level 25, low ratings of a clue since reworded, which must count for nothing."""
    puzzles = {}
    for n, mean in curve.items():
        total = round(mean * rated * 2)
        for i, (answer, clue) in enumerate(levels[n][:rated]):
            share = [total // (rated * 2) + (1 if 2 * i + k < total % (rated * 2) else 0) for k in (0, 1)]
            puzzles[(answer, clue)] = {"r1": share[0], "r2": share[1]}
    for answer, _ in levels[25]:
        puzzles[(answer, "an older wording of the clue")] = {"r3": 1}
    panel_data.write(panel_data.Panel({}, puzzles), folder)


def curve_run(folder, panel):
    res = subprocess.run([sys.executable, checker, "--report", "--deal", os.devnull,
                          "--panel", panel, folder], capture_output=True, text=True)
    return res.stdout + res.stderr


CURVE_RULES = ("[scowl-", "[panel-")


def curve_failures(tmp):
    """Runs the made-up game and each of its broken copies through the checker, four at a time."""
    pools = words_by_size()
    base_game, base_curve = curve_game(), panel_curve()
    cases = [("none", None, None)] + [(r, f, None) for r, f in CURVE_FIXTURES] + [
        (r, None, f) for r, f in PANEL_FIXTURES]
    # Levels the panel rated too thinly go unjudged, and unjudged is no pass.
    cases.append(("panel-correlation", None, "thin"))
    cases.append(("panel-data", None, "bad line"))
    jobs = []
    for i, (rule, game_fix, panel_fix) in enumerate(cases):
        game = {n: list(v) for n, v in base_game.items()}
        curve = dict(base_curve)
        if game_fix:
            game_fix(game)
        levels = write_game(os.path.join(tmp, "game%d" % i), game, pools)
        panel = os.path.join(tmp, "panel%d" % i)
        if callable(panel_fix):
            panel_fix(curve)
        write_panel(panel, levels, curve, rated=9 if panel_fix == "thin" else 20)
        if panel_fix == "bad line":
            with open(os.path.join(panel, panel_data.FAMILIARITY), "a", encoding="utf-8") as f:
                f.write("%s\tr1\t6\n" % levels[1][0][0])
        jobs.append((rule, os.path.join(tmp, "game%d" % i), panel))
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        outs = list(pool.map(lambda j: curve_run(j[1], j[2]), jobs))
    failures = 0
    for (rule, _, _), out in zip(jobs, outs):
        fails = [l for l in out.splitlines() if l.startswith("FAIL") and any(r in l for r in CURVE_RULES)]
        if rule == "none":
            if fails or "median scowl" not in out:
                failures += 1
                print("FAIL the made-up game keeps every curve rule, but:\n" + "\n".join(fails or [out]))
            else:
                print("ok   the made-up game keeps every curve rule")
        elif not any("[%s]" % rule in l for l in fails):
            failures += 1
            print("FAIL curve fixture: checker did not report [%s]:\n%s" % (rule, "\n".join(fails) or out))
        else:
            print("ok   " + next(l for l in fails if "[%s]" % rule in l))
    return failures


def main():
    src = os.path.join(root, "levels")
    names = ["level%02d.tsv" % n for n in range(1, 26)]
    base = []
    for name in names:
        with open(os.path.join(src, name), encoding="utf-8") as f:
            base.append(f.read().split("\n")[:-1])
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        ok = subprocess.run([sys.executable, checker, FORM_ONLY, src], capture_output=True, text=True)
        if ok.returncode != 0:
            print("FAIL the shipped levels do not pass, fixtures cannot be judged:\n" + ok.stdout)
            return 1
        for i, (rule, apply) in enumerate(fixtures(base)):
            lines = [list(level) for level in base]
            apply(lines)
            out = os.path.join(tmp, str(i))
            os.makedirs(out)
            for name, level in zip(names, lines):
                with open(os.path.join(out, name), "w", encoding="utf-8") as f:
                    f.write("\n".join(level) + "\n")
            res = subprocess.run([sys.executable, checker, FORM_ONLY, out], capture_output=True, text=True)
            named = "[%s]" % rule in res.stdout
            if res.returncode == 0 or not named:
                failures += 1
                print("FAIL fixture %d: checker did not report [%s]:\n%s" % (i, rule, res.stdout))
            else:
                line = next(l for l in res.stdout.splitlines() if "[%s]" % rule in l)
                print("ok   %s" % line)
            shutil.rmtree(out)
        missing = os.path.join(tmp, "missing")
        shutil.copytree(src, missing)
        os.remove(os.path.join(missing, "level13.tsv"))
        res = subprocess.run([sys.executable, checker, FORM_ONLY, missing], capture_output=True, text=True)
        if res.returncode == 0 or "[files]" not in res.stdout:
            failures += 1
            print("FAIL a missing level file was not reported")
        failures += curve_failures(tmp)
    print("%d fixtures failed" % failures if failures else "every broken fixture was caught")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
