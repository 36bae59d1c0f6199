# The difficulty figures per level, as the level builder and the checker both print them.
"""Per level: how well known its answers are in speech (SUBTLEX-US rank) and in writing (SCOWL
size, WordNet senses), how much the tiles hide (length and filler tiles), and what the blind panel
made of it (mean familiarity, mean puzzle difficulty) where its ratings reach."""

import frequency

TILES = 12
# The SCOWL sizes the figures count answers beyond: beyond 20 no longer everyday, beyond 35 no
# longer common, beyond 60 rare.
BEYOND = (20, 35, 60)
TOP_RANK = 5000


def _mean(values):
    return sum(values) / len(values) if values else None


def level_rows(levels, measures, panel=None):
    """levels: one list of (answer, clue) per level, level 1 first. panel: None or an object with
    familiarity(answer) and difficulty(answer, clue), each a mean rating or None."""
    rows = []
    for k, puzzles in enumerate(levels, 1):
        answers = [a for a, _ in puzzles]
        sizes = [measures.size(a) for a in answers]
        ranks = [measures.rank(a) for a in answers]
        row = {
            "level": k,
            "scowl_median": frequency.median(sizes) if sizes else 0,
            "rank_median": frequency.median(ranks) if ranks else 0,
            "top_share": sum(1 for r in ranks if r <= TOP_RANK) / len(ranks) if ranks else 0.0,
            "mean_length": _mean([len(a) for a in answers]) or 0.0,
            "mean_fillers": _mean([TILES - len(a) for a in answers]) or 0.0,
            "senses_median": frequency.median([measures.senses(a) for a in answers]) if answers else 0,
            "tags_median": frequency.median([measures.tags(a) for a in answers]) if answers else 0,
            "familiarity": None,
            "difficulty": None,
            "rated_words": 0,
            "rated_puzzles": 0,
        }
        for limit in BEYOND:
            row["beyond_%d" % limit] = sum(1 for s in sizes if s > limit)
        if panel is not None:
            fam = [m for m in (panel.familiarity(a) for a in answers) if m is not None]
            hard = [m for m in (panel.difficulty(a, c) for a, c in puzzles) if m is not None]
            row.update(familiarity=_mean(fam), difficulty=_mean(hard),
                       rated_words=len(fam), rated_puzzles=len(hard))
        rows.append(row)
    return rows


def correlation(rows, field):
    """Spearman's rho of level number and one figure, over the levels that have it; None when
    fewer than three levels do."""
    have = [r for r in rows if r[field] is not None]
    if len(have) < 3:
        return None
    return frequency.spearman([r["level"] for r in have], [r[field] for r in have])


def _cell(value, fmt):
    return "-" if value is None else fmt % value


def format_rows(rows):
    panel = any(r["rated_words"] or r["rated_puzzles"] for r in rows)
    head = ("level  median rank  within top %d  median scowl  >20  >35  >60  mean length  "
            "mean fillers  senses  tags" % TOP_RANK)
    if panel:
        head += "  familiarity (n)  difficulty (n)"
    lines = [head]
    for r in rows:
        line = "%5d  %11g  %14.0f%%  %12g  %3d  %3d  %3d  %11.2f  %12.2f  %6g  %4g" % (
            r["level"], r["rank_median"], 100 * r["top_share"], r["scowl_median"], r["beyond_20"],
            r["beyond_35"], r["beyond_60"], r["mean_length"], r["mean_fillers"], r["senses_median"],
            r["tags_median"])
        if panel:
            line += "  %11s (%2d)  %10s (%2d)" % (
                _cell(r["familiarity"], "%.2f"), r["rated_words"],
                _cell(r["difficulty"], "%.2f"), r["rated_puzzles"])
        lines.append(line)
    for field, name in (("rank_median", "median rank"), ("scowl_median", "median SCOWL size"),
                        ("familiarity", "mean familiarity"), ("difficulty", "mean puzzle difficulty")):
        rho = correlation(rows, field)
        if rho is not None:
            lines.append("rank correlation of level and %s: %.3f" % (name, rho))
    return "\n".join(lines)
