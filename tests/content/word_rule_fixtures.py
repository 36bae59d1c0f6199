#!/usr/bin/env python3
# The word rules of the content pipeline over a table of real words: which may be answers and, for
# those that may not, the rule that says no. Beyond rank 38,000 of the subtitle counts a word is
# still an answer when the SCOWL lists up to size 40 hold it (truculent); when only size 50 does,
# the familiarity panel must vouch for it (sanguine, not jocose). A word WordNet's tagged texts
# never met takes the part of speech of most of its senses (sycophant a noun, askance an adverb).
import os
import sys

root = sys.argv[1]
sys.path.insert(0, os.path.join(root, "tools/content"))

import build_levels  # noqa: E402
import candidates  # noqa: E402
import frequency  # noqa: E402
import lexicon  # noqa: E402
import panel_data  # noqa: E402

# The familiarity panel's ratings the table is judged with (rater -> rating).
PANEL = {"jocose": {"a": 2, "b": 3}, "sanguine": {"a": 3, "b": 4}, "alacrity": {"a": 5}}

# (word, the start of the reason it is refused, or None for an answer)
CASES = [
    ("truculent", None),        # SCOWL 40, rank about 48,700: the lists vouch for it
    ("gregarious", None),       # SCOWL 35, rank about 56,000
    ("obsequious", None),       # SCOWL 50 within the rank cap
    ("jocose", "rare: "),       # SCOWL 50 beyond the cap: the panel rated it 2 and 3
    ("sanguine", None),         # SCOWL 50 beyond the cap: the panel rated it 3 and 4
    ("alacrity", "rare: "),     # SCOWL 50 beyond the cap: rated 5, but by one rater only
    ("perfidy", "rare: "),      # SCOWL 50 beyond the cap: nobody rated it
    ("sycophant", None),        # untagged, one sense, a noun
    ("quandary", None),
    ("askance", "no main sense as noun, verb or adjective"),  # untagged, mostly an adverb
    ("laconic", "its letters also spell"),                     # conical
    ("kindness", "a -ness form"),
    ("king", None),             # four letters ending in -ing, and no -ing noun
    ("dwelling", "an -ing noun"),
    ("apples", "an inflected form"),
    ("meager", "the tiles nearly spell the British"),
    ("zloty", "not in the SCOWL word lists"),                  # SCOWL 60
]


def main():
    sizes = lexicon.scowl_sizes()
    ranks = frequency.load_ranks()
    word_filter = candidates.WordFilter(
        sizes, lexicon.WordNet(), lexicon.common_words(), set(build_levels.read_lines("blocklist.txt")),
        set(build_levels.read_lines("allowlist.txt")),
        {w.rstrip(".") for w in lexicon.scowl_words("abbreviations")}, ranks, lexicon.british_only_words(),
        panel_data.Panel(PANEL))
    failures = 0
    for word, want in CASES:
        got = word_filter.problem(word)
        if (got is None) != (want is None) or (want and not got.startswith(want)):
            failures += 1
            print("FAIL %s: %r, want %s" % (word, got, repr(want) + "..." if want else "an answer"))
        else:
            print("ok   %s: %s" % (word, got or "an answer"))
    print("%d word rule cases failed" % failures if failures else "every word rule case holds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
