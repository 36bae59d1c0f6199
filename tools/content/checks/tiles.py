# The game takes only the answer, so no other word that fits the clue may be spelled from the
# puzzle's twelve tiles: a synonym of the answer (jiggle for wiggle) or its British spelling
# (sceptical for skeptical) would be marked wrong although a solver is right; so would an accented
# answer typed the everyday way (facade for façade) where a plain letter lies beside the accented one.
"""The tiles as the game deals them, and the other fitting words they spell."""

import collections
import os
import unicodedata
import re
import subprocess

import rules
from checks import related

SCOWL_DIR = "/usr/share/dict/scowl"
# The tiles-related findings judged fair by hand, each with why the clue still points to its answer.
REVIEWED = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tiles_reviewed.txt")
WORD_LISTS = ["/usr/share/dict/american-english", "/usr/share/dict/american-english-small"]
NOUN_STARTS = {"a", "an", "the", "one", "someone", "something", "any", "person", "people", "place",
               "thing", "things", "kind", "type", "piece", "part", "group", "act", "state", "quality",
               "feeling", "sense", "amount", "number", "period", "time", "member", "device", "tool"}
ADJ_STARTS = {"having", "being", "not", "very", "full", "showing", "causing", "able", "unable",
              "likely", "lacking", "without", "of", "marked", "characterized", "inclined", "given",
              "relating", "free", "worthy", "fit", "easily", "hard", "highly", "more", "most", "less",
              "too", "so", "rather", "quite", "deeply", "eager", "fond", "afraid", "ready", "sure"}
ADV_STARTS = {"in", "with", "at", "by", "for", "on", "without"}
# A related word a solver reaches for first is a common one: SCOWL size 35 or below.
COMMON_SIZE = 35


def deal(deal_program, puzzles):
    """{(level, puzzle): [12 tile letters]} from the game's own dealing (lm-deal)."""
    text = "".join("%d\t%d\t%s\n" % (n, p, a) for n, p, a in puzzles)
    res = subprocess.run([deal_program], input=text.encode("utf-8"), capture_output=True, check=True)
    out = {}
    for line in res.stdout.decode("utf-8").split("\n"):
        if line:
            f = line.split("\t")
            out[(int(f[0]), int(f[1]))] = f[2:]
    return out


def without_accents(word):
    return "".join(c for c in unicodedata.normalize("NFD", word) if not unicodedata.combining(c))


def spellable(word, tiles):
    need = collections.Counter(word)
    have = collections.Counter(tiles)
    return all(have[c] >= k for c, k in need.items())


def known_words(wordnet):
    """What a player may type: wamerican, every SCOWL word list (British ones too) and WordNet's
    one-word lemmas."""
    words = set()
    for path in WORD_LISTS:
        with open(path, encoding="utf-8", errors="replace") as f:
            words.update(w.strip().lower() for w in f)
    for name in os.listdir(SCOWL_DIR):
        if re.match(r"^[a-z_0-9]+-words\.\d+$", name):
            with open(os.path.join(SCOWL_DIR, name), encoding="utf-8", errors="replace") as f:
                words.update(w.strip().lower() for w in f)
    words.update(w for w in wordnet.lemma_synsets if "_" not in w)
    return {w for w in words if re.match(r"^[a-zéç ]+$", w)}


def clue_pos(answer, clue, wordnet):
    """The parts of speech the clue may read as: the ones whose WordNet glosses of the answer share
    the most words with it, else what its first word suggests, else every one the answer has."""
    have = wordnet.pos_of(answer)
    if len(have) <= 1:
        return have
    first = rules.clue_words(clue)[:1]
    if first and first[0] in ("a", "an", "the") and "n" in have:
        return {"n"}  # an article opens a noun clue whatever the glosses say
    words = set(rules.clue_words(clue))
    best, best_score = set(), 0
    for pos in sorted(have):
        score = 0
        for lemmas, gloss in wordnet.glosses(answer, pos):
            g = set(rules.clue_words(gloss.lower())) | set(lemmas)
            score = max(score, len({w for w in words & g if len(w) > 3}))
        if score > best_score:
            best, best_score = {pos}, score
        elif score == best_score and score:
            best.add(pos)
    if best and best_score >= 2:
        return best
    guess = set()
    if first and first[0] in NOUN_STARTS:
        guess = {"n"}
    elif first and first[0] in ADJ_STARTS:
        guess = {"a", "r"} if first[0] in ADV_STARTS else {"a"}
    elif first and first[0] in ADV_STARTS or (first and first[0].endswith("ly")):
        guess = {"r"}
    return (guess & have) or best or have


def read_reviewed(path=None):
    """{(answer, clue, word)} of the reviewed file: 'answer TAB clue TAB word TAB why' lines."""
    out = set()
    with open(path or REVIEWED, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 3 and not line.startswith("#"):
                out.add(tuple(fields[:3]))
    return out


def related_alternatives(answer, clue, tiles, wordnet, words, common, reviewed=frozenset()):
    """[(word, why)]: other words of any length on the tiles, near the answer in meaning, that the
    clue calls up too (checks/related.py), and synonyms of another length than the answer's. A
    word the clue holds, or one outside the common lists (common(word) false), is left out: no
    solver reaches for either; so is one judged fair by hand for this clue (reviewed)."""
    clue_words = set(rules.clue_words(clue))
    found = {}
    for p in sorted(related.best_pos(answer, clue, clue_pos(answer, clue, wordnet), wordnet)):
        for sense in related.clue_senses(answer, clue, p, wordnet):
            for s in wordnet.lemmas(sense):
                if len(s) != len(answer):
                    found.setdefault(s, "a WordNet synonym (%s) of another length" % p)
        for w, why in sorted(related.related(answer, clue, p, wordnet).items()):
            found.setdefault(w, why)
    out = []
    for w, why in sorted(found.items()):
        if (len(w) < 3 or w == answer or "_" in w or w in clue_words or w not in words
                or not common(w) or not spellable(w, tiles) or (answer, clue, w) in reviewed):
            continue
        out.append((w, "the tiles also spell '%s', %s" % (w, why)))
    return out


def alternatives(answer, clue, tiles, wordnet, words, british, british_by_length, british_spelling_of):
    """[(word, why)]: other words of the answer's length on the tiles that fit the clue."""
    out = []
    pos = clue_pos(answer, clue, wordnet)
    seen = set()
    for p in sorted(pos):
        for s in sorted(wordnet.synonyms(answer, p)):
            s = s.replace("_", " ")
            if (s in seen or len(s) != len(answer) or s == answer or s not in words
                    or not spellable(s, tiles)):
                continue
            seen.add(s)
            out.append((s, "the tiles also spell '%s', a WordNet synonym (%s)" % (s, p)))
    plain = without_accents(answer)
    if plain != answer and spellable(plain, tiles):
        seen.add(plain)
        out.append((plain, "the tiles also spell '%s', its spelling without the accent" % plain))
    for s in sorted(w for w in british_by_length.get(len(answer), ()) if w not in seen):
        if british_spelling_of(answer, s, british) and spellable(s, tiles):
            out.append((s, "the tiles also spell '%s', its British spelling" % s))
    return out
