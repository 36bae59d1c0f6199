# One headless run of the game driven through its script interface, and the moves the screenshot
# scenarios make with it: solving a puzzle by its tiles, going past the welcome, playing on.
import json
import os
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLOCK = "1700000000"

# Content sizes: 320x480 for everything, the main screens also at 320x570 and 360x480 (iPad).
SIZES = {
    "320x480": ["--screen", "640x960"],
    "320x570": ["--screen", "1080x1920"],
    "360x480": ["--device", "iPad", "--screen", "768x1024"],
}
# One screen of each display class, for the Free Coins badge in its corner (class 6's wide screen
# leaves bands beside the content area).
CLASSES = {
    "class1-360x480": ["--device", "iPad", "--screen", "768x1024"],
    "class2-320x568": ["--device", "iPhone", "--screen", "640x1136"],
    "class3-320x480": ["--device", "iPhone", "--screen", "640x960"],
    "class4-320x570": ["--screen", "1080x1920"],
    "class5-320x512": ["--screen", "480x800"],
    "class6-320x480": ["--screen", "768x1024"],
}


class Game:
    """One headless run with its script on a pipe, so each step can look at the last state."""

    def __init__(self, binary, workdir, store, size, out, saved=None, options=()):
        self.data = tempfile.mkdtemp(dir=workdir)
        settings = os.path.join(self.data, "settings.json")
        with open(settings, "w") as f:
            # Nobody listens there: the news request fails at once and shows nothing.
            json.dump({"newsHost": "http://127.0.0.1:9"}, f)
        store_dir = os.path.join(self.data, "store")
        if saved:
            # Progress to start from, in the JSON file the windows target keeps it in.
            assert store == "windows", "saved progress is written for the windows target only"
            os.makedirs(store_dir)
            with open(os.path.join(store_dir, "userSettings.json"), "w") as f:
                json.dump(saved, f)
        args = [binary, "--headless", "--clock", CLOCK, "--store", store, "--data-dir", store_dir,
                "--settings", settings, "--script", "-"] + (SIZES.get(size) or CLASSES[size]) + list(options)
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.size, self.out, self.store = size, out, store
        self.events = []

    def send(self, **cmd):
        self.proc.stdin.write(json.dumps(cmd) + "\n")
        self.proc.stdin.flush()

    def state(self):
        self.send(cmd="state")
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("the game ended early")
            event = json.loads(line)
            self.events.append(event)
            if event["event"] == "error":
                raise RuntimeError("script error: %s" % event.get("message"))
            if event["event"] == "state":
                return event

    def tap(self, target):
        self.send(cmd="tap", target=target)
        return self.state()

    def touch_anywhere(self):
        self.send(cmd="tap", x=160, y=240)
        return self.state()

    def button(self, n):
        self.send(cmd="alert", button=n)
        return self.state()

    def wait(self, ms):
        self.send(cmd="wait", ms=ms)
        return self.state()

    def shot(self, name):
        path = os.path.join(self.out, "%s-%s.png" % (name, self.size))
        self.send(cmd="screenshot", path=path)
        self.state()
        print(os.path.relpath(path, ROOT) if path.startswith(ROOT) else path)

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


def answer_letters(board):
    return list(board["answer"])


def right_taps(board):
    taken, taps = set(), []
    for i, letter in enumerate(answer_letters(board)):
        if board["slots"][i]:
            continue
        for t in range(1, 13):
            tile = board["tiles"][t - 1]
            if t not in taken and not tile["isPlaced"] and not tile["removed"] and board["tileLetters"][t - 1] == letter:
                taken.add(t)
                taps.append(t)
                break
    return taps


def wrong_taps(board):
    taps = right_taps(board)
    last = max(i for i, s in enumerate(board["slots"]) if not s)
    for t in range(1, 13):
        tile = board["tiles"][t - 1]
        if t not in taps and not tile["isPlaced"] and not tile["removed"] and board["tileLetters"][t - 1] != answer_letters(board)[last]:
            taps[-1] = t
            return taps
    raise RuntimeError("no wrong tile on this board")


def tap_tiles(game, tiles):
    for t in tiles:
        game.send(cmd="tap", target="tile:%d" % t)
    return game.state()


def solve(game):
    return tap_tiles(game, right_taps(game.state()["board"]))


def past_welcome(game):
    """From the first launch's welcome alert through help back to the main menu."""
    game.button(1)
    game.touch_anywhere()
    return game.touch_anywhere()


def play_puzzles(game, count, on_prompt=None):
    """Solves `count` puzzles in the level being played and continues after each."""
    st = None
    for _ in range(count):
        solve(game)
        st = game.wait(1000)
        if st["alert"]:
            st = on_prompt(game, st) if on_prompt else game.button(1)
        st = game.tap("continue")
    return st


def new_game(ctx, store="none", size="320x480", saved=None, options=()):
    game = Game(ctx["binary"], ctx["work"], store, size, ctx["out"], saved, options)
    ctx["games"].append(game)
    return game
