# Runs the reading rules over a list of puzzles and gathers what they find. The word lists and
# WordNet are loaded once, and only when a rule needs them.
"""The reading rules of the content checker, as one pass over (level, puzzle, answer, clue)."""

import functools
import os

import lexicon
import rules
from checks import dialect, difficulty, formulas, panel_curve, roots, scowl_curve, tiles, wordnet
from checks.findings import Finding

# In the order they are reported.
RULES = (["root-give-away", "tiles-alternative", "tiles-related", "british-spelling", "british-word",
          "dictionary-formula", "same-root-answers", "difficulty"]
         + scowl_curve.NAMES + panel_curve.NAMES)


class Resources:
    """The lexical data the rules read, each loaded on first use."""

    def __init__(self, deal_program=None, frequencies=None, panel_dir=None):
        self.deal_program = deal_program
        self.frequencies = frequencies  # a word-count file; None fetches SUBTLEX-US
        self.panel_dir = panel_dir  # the panel's ratings; None reads tools/content/panel/

    @functools.cached_property
    def frequency(self):
        """The frequency module, or None where this tree does not have it yet."""
        try:
            import frequency
        except ImportError:
            return None
        return frequency

    @functools.cached_property
    def ranks(self):
        return self.frequency.load_ranks(self.frequencies)

    @functools.cached_property
    def measures(self):
        """SUBTLEX rank, SCOWL size and WordNet sense counts of an answer."""
        import familiarity
        return familiarity.Measures(self.frequency, self.ranks)

    @functools.cached_property
    def panel(self):
        import panel_data
        return panel_data.load(self.panel_dir or panel_data.FOLDER)

    @functools.cached_property
    def wordnet(self):
        return wordnet.WordNet()

    @functools.cached_property
    def known(self):
        return set(lexicon.scowl_sizes()) | {w for w in self.wordnet.lemma_synsets if w.isalpha()}

    @functools.cached_property
    def roots(self):
        return roots.RootRules(self.wordnet, self.known)

    @functools.cached_property
    def british(self):
        return dialect.british_only()

    @functools.cached_property
    def british_by_length(self):
        out = {}
        for w in self.british:
            out.setdefault(len(w), set()).add(w)
        return out

    @functools.cached_property
    def reviewed(self):
        """{(answer, clue, word)}: the tiles-related findings judged fair by hand."""
        return tiles.read_reviewed()

    @functools.cached_property
    def common(self):
        """Whether a word is a common one, in the SCOWL lists up to tiles.COMMON_SIZE."""
        sizes = lexicon.scowl_sizes()
        return lambda w: sizes.get(w, 100) <= tiles.COMMON_SIZE

    @functools.cached_property
    def typeable(self):
        return tiles.known_words(self.wordnet)


def clue_rules(entries, res):
    """Findings of the rules that read one clue at a time."""
    out = []
    for n, p, answer, clue in entries:
        why = res.roots.give_away(answer, clue)
        if why:
            out.append(Finding("root-give-away", n, p, answer, clue, why))
        for rule, why in dialect.clue_problems(clue, rules.clue_words(clue), res.british):
            out.append(Finding(rule, n, p, answer, clue, why))
        f = formulas.formula(clue)
        if f:
            out.append(Finding("dictionary-formula", n, p, answer, clue, "'%s' is a dictionary formula" % f))
    return out


def tile_rule(entries, res):
    """Findings of the tiles rule, or a reason it could not run."""
    program = res.deal_program
    if not program or not os.access(program, os.X_OK):
        return [], "the tiles rule needs lm-deal (cmake --build build --target lm-deal): %s" % program
    placed = [(n, p, a) for n, p, a, _ in entries if n]
    dealt = tiles.deal(program, placed)
    out = []
    for n, p, answer, clue in entries:
        if (n, p) not in dealt:
            continue
        for _, why in tiles.alternatives(answer, clue, dealt[(n, p)], res.wordnet, res.typeable,
                                         res.british, res.british_by_length,
                                         dialect.british_spelling_of):
            out.append(Finding("tiles-alternative", n, p, answer, clue, why))
        for _, why in tiles.related_alternatives(answer, clue, dealt[(n, p)], res.wordnet, res.typeable,
                                                 res.common, res.reviewed):
            out.append(Finding("tiles-related", n, p, answer, clue, why))
    shipped = {(answer, clue) for _, _, answer, clue in entries}
    for answer, clue, word in sorted(res.reviewed):
        if (answer, clue) not in shipped and any(a == answer for a, _ in shipped):
            out.append(Finding("tiles-related", 0, 0, answer, clue, "%s holds '%s' for a clue no puzzle has"
                               % (os.path.basename(tiles.REVIEWED), word)))
    return out, None


def answer_rule(entries, res):
    """Findings of the same-root rule over every answer of the game."""
    by_key = {(n, p): (answer, clue) for n, p, answer, clue in entries}
    pairs = res.roots.same_root_pairs([((n, p), answer) for n, p, answer, _ in entries])
    out = []
    for first, second, why in pairs:
        answer, clue = by_key[second]
        out.append(Finding("same-root-answers", second[0], second[1], answer, clue,
                           "%s (with %s at %d.%d)" % (why, by_key[first][0], first[0], first[1])))
    return out


def difficulty_rule(entries, res):
    """(findings, figures text or None, note or None)."""
    if res.frequency is None:
        return [], None, "the difficulty rule needs tools/content/frequency.py"
    found, text = difficulty.findings(entries, res.frequency, res.ranks, res.measures, res.panel)
    return found, text, None


def curve_rules(entries, res):
    """(findings, notes) of the SCOWL-size rules and the panel's rules."""
    found = scowl_curve.findings(entries, res.measures.size)
    more, notes = panel_curve.findings(entries, res.panel, res.frequency.spearman)
    return found + more, notes


def run(entries, res, with_tiles=True):
    """(findings, notes, figures): every reading rule over the entries; notes say what could not
    run (rule, text); figures is the per-level difficulty table."""
    findings = clue_rules(entries, res) + answer_rule(entries, res)
    found, figures, note = difficulty_rule(entries, res)
    findings += found
    notes = [("difficulty", note)] if note else []
    if res.frequency is not None:
        found, more = curve_rules(entries, res)
        findings += found
        notes += more
    if with_tiles:
        found, note = tile_rule(entries, res)
        findings += found
        if note:
            notes.append(("tiles-alternative", note))
    order = {r: i for i, r in enumerate(RULES)}
    findings.sort(key=lambda f: (order.get(f.rule, 99), f.level, f.puzzle))
    return findings, notes, figures
