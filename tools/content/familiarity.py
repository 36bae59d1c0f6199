# How widely known a word is in written English: its SCOWL list size and its WordNet sense counts.
"""The written-English measures beside the SUBTLEX-US ranks (which count speech only).

SCOWL size: the smallest of Debian's size-graded SCOWL lists (American and plain English) that
holds the word. 10 and 20 are the everyday words, 35 common ones, 40 and 50 the words most
dictionaries hold, 55 and 60 less common ones, 70 and above rare. Below about rank 20,000 the
subtitle counts are single digits and tell words apart no longer; the list sizes still do.

WordNet sense counts: how many synsets hold the word (a word of many senses is seldom obscure) and
its tag count, how often the word was met in WordNet's sense-tagged corpus."""

import os
import unicodedata

SCOWL_DIR = "/usr/share/dict/scowl"
WORDNET_DIR = "/usr/share/wordnet"
# Every size of the SCOWL lists, smallest first.
SIZES = (10, 20, 35, 40, 50, 55, 60, 70, 80, 95)
# The size of a word no list holds: beyond every list.
UNLISTED = 100
VARIETIES = ("american", "english")
POS_NAMES = ("noun", "verb", "adj", "adv")


def scowl_levels(root=SCOWL_DIR):
    """Maps every entry of the American and plain English word lists to the smallest size that
    holds it, accented entries (cliché) included."""
    sizes = {}
    for size in SIZES:
        for variety in VARIETIES:
            path = os.path.join(root, "%s-words.%d" % (variety, size))
            if not os.path.exists(path):
                raise SystemExit("missing SCOWL list %s (Debian package scowl)" % path)
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    word = line.strip()
                    if word and word not in sizes:
                        sizes[word] = size
    return sizes


def without_accents(text):
    return "".join(c for c in unicodedata.normalize("NFD", text) if not unicodedata.combining(c))


def answer_size(sizes, answer):
    """An answer's SCOWL size: as written, else without its accents (façade as facade); a two-word
    answer sizes as its rarer word; UNLISTED when no list holds it."""
    def one(word):
        for form in (word, without_accents(word)):
            if form in sizes:
                return sizes[form]
        return UNLISTED
    return max(one(w) for w in answer.split(" "))


class SenseCounts:
    """WordNet's synset counts and tag counts per lemma, over every part of speech, read from the
    index files alone (quick: no synset data)."""

    def __init__(self, root=WORDNET_DIR):
        self.synsets = {}  # lemma -> number of synsets over all parts of speech
        self.tags = {}     # lemma -> summed tag counts of its senses
        for name in POS_NAMES:
            with open(os.path.join(root, "index." + name), encoding="utf-8", errors="replace") as f:
                for line in f:
                    if line.startswith("  "):
                        continue
                    fields = line.split(" ", 3)
                    self.synsets[fields[0]] = self.synsets.get(fields[0], 0) + int(fields[2])
        with open(os.path.join(root, "index.sense"), encoding="utf-8", errors="replace") as f:
            for line in f:
                key, _, _, count = line.split()
                lemma = key.partition("%")[0]
                self.tags[lemma] = self.tags.get(lemma, 0) + int(count)

    @staticmethod
    def _lemma(answer):
        return without_accents(answer).replace(" ", "_")

    def senses(self, answer):
        return self.synsets.get(self._lemma(answer), 0)

    def tag_count(self, answer):
        return self.tags.get(self._lemma(answer), 0)


class Measures:
    """Every measure of how well players know an answer, loaded once: SUBTLEX rank (spoken),
    SCOWL size (written), WordNet senses and tags."""

    def __init__(self, frequency, ranks, sizes=None, senses=None):
        self.frequency, self.ranks = frequency, ranks
        self.sizes = scowl_levels() if sizes is None else sizes
        self.sense_counts = SenseCounts() if senses is None else senses

    def rank(self, answer):
        return self.frequency.answer_rank(self.ranks, answer)

    def size(self, answer):
        return answer_size(self.sizes, answer)

    def senses(self, answer):
        return self.sense_counts.senses(answer)

    def tags(self, answer):
        return self.sense_counts.tag_count(answer)
