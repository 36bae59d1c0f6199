#!/usr/bin/env python3
# The written-English measures read the smallest SCOWL list that holds a word (accents dropped when
# the lists hold only the plain spelling, a two-word answer as its rarer word) and WordNet's sense
# counts over every part of speech; the per-level figures count answers beyond each size.
import os
import sys
import tempfile

root = sys.argv[1]
sys.path.insert(0, os.path.join(root, "tools/content"))

import familiarity  # noqa: E402
import figures  # noqa: E402

# (file, words): a tiny SCOWL folder; every other list is empty.
LISTS = {
    "american-words.10": ["cat"],
    "english-words.20": ["cat", "dog"],
    "american-words.35": ["cliché", "colour"],
    "english-words.50": ["facade"],
    "american-words.60": ["quandary"],
    "english-words.95": ["zax"],
}
SIZES = [("cat", 10), ("dog", 20), ("cliché", 35), ("façade", 50), ("quandary", 60), ("zax", 95),
         ("cat dog", 20), ("dog zebra", familiarity.UNLISTED), ("zebra", familiarity.UNLISTED)]

# WordNet index lines: bank is two nouns and one verb; ice rink a noun written with an underscore.
INDEX = {
    "noun": ["  1 this is a header line", "bank n 2 1 @ 2 1 00000001 00000002",
             "ice_rink n 1 1 @ 1 0 00000003"],
    "verb": ["bank v 1 1 @ 1 1 00000004"],
    "adj": [], "adv": [],
}
SENSE_INDEX = ["bank%1:14:00:: 00000001 1 20", "bank%1:17:01:: 00000002 2 5",
               "bank%2:40:00:: 00000004 1 3", "ice_rink%1:06:00:: 00000003 1 0"]
SENSES = [("bank", 3, 28), ("ice rink", 1, 0), ("zebra", 0, 0)]


class FakeMeasures:
    def __init__(self, sizes):
        self.sizes = sizes

    def size(self, a):
        return self.sizes[a]

    def rank(self, a):
        return 100

    def senses(self, a):
        return 1

    def tags(self, a):
        return 0


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        scowl = os.path.join(tmp, "scowl")
        os.makedirs(scowl)
        for size in familiarity.SIZES:
            for variety in familiarity.VARIETIES:
                name = "%s-words.%d" % (variety, size)
                with open(os.path.join(scowl, name), "w", encoding="utf-8") as f:
                    f.write("".join(w + "\n" for w in LISTS.get(name, [])))
        sizes = familiarity.scowl_levels(scowl)
        for answer, want in SIZES:
            got = familiarity.answer_size(sizes, answer)
            if got != want:
                failures += 1
                print("FAIL SCOWL size of %r: %s, want %s" % (answer, got, want))

        wn = os.path.join(tmp, "wordnet")
        os.makedirs(wn)
        for name, lines in INDEX.items():
            with open(os.path.join(wn, "index." + name), "w", encoding="utf-8") as f:
                f.write("".join(l + "\n" for l in lines))
        with open(os.path.join(wn, "index.sense"), "w", encoding="utf-8") as f:
            f.write("".join(l + "\n" for l in SENSE_INDEX))
        counts = familiarity.SenseCounts(wn)
        for answer, synsets, tags in SENSES:
            got = (counts.senses(answer), counts.tag_count(answer))
            if got != (synsets, tags):
                failures += 1
                print("FAIL WordNet counts of %r: %s, want %s" % (answer, got, (synsets, tags)))

    # Two levels: the counts beyond 20, 35 and 60 are strictly beyond (35 is not beyond 35).
    levels = [[("ox", ""), ("cattle", "")], [("gnu", ""), ("quaggas", ""), ("okapi", "")]]
    measures = FakeMeasures({"ox": 10, "cattle": 35, "gnu": 20, "quaggas": 70, "okapi": 40})
    rows = figures.level_rows(levels, measures)
    want = [{"beyond_20": 1, "beyond_35": 0, "beyond_60": 0, "scowl_median": 22.5, "mean_fillers": 8.0},
            {"beyond_20": 2, "beyond_35": 2, "beyond_60": 1, "scowl_median": 40, "mean_fillers": 7.0}]
    for row, expect in zip(rows, want):
        got = {k: row[k] for k in expect}
        if got != expect:
            failures += 1
            print("FAIL figures of level %d: %s, want %s" % (row["level"], got, expect))
    text = figures.format_rows(rows)
    if "median scowl" not in text or "mean fillers" not in text:
        failures += 1
        print("FAIL the figures table lacks its SCOWL or filler column:\n" + text)
    print("%d measure cases failed" % failures if failures else "every measure case holds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
