#!/usr/bin/env python3
# Makes every screenshot of the game's screens and alerts in docs/screenshots, by playing headless
# runs through the script interface (fixed clock, so the pictures come out the same every time).
#
# Usage: python3 tools/screenshots/make.py BUILD/lexi-maestro [OUT_DIR]
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from session import (CLASSES, ROOT, SIZES, answer_letters, new_game, past_welcome, play_puzzles,  # noqa: E402
                     right_taps, solve, tap_tiles, wrong_taps)


# --- scenarios -------------------------------------------------------------------------------

def menus(ctx, size, main_only):
    g = new_game(ctx, "apple", size)
    g.wait(300)
    g.shot("main-welcome")
    g.button(1)
    g.shot("help-page1")
    g.touch_anywhere()
    g.shot("help-page2")
    g.touch_anywhere()
    g.wait(300)
    g.shot("main-apple")
    g.tap("options")
    g.shot("options-links")
    g.tap("back")
    g.tap("play")
    g.wait(600)
    g.shot("levels-new")
    if main_only:
        return
    g.tap("row:2")
    g.shot("alert-level-locked")
    g.button(2)

    g = new_game(ctx, "none", size)
    past_welcome(g)
    g.wait(300)
    g.shot("main-none")
    g.tap("moregames")
    g.shot("alert-more-games")

    g = new_game(ctx, "windows", size)
    past_welcome(g)
    g.wait(300)
    g.shot("main-windows")

    g = new_game(ctx, "google", size)
    past_welcome(g)
    g.send(cmd="key", name="back")
    g.state()
    g.shot("alert-quit-google")


def free_coins(ctx, size):
    # apple after a win, with a video ready: the Free Coins badge and its offer.
    g = new_game(ctx, "apple", size)
    past_welcome(g)
    g.send(cmd="video", ready=True)
    g.tap("play")
    g.tap("row:1")
    play_puzzles(g, 1)
    g.tap("back")
    g.tap("back")
    g.wait(500)
    g.shot("main-freecoins-apple")
    g.tap("freecoins")
    g.shot("alert-free-coins")

    # none grants the reward at once: the thanks, and after ten videos the day's limit.
    g = new_game(ctx, "none", size)
    past_welcome(g)
    g.tap("play")
    g.tap("row:1")
    play_puzzles(g, 1)
    g.tap("back")
    g.tap("back")
    g.wait(500)
    for i in range(10):
        g.tap("freecoins")
        g.button(2)
        if i == 0:
            g.shot("alert-thanks-for-watching")
        g.button(1)
    g.tap("freecoins")
    g.shot("alert-sorry-limit")


def puzzle(ctx, size, main_only):
    g = new_game(ctx, "none", size)
    past_welcome(g)
    g.tap("play")
    st = g.tap("row:1")
    g.shot("puzzle-fresh")
    board = st["board"]
    if not main_only:
        taps = wrong_taps(board)
        tap_tiles(g, taps)
        g.wait(300)
        g.shot("puzzle-wrong")
        g.tap("reveal")
        g.shot("alert-reveal-refused")
        g.button(1)
        g.tap("tile:%d" % taps[-1])
        g.tap("back")
        g.shot("alert-back")
        g.button(1)
        g.tap("row:1")
        g.tap("reveal")
        g.shot("alert-reveal")
        g.button(1)
        g.wait(200)
        g.shot("puzzle-revealed")
        g.tap("solve")
        g.shot("alert-solve")
        g.button(2)
        g.tap("remove")
        g.shot("alert-remove")
        g.button(2)
        # Remove until only the answer's tiles are left.
        for _ in range(12):
            g.tap("remove")
            st = g.button(1)
            if st["alert"]:
                break
        g.shot("alert-no-more-letters")
        g.button(1)
        g.shot("puzzle-removed")
    solve(g)
    g.wait(1000)
    g.shot("puzzle-solved-first")


def progress(ctx, size, main_only):
    # Level 1 played through: the banner at the 30th win, prompts at 10, 15 and 40.
    g = new_game(ctx, "apple", size)
    past_welcome(g)
    g.tap("play")
    g.tap("row:1")
    play_puzzles(g, 9)
    solve(g)
    st = g.wait(1000)
    if not main_only:
        g.shot("alert-rating")
    g.button(2)
    g.tap("continue")
    play_puzzles(g, 4)
    solve(g)
    g.wait(1000)
    if not main_only:
        g.shot("alert-newsletter")
    g.button(1)
    g.tap("continue")
    play_puzzles(g, 14)
    solve(g)
    g.wait(450)
    g.shot("puzzle-solved-banner")
    if g.wait(600)["alert"]:
        g.button(1)
    g.tap("continue")
    play_puzzles(g, 10)
    g.wait(600)
    g.shot("levels-level1-done")
    if not main_only:
        g.tap("row:1")
        g.shot("alert-level-completed")
        g.button(2)
    # Levels 2 and 3 as well and a few of level 4: five levels open, the list scrolled.
    for level in (2, 3):
        g.tap("row:%d" % level)
        play_puzzles(g, 40)
    g.tap("row:4")
    play_puzzles(g, 12)
    g.tap("back")
    g.wait(600)
    g.shot("levels-scrolled")


def free_coins_classes(ctx):
    # The badge whole in its corner and clear of the title on every display class.
    for size in CLASSES:
        g = new_game(ctx, "none", size)
        past_welcome(g)
        g.tap("play")
        g.tap("row:1")
        play_puzzles(g, 1)
        g.tap("back")
        g.tap("back")
        g.wait(500)
        g.shot("main-freecoins")


RETURNING = {"numOpens": 5, "didShowTutorial": True}


def short_of_coins(ctx, size):
    # What a balance too small for a level or a hint looks like, and what a tap on one says.
    g = new_game(ctx, "windows", size, dict(RETURNING, coins=40))
    g.tap("play")
    g.wait(600)
    g.shot("levels-short-of-coins")
    g.tap("row:2")
    g.button(1)
    g.shot("levels-short-of-coins-told")
    g.wait(2500)
    g.tap("row:1")
    g.shot("puzzle-short-of-coins")
    g.tap("solve")
    g.shot("puzzle-short-of-coins-told")


def solved_before_answer_of(letters):
    # How many of level 1's puzzles come before its first answer that long, as the content is dealt.
    with open(os.path.join(ROOT, "levels", "level01.tsv"), encoding="utf-8") as f:
        for n, line in enumerate(f):
            if len(line.split("\t")[0]) == letters:
                return n
    sys.exit("level 1 has no answer of %d letters" % letters)


def long_answers(ctx, size):
    # The answer row at level 1's first answers of 9, 10 and 11 letters: empty, then filled with a
    # wrong answer over the red bar and its cross.
    for letters in (9, 10, 11):
        solved = solved_before_answer_of(letters)
        g = new_game(ctx, "windows", size, dict(RETURNING, level01PuzzlesCompleted=solved), ["--reduced-motion"])
        g.tap("play")
        board = g.tap("row:1")["board"]
        assert len(answer_letters(board)) == letters, board["answer"]
        g.shot("puzzle-%d-letters" % letters)
        taps = right_taps(board)
        # The first letter swapped with a different one further on: wrong however the tiles fall.
        for i in range(1, len(taps)):
            if board["tileLetters"][taps[i] - 1] != board["tileLetters"][taps[0] - 1]:
                taps[0], taps[i] = taps[i], taps[0]
                break
        tap_tiles(g, taps)
        g.wait(300)
        g.shot("puzzle-%d-letters-wrong" % letters)


def reduced_motion(ctx, size):
    # A win with less motion asked for: no star burst, the overlay as ever.
    g = new_game(ctx, "none", size, options=["--reduced-motion"])
    past_welcome(g)
    g.tap("play")
    g.tap("row:1")
    solve(g)
    g.wait(1000)
    g.shot("puzzle-solved-reduced-motion")


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: make.py GAME_BINARY [OUT_DIR]")
    binary = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "screenshots")
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="lm-shots-")
    ctx = {"binary": binary, "out": out, "work": work, "games": []}
    try:
        for size in SIZES:
            main_only = size != "320x480"
            menus(ctx, size, main_only)
            puzzle(ctx, size, main_only)
            progress(ctx, size, main_only)
            if not main_only:
                free_coins(ctx, size)
            short_of_coins(ctx, size)
            long_answers(ctx, size)
        reduced_motion(ctx, "320x480")
        free_coins_classes(ctx)
    finally:
        for game in ctx["games"]:
            game.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
