#!/usr/bin/env python3
# A re-deal moves puzzles between levels and places, and the save store keeps only counts and
# scores per level: a game saved over one deal must load over another with the same progress,
# and play on from the same place, over whatever puzzle now stands there.
import json
import os
import shutil
import subprocess
import sys
import tempfile

root, binary = sys.argv[1], sys.argv[2]
CLOCK = "1800000000"


class Game:
    """The game headless over a levels folder and a save folder, driven line by line."""

    def __init__(self, levels, data):
        settings = os.path.join(data, "settings.json")
        with open(settings, "w") as f:
            json.dump({"newsHost": "http://127.0.0.1:9"}, f)  # nobody listens: no news
        self.proc = subprocess.Popen(
            [binary, "--headless", "--clock", CLOCK, "--data-dir", os.path.join(data, "store"),
             "--settings", settings, "--levels", levels, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def do(self, **cmd):
        self.proc.stdin.write(json.dumps(cmd) + "\n")
        self.proc.stdin.write(json.dumps({"cmd": "state"}) + "\n")
        self.proc.stdin.flush()
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise SystemExit("FAIL the game ended early")
            event = json.loads(line)
            if event["event"] in ("error", "stopped"):
                raise SystemExit("FAIL %s: %s" % (event["event"], event.get("message")))
            if event["event"] == "state":
                return event

    def solve(self):
        """Spells the puzzle on the board and goes on to the next; returns the answer."""
        board = self.do(cmd="wait", ms=100)["board"]
        taken = set()
        for letter in board["answer"]:
            for t in range(1, 13):
                if t not in taken and board["tileLetters"][t - 1] == letter:
                    taken.add(t)
                    self.do(cmd="tap", target="tile:%d" % t)
                    break
        st = self.do(cmd="wait", ms=1000)
        if st["alert"]:
            self.do(cmd="alert", button=1)
        self.do(cmd="tap", target="continue")
        return board["answer"]

    def quit(self):
        self.proc.stdin.write(json.dumps({"cmd": "quit"}) + "\n")
        self.proc.stdin.close()
        self.proc.wait()


def kept(state):
    """What the save holds for the player: the progress and every stored value but the count of
    launches."""
    store = {k: v for k, v in state["store"].items() if k != "numOpens"}
    return state["progress"], store


def redeal(src, dst):
    """Another deal of the same puzzles: each level's lines in reverse order, and the levels too."""
    os.makedirs(dst)
    for n in range(1, 26):
        with open(os.path.join(src, "level%02d.tsv" % (26 - n)), encoding="utf-8") as f:
            lines = f.read().splitlines(True)
        with open(os.path.join(dst, "level%02d.tsv" % n), "w", encoding="utf-8", newline="\n") as f:
            f.writelines(reversed(lines))


def main():
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as work:
        before, after = os.path.join(root, "levels"), os.path.join(work, "redealt")
        redeal(before, after)
        saved = os.path.join(work, "saved")
        os.makedirs(saved)
        g = Game(before, saved)
        g.do(cmd="alert", button=1)  # the welcome, then the two help pages
        g.do(cmd="tap", x=160, y=240)
        g.do(cmd="tap", x=160, y=240)
        g.do(cmd="tap", target="play")
        g.do(cmd="tap", target="row:1")
        for _ in range(3):
            g.solve()
        g.do(cmd="tap", target="back")
        g.do(cmd="tap", target="row:2")
        g.do(cmd="alert", button=1)  # unlock level 2 with coins
        g.do(cmd="tap", target="row:2")
        g.solve()
        g.quit()

        states = {}
        for name, levels in (("same deal", before), ("new deal", after)):
            data = os.path.join(work, name)
            shutil.copytree(saved, data)
            g = Game(levels, data)
            states[name] = kept(g.do(cmd="wait", ms=300))
            if name == "new deal":
                g.do(cmd="tap", target="play")
                g.do(cmd="tap", target="row:1")
                next_answer = g.solve()
                states["played on"] = g.do(cmd="wait", ms=100)["store"]
            g.quit()
        progress, store = states["same deal"]
        check(store.get("level01PuzzlesCompleted") == 3 and store.get("level02PuzzlesCompleted") == 1
              and progress["puzzlesCompleted"] == 4, "the save holds what was played: %s" % progress)
        check(states["new deal"] == states["same deal"],
              "a save made over one deal loads over another with the same progress and store")
        with open(os.path.join(after, "level01.tsv"), encoding="utf-8") as f:
            fourth = f.read().splitlines()[3].split("\t")[0]
        check(next_answer == fourth and states["played on"].get("level01PuzzlesCompleted") == 4,
              "play goes on at the saved place, over the puzzle the new deal put there (%s)" % next_answer)
    print("%d save cases failed" % len(failures) if failures else "every save case holds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
