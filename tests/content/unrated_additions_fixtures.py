#!/usr/bin/env python3
# The list of answers the familiarity panel has yet to rate must hold every unrated answer (or it
# never reaches the next round of rating and is placed by counts alone unnoticed) and nothing else;
# so must the list of puzzles whose clue was reworded since the puzzle panel rated it.
import os
import sys

root = sys.argv[1]
sys.path.insert(0, os.path.join(root, "tools/content"))

import hard_pool  # noqa: E402
import panel_data  # noqa: E402

PANEL = panel_data.Panel({"quip": {"a": 3, "b": 3}, "crux": {"a": 3, "b": 3}})

# (answers, listed as unrated, the words the problems must name, in order)
CASES = [
    (["quip", "crux", "aloof"], ["aloof"], []),
    (["quip", "crux", "aloof"], [], ["aloof"]),              # an unrated answer left off the list
    (["quip", "crux"], ["aloof"], ["aloof"]),                # listed, but no answer
    (["quip", "crux", "aloof"], ["aloof", "quip"], ["quip"]),  # listed, but rated already
]

# The puzzle panel rated quip under 'a witty remark' and crux under an older wording.
PUZZLE_PANEL = panel_data.Panel({}, {("quip", "a witty remark"): {"a": 2}, ("crux", "the core"): {"a": 3}})
NEW_CRUX = ("crux", "the heart of a problem")
# (shipped puzzles, listed as unrated, the answers the problems must name, in order)
CLUE_CASES = [
    ([("quip", "a witty remark"), NEW_CRUX], [NEW_CRUX], []),
    ([("quip", "a witty remark"), NEW_CRUX], [], ["crux"]),                    # reworded, not listed
    ([("quip", "a witty remark"), ("crux", "the core")], [NEW_CRUX], ["crux"]),  # listed, not shipped
    ([("quip", "a witty remark"), NEW_CRUX], [NEW_CRUX, ("quip", "a witty remark")], ["quip"]),  # rated
]


def main():
    failures = 0
    for known, listed, want in CASES:
        got = hard_pool.unrated_problems(PANEL, known, listed)
        named = [p.split(":")[0] for p in got]
        ok = named == want
        failures += not ok
        print("%s answers %s, listed %s: %s" % ("ok  " if ok else "FAIL", known, listed, got or "no problem"))
    for shipped, listed, want in CLUE_CASES:
        got = hard_pool.unrated_clue_problems(PUZZLE_PANEL, shipped, listed)
        ok = [p.split(":")[0] for p in got] == want
        failures += not ok
        print("%s puzzles %s, listed %s: %s" % ("ok  " if ok else "FAIL", shipped, listed, got or "no problem"))
    print("%d unrated-list cases failed" % failures if failures else "every unrated-list case holds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
