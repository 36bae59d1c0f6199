# Readers for Debian's lexical data: SCOWL size-graded word lists and the WordNet 3.0 database.
"""Loads the word lists and WordNet into plain dictionaries; nothing here decides what a good puzzle is."""

import os
import re

SCOWL_DIR = "/usr/share/dict/scowl"
WORDNET_DIR = "/usr/share/wordnet"
COMMON_LISTS = ["/usr/share/dict/american-english-small", "/usr/share/dict/american-english"]

# The sizes that make up wamerican (50) and wamerican-small (35 and below).
SCOWL_SIZES = [10, 20, 35, 40, 50]
SMALL_LIST_SIZE = 35

POS_FILES = {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}
SS_TYPE_POS = {"1": "n", "2": "v", "3": "a", "4": "r", "5": "a"}

PLAIN_WORD = re.compile(r"^[a-z]+$")


def scowl_sizes():
    """Maps each plain lower-case word to the smallest SCOWL size that holds it."""
    sizes = {}
    for size in SCOWL_SIZES:
        for variety in ("english", "american"):
            path = os.path.join(SCOWL_DIR, "%s-words.%d" % (variety, size))
            if not os.path.exists(path):
                raise SystemExit("missing SCOWL list %s (Debian package scowl)" % path)
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    word = line.strip()
                    if PLAIN_WORD.match(word) and word not in sizes:
                        sizes[word] = size
    return sizes


def scowl_words(kind, max_size=95):
    """The all-lower-case entries of the SCOWL lists of one kind (abbreviations, contractions)."""
    words = set()
    for name in sorted(os.listdir(SCOWL_DIR)):
        m = re.match(r"^(english|american)-%s\.(\d+)$" % kind, name)
        if m and int(m.group(2)) <= max_size:
            with open(os.path.join(SCOWL_DIR, name), encoding="utf-8", errors="replace") as f:
                words.update(w for w in (line.strip() for line in f) if w == w.lower())
    return words


def british_only_words(max_size=70):
    """Spellings the British and Canadian SCOWL lists hold and the American ones do not (sceptical,
    jeopardise, centre)."""
    out, american = set(), set()
    for name in sorted(os.listdir(SCOWL_DIR)):
        m = re.match(r"^([a-z_0-9]+)-words\.(\d+)$", name)
        if not m or int(m.group(2)) > max_size:
            continue
        variety = m.group(1)
        if variety in ("english", "american"):
            target = american
        elif variety.startswith(("british", "canadian")):
            target = out
        else:
            continue
        with open(os.path.join(SCOWL_DIR, name), encoding="utf-8", errors="replace") as f:
            target.update(w for w in (line.strip() for line in f) if PLAIN_WORD.match(w))
    return out - american


def common_words():
    """The lower-case words of wamerican and wamerican-small: what a player may spell."""
    words = set()
    for path in COMMON_LISTS:
        with open(path, encoding="utf-8") as f:
            for line in f:
                w = line.strip()
                if w and w == w.lower() and "'" not in w:
                    words.add(w)
    return words


class Synset:
    __slots__ = ("offset", "pos", "lexfile", "words", "pointers", "gloss")

    def __init__(self, offset, pos, lexfile, words, pointers, gloss):
        self.offset, self.pos, self.lexfile = offset, pos, lexfile
        self.words, self.pointers, self.gloss = words, pointers, gloss


class WordNet:
    def __init__(self, root=WORDNET_DIR):
        self.root = root
        self.synsets = {}  # (pos, offset) -> Synset
        self.index = {}  # (lemma, pos) -> [offset, ...] in WordNet's frequency order
        self.counts = {}  # (pos, offset, lemma) -> tag count
        self.exceptions = {}  # inflected form -> set of base forms
        for pos, name in POS_FILES.items():
            self._read_data(pos, name)
            self._read_index(pos, name)
            self._read_exc(name)
        self._read_sense_index()
        self.usage_names = {}
        for (pos, off), s in self.synsets.items():
            if pos == "n":
                self.usage_names[off] = s.words[0].lower() if s.words else ""

    def _lines(self, name):
        with open(os.path.join(self.root, name), encoding="utf-8", errors="replace") as f:
            for line in f:
                if not line.startswith("  "):
                    yield line.rstrip("\n")

    def _read_data(self, pos, name):
        for line in self._lines("data." + name):
            head, _, gloss = line.partition(" | ")
            f = head.split()
            offset, lexfile, ss_type = f[0], int(f[1]), f[2]
            n = int(f[3], 16)
            words = [f[4 + 2 * i] for i in range(n)]
            i = 4 + 2 * n
            p_cnt = int(f[i])
            pointers = []
            for k in range(p_cnt):
                sym, off, ppos, st = f[i + 1 + 4 * k: i + 5 + 4 * k]
                pointers.append((sym, off, "a" if ppos == "s" else ppos, st))
            ppos = "a" if ss_type == "s" else ss_type
            self.synsets[(ppos, offset)] = Synset(offset, ppos, lexfile, words, pointers, gloss.strip())

    def _read_index(self, pos, name):
        for line in self._lines("index." + name):
            f = line.split()
            lemma, synset_cnt, p_cnt = f[0], int(f[2]), int(f[3])
            offsets = f[6 + p_cnt:6 + p_cnt + synset_cnt]
            self.index[(lemma, pos)] = offsets

    def _read_exc(self, name):
        for line in self._lines(name + ".exc"):
            f = line.split()
            if len(f) >= 2:
                self.exceptions.setdefault(f[0], set()).update(f[1:])

    def _read_sense_index(self):
        for line in self._lines("index.sense"):
            key, offset, _num, cnt = line.split()
            lemma, _, rest = key.partition("%")
            pos = SS_TYPE_POS[rest[0]]
            self.counts[(pos, offset, lemma)] = int(cnt)

    def senses(self, lemma, pos):
        """[(Synset, tag count)] of a lemma in one part of speech, most frequent first."""
        return [(self.synsets[(pos, off)], self.counts.get((pos, off, lemma), 0))
                for off in self.index.get((lemma, pos), [])]

    def tag_count(self, lemma, pos):
        return sum(c for _, c in self.senses(lemma, pos))

    def usage_labels(self, synset):
        return {self.usage_names.get(off, "") for sym, off, ppos, _ in synset.pointers if sym == ";u"}

    def linked_lemmas(self, synset, lemma, symbols=("+", "\\", "<", "=", "^")):
        """Words WordNet ties to this lemma in this synset: derivations, pertainyms, participles,
        and (by default) attributes and see-also links."""
        out = set()
        try:
            my_index = [w.lower() for w in synset.words].index(lemma) + 1
        except ValueError:
            my_index = 0
        for sym, off, ppos, st in synset.pointers:
            if sym not in symbols:
                continue
            src, dst = int(st[:2], 16), int(st[2:], 16)
            target = self.synsets.get((ppos, off))
            if target is None:
                continue
            if src == 0:
                out.update(w.lower() for w in target.words)
            elif src == my_index and dst > 0:
                out.add(target.words[dst - 1].lower())
        return {w for w in out if "_" not in w}
