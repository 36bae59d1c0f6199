#!/usr/bin/env python3
# The panel's packets are blind and complete, and what the raters return is filed as they rated it:
# every item reaches as many different raters as asked, no packet shows a level or an answer, each
# puzzle's tiles are the ones the game deals at its place, and the reader files each rating under
# the word or the clue exactly as rated, refusing ratings out of range or of items never sent.
import os
import subprocess
import sys
import tempfile

root, deal = sys.argv[1], sys.argv[2]
tool = os.path.join(root, "tools/content/panel_packets.py")
sys.path.insert(0, os.path.join(root, "tools/content"))

import panel_data  # noqa: E402

WORDS = ["quandary", "kitchen", "laconic", "ice rink", "façade", "borrow", "truculent"]
# (level, answer, clue) of a tiny game: two levels.
PUZZLES = [(1, "chicken", "a hen or a rooster"), (1, "borrow", "take for a while"),
           (1, "façade", "the front face of a building"), (2, "quandary", "a tricky spot"),
           (2, "ice rink", "where skaters glide"), (2, "laconic", "using few words")]


def run(*args):
    res = subprocess.run([sys.executable, tool] + list(args), capture_output=True, text=True)
    if res.returncode:
        raise SystemExit("FAIL %s exited %d:\n%s%s" % (args[0], res.returncode, res.stdout, res.stderr))
    return res.stdout


def packet_lines(folder):
    out = {}
    for name in sorted(os.listdir(os.path.join(folder, "packets"))):
        with open(os.path.join(folder, "packets", name), encoding="utf-8") as f:
            out[name[:-4]] = [l.rstrip("\n").split("\t") for l in f if not l.startswith("#")]
    return out


def check(failures, ok, what):
    if not ok:
        failures.append(what)
        print("FAIL " + what)
    else:
        print("ok   " + what)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        words = os.path.join(tmp, "words.txt")
        with open(words, "w", encoding="utf-8") as f:
            f.write("# a pool\n" + "\n".join(WORDS) + "\n")
        panel = os.path.join(tmp, "panel")
        fam = os.path.join(tmp, "fam")
        run("familiarity", "--raters", "3", "--per-item", "2", "--out", fam, "--words", words, "--panel", panel)
        packets = packet_lines(fam)
        seen = {}
        for rater, lines in packets.items():
            for fields in lines:
                seen.setdefault(fields[0], []).append(rater)
        check(failures, sorted(seen) == sorted(WORDS) and all(len(set(v)) == 2 for v in seen.values()),
              "familiarity: every word in two different packets")
        check(failures, all(len(f) == 2 and f[1] == "" for ls in packets.values() for f in ls),
              "familiarity: a packet line is the word and an empty rating, nothing more")

        # Returns: rater01 rates all it was sent, with one rating out of range and one word it
        # was never sent; rater02 returns its packet untouched; rater03 sends nothing.
        os.makedirs(os.path.join(fam, "returned"))
        sent = [f[0] for f in packets["rater01"]]
        stranger = next(w for w in WORDS if w not in sent)
        with open(os.path.join(fam, "returned", "rater01.tsv"), "w", encoding="utf-8") as f:
            f.write("".join("%s\t%d\n" % (w, 3 if i else 7) for i, w in enumerate(sent)))
            f.write("%s\t4\n" % stranger)
        with open(os.path.join(fam, "packets", "rater02.tsv"), encoding="utf-8") as src:
            with open(os.path.join(fam, "returned", "rater02.tsv"), "w", encoding="utf-8") as f:
                f.write(src.read())
        out = run("read", fam, "--panel", panel)
        data = panel_data.load(panel)
        check(failures, not data.problems and data.familiarity(sent[0]) is None
              and all(data.words.get(w, {}).get("fam-rater01") == 3 for w in sent[1:]),
              "familiarity: the valid ratings filed under the round's rater name")
        check(failures, "fam-rater01" not in data.words.get(sent[0], {})
              and "fam-rater01" not in data.words.get(stranger, {}),
              "familiarity: a rating of 7 and a word never sent are not filed")
        check(failures, "not in this rater's packet" in out and "1 to 5" in out and "rater03.tsv: not returned" in out,
              "familiarity: the reader names what it refused and who did not return")

        levels = os.path.join(tmp, "levels")
        os.makedirs(levels)
        for n in (1, 2):
            with open(os.path.join(levels, "level%02d.tsv" % n), "w", encoding="utf-8") as f:
                f.write("".join("%s\t%s\n" % (a, c) for lv, a, c in PUZZLES if lv == n))
        puz = os.path.join(tmp, "puz")
        run("puzzles", "--raters", "2", "--per-item", "2", "--out", puz, "--levels", levels, "--deal", deal,
            "--panel", panel)
        packets = packet_lines(puz)
        with open(os.path.join(puz, "key.tsv"), encoding="utf-8") as f:
            key = {l.split("\t")[1]: l.rstrip("\n").split("\t") for l in f if not l.startswith("#")}
        flat = [f for ls in packets.values() for f in ls]
        check(failures, len(flat) == 2 * len(PUZZLES) and len(key) == len(PUZZLES),
              "puzzles: each puzzle to both raters, one id each")
        text = "\n".join("\t".join(f) for f in flat)
        check(failures, not any(a in text for _, a, _ in PUZZLES) and all(len(f) == 4 for f in flat),
              "puzzles: a packet line is id, clue, tiles and an empty rating; no answer shown")
        dealt = subprocess.run([deal], input="".join("%s\t%s\t%s\n" % (k[4], k[5], k[2]) for k in key.values()),
                               capture_output=True, text=True, check=True).stdout
        want = {}
        for line in dealt.splitlines():
            f = line.split("\t")
            want[(f[0], f[1])] = " ".join("_" if t == " " else t.upper() for t in f[2:])
        check(failures, all(f[2] == want[(key[f[0]][4], key[f[0]][5])] and len(f[2].split()) == 12 for f in flat),
              "puzzles: the twelve tiles are lm-deal's at the puzzle's place")

        words_before = dict(data.words)
        os.makedirs(os.path.join(puz, "returned"))
        for rater, lines in packets.items():
            with open(os.path.join(puz, "returned", rater + ".tsv"), "w", encoding="utf-8") as f:
                f.write("".join("%s\t%d\n" % (fl[0], 2 if rater == "rater01" else 5) for fl in lines))
        run("read", puz, "--panel", panel)
        data = panel_data.load(panel)
        check(failures, all(data.difficulty(a, c) == 3.5 for _, a, c in PUZZLES),
              "puzzles: each puzzle's mean filed under its clue exactly as rated")
        check(failures, data.difficulty("laconic", "brief in speech") is None
              and data.stale_clues("laconic", "brief in speech") == ["using few words"],
              "puzzles: a reworded clue has no rating, and the old one shows as stale")
        check(failures, data.words == words_before and words_before,
              "filing the puzzle round left the familiarity ratings as they were")
    print("%d packet cases failed" % len(failures) if failures else "every packet case holds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
