# One thing a rule found in one puzzle, and the plain-text and Markdown forms the checker prints.
"""Finding records and their rendering."""

import collections

Finding = collections.namedtuple("Finding", "rule level puzzle answer clue why")


def where(f):
    return "%d.%d" % (f.level, f.puzzle) if f.level else "-"


def line(f):
    return "[%s] %s %s: clue '%s': %s" % (f.rule, where(f), f.answer, f.clue, f.why)


def _cell(text):
    return str(text).replace("|", "\\|").replace("\n", " ")


def markdown(findings, source, rules, figures=None):
    """A Markdown page of the findings, rule by rule, for the people who mend the clues."""
    by_rule = collections.OrderedDict((r, []) for r in rules)
    for f in findings:
        by_rule.setdefault(f.rule, []).append(f)
    out = ["# Content checker findings", "", "Source: `%s`" % source, "",
           "| rule | findings |", "|---|---|"]
    out += ["| %s | %d |" % (r, len(v)) for r, v in by_rule.items()]
    for rule, items in by_rule.items():
        out += ["", "## %s (%d)" % (rule, len(items)), ""]
        if not items:
            out.append("none")
            continue
        out += ["| level.puzzle | answer | clue | why |", "|---|---|---|---|"]
        for f in sorted(items, key=lambda f: (f.level, f.puzzle, f.answer)):
            out.append("| %s | %s | %s | %s |" % (where(f), _cell(f.answer), _cell(f.clue), _cell(f.why)))
    if figures:
        out += ["", "## difficulty figures", "", "```", figures, "```"]
    return "\n".join(out) + "\n"
