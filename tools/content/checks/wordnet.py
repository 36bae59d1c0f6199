# What the checker asks of WordNet: which synsets a lemma is in, and which lemmas WordNet ties to it
# by derivation, pertainym or participle. Read straight from the data files, without the sense
# counts, so a run of the checker stays quick.
"""A lean reader of Debian's WordNet 3.0 data files for the content checker."""

import os
import re

WORDNET_DIR = "/usr/share/wordnet"
POS_FILES = {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}
# Lemma-to-lemma links that follow a word's form: derivationally related form, pertainym (or an
# adverb's adjective), participle. Synset links such as attribute (tall: height) are about
# meaning and stay out.
FORM_LINKS = ("+", "\\", "<")
# Synset-to-synset links of meaning the tiles rule follows to other words a clue may fit: the
# broader word (hypernym, instance hypernym), the narrower (hyponym, instance hyponym), and the
# head adjective a satellite is similar to (and back).
UP_LINKS = ("@", "@i")
DOWN_LINKS = ("~", "~i")
SIMILAR_LINKS = ("&",)
MARKER = re.compile(r"\([a-z]+\)$")  # adjective position markers: thirsty(p)


def _lemma(word):
    return MARKER.sub("", word).lower()


class WordNet:
    def __init__(self, root=WORDNET_DIR):
        self.synsets = {}   # (pos, offset) -> (lemmas, gloss)
        self.lemma_synsets = {}  # lemma -> [(pos, offset)]
        self.links = {}     # lemma -> set of lemmas tied to it by form
        self.derived = {}   # lemma -> set of lemmas tied to it as derivationally related forms
        self.exceptions = {}  # irregular form -> base forms
        self.up = {}        # (pos, offset) -> [(pos, offset)] of its broader synsets
        self.down = {}      # (pos, offset) -> [(pos, offset)] of its narrower synsets
        self.similar = {}   # (pos, offset) -> [(pos, offset)] of adjectives similar to it
        pending = []
        for pos, name in POS_FILES.items():
            with open(os.path.join(root, "data." + name), encoding="utf-8", errors="replace") as f:
                for line in f:
                    if line.startswith("  "):
                        continue
                    head, _, gloss = line.partition(" | ")
                    fields = head.split()
                    offset = fields[0]
                    n = int(fields[3], 16)
                    lemmas = [_lemma(fields[4 + 2 * i]) for i in range(n)]
                    self.synsets[(pos, offset)] = (lemmas, gloss.strip())
                    for lemma in lemmas:
                        self.lemma_synsets.setdefault(lemma, []).append((pos, offset))
                    i = 4 + 2 * n
                    for k in range(int(fields[i])):
                        sym, off, ppos, st = fields[i + 1 + 4 * k: i + 5 + 4 * k]
                        target = ("a" if ppos == "s" else ppos, off)
                        for links, table in ((UP_LINKS, self.up), (DOWN_LINKS, self.down),
                                             (SIMILAR_LINKS, self.similar)):
                            if sym in links and st == "0000":
                                table.setdefault((pos, offset), []).append(target)
                        if sym in FORM_LINKS and st != "0000":
                            pending.append((sym, lemmas[int(st[:2], 16) - 1],
                                            "a" if ppos == "s" else ppos, off, int(st[2:], 16)))
            with open(os.path.join(root, name + ".exc"), encoding="utf-8", errors="replace") as f:
                for line in f:
                    parts = line.split()
                    if len(parts) >= 2:
                        self.exceptions.setdefault(parts[0], set()).update(parts[1:])
        for sym, src, ppos, off, dst in pending:
            target = self.synsets.get((ppos, off))
            if target and 0 < dst <= len(target[0]):
                other = target[0][dst - 1]
                if other != src:
                    for table in (self.links, self.derived) if sym == "+" else (self.links,):
                        table.setdefault(src, set()).add(other)
                        table.setdefault(other, set()).add(src)

    def has(self, lemma):
        return lemma in self.lemma_synsets

    def pos_of(self, lemma):
        return {pos for pos, _ in self.lemma_synsets.get(lemma, [])}

    def synonyms(self, lemma, pos=None):
        """Lemmas sharing a synset with this one, in one part of speech or in any."""
        out = set()
        for p, off in self.lemma_synsets.get(lemma, []):
            if pos is None or p == pos:
                out.update(self.synsets[(p, off)][0])
        out.discard(lemma)
        return out

    def senses(self, lemma, pos=None):
        """The (pos, offset) synsets that hold the lemma, in one part of speech or in any."""
        return [s for s in self.lemma_synsets.get(lemma, []) if pos is None or s[0] == pos]

    def lemmas(self, synset):
        return self.synsets[synset][0]

    def broader(self, synset):
        return self.up.get(synset, [])

    def narrower(self, synset):
        return self.down.get(synset, [])

    def similar_to(self, synset):
        return self.similar.get(synset, [])

    def glosses(self, lemma, pos):
        return [self.synsets[(p, off)] for p, off in self.lemma_synsets.get(lemma, []) if p == pos]

    def base_forms(self, word):
        """The word and the lemmas it may be an inflection of (cured: cure; oats: oat; went: go)."""
        out = {word}
        out.update(self.exceptions.get(word, ()))
        for suf, rep in (("s", ""), ("es", ""), ("ies", "y"), ("ed", ""), ("ed", "e"), ("ied", "y"),
                         ("ing", ""), ("ing", "e"), ("er", ""), ("er", "e"), ("est", ""), ("est", "e"),
                         ("ier", "y"), ("iest", "y")):
            if word.endswith(suf) and len(word) > len(suf) + 1:
                base = word[:-len(suf)] + rep
                if self.has(base):
                    out.add(base)
                if suf in ("ed", "ing", "er", "est") and len(base) >= 3 and base[-1] == base[-2]:
                    if self.has(base[:-1]):
                        out.add(base[:-1])  # running: run
        return {w for w in out if w == word or self.has(w)}
