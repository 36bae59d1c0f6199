# Dictionary boilerplate a crossword clue does without: "of or relating to", "the act of",
# "capable of being", "in a ... manner" and their kin read like a gloss, not a clue.
"""The dictionary-formula rule."""

import re

FORMULAS = [
    r"of or (?:relating|pertaining|belonging) to", r"relating to", r"pertaining to",
    r"the act of", r"an act of", r"the act or process of", r"the process of", r"the action of",
    r"having or (?:showing|displaying|exhibiting|indicating)", r"showing or having",
    r"(?:a|any) person who", r"(?:a|any) person (?:that|whose)", r"someone who",
    r"(?:in)?capable of being", r"able to be", r"the (?:state|condition|quality|property|fact) of",
    r"(?:a|the) (?:state|condition|quality) of being", r"the quality or state of",
    r"the trait of", r"the ability to", r"characterized by", r"marked by",
    r"in an? (?:[a-z]+ ){1,3}manner", r"in an? manner", r"cause to be(?:come)?", r"make or become",
    r"become or make", r"an instance of", r"the practice of", r"(?:a|the) person who",
]
PATTERN = re.compile(r"\b(?:%s)\b" % "|".join(FORMULAS))


def formula(clue):
    """The dictionary formula the clue holds, or None."""
    m = PATTERN.search(clue)
    return m.group(0) if m else None
