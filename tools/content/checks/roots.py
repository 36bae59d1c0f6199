# A clue must not lend the solver the answer's root (distrust: "untrustworthy", pitiless: "pity",
# oatmeal: "oats"), and no two answers of the game should be one root (exert, exertion).
"""The root give-away rule over clues and the same-root rule over answers."""

import re
import unicodedata

import rules
from checks import morph


def plain(text):
    """Letters without accents (façade: facade), so an answer compares with clue words."""
    return "".join(c for c in unicodedata.normalize("NFD", text) if c.isascii())


class RootRules:
    def __init__(self, wordnet, known):
        self.wn = wordnet
        self.roots = morph.Roots(known)

    def linked(self, word, table=None):
        """Lemmas WordNet ties to the word by form, through any of its base forms."""
        table = self.wn.links if table is None else table
        out = set()
        for base in self.wn.base_forms(word):
            out |= table.get(base, set())
        return {w for w in out if re.match(r"^[a-z]+$", w)}

    def derived(self, word):
        return self.linked(word, self.wn.derived)

    def give_away(self, answer, clue):
        """Why the clue lends the answer's root, or None."""
        # The older form rule, without the function words it would trip on (the: theme).
        old = rules.give_away(answer, " ".join(
            w for w in rules.clue_words(clue) if w not in morph.STOPWORDS))
        if old:
            return old
        for part in plain(answer).split(" "):
            part_links = self.linked(part)
            for w in rules.clue_words(clue):
                if w in morph.STOPWORDS:
                    continue
                bases = self.wn.base_forms(w)
                if part in bases:
                    return "'%s' is a form of the answer" % w
                tied = sorted(bases & part_links)
                if tied:
                    return "'%s': WordNet ties '%s' to '%s' (derivation, pertainym or participle)" % (
                        w, tied[0], part)
                root = self.roots.shared(part, w)
                if root:
                    return "'%s' shares the root '%s' with '%s'" % (w, root, part)
        return None

    def same_root_pairs(self, answers):
        """[(earlier, later, why)] for answers of one root; answers are (key, word) in play order
        and the same word twice (the repeated answer) is no pair."""
        index = {}
        for i, (_, word) in enumerate(answers):
            w = plain(word).replace(" ", "")
            keys = set(self.roots.of(w)) | {"~" + x for x in self.derived(w) | {w}}
            for k in keys:
                index.setdefault(k, set()).add(i)
        seen = set()
        out = []
        for k, members in sorted(index.items()):
            if len(members) < 2:
                continue
            for i in sorted(members):
                for j in sorted(members):
                    if j <= i or (i, j) in seen:
                        continue
                    a, b = plain(answers[i][1]).replace(" ", ""), plain(answers[j][1]).replace(" ", "")
                    if a == b:
                        continue
                    why = None
                    if b in self.derived(a) or a in self.derived(b):
                        why = "WordNet ties '%s' and '%s'" % (a, b)
                    else:
                        root = self.roots.shared(a, b, strict=True)
                        if root:
                            why = "'%s' and '%s' share the root '%s'" % (a, b, root)
                    if why:
                        seen.add((i, j))
                        out.append((answers[i][0], answers[j][0], why))
        return out
