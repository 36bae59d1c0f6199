# How well players know a word: its rank in the SUBTLEX-US word counts (American film subtitles).
"""Loads the SUBTLEX-US counts, fetched at build time by fetch_frequencies.sh, and ranks words by count.

Rank 1 is the most frequent word; a word the list lacks ranks after every listed one."""

import json
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
FETCH = os.path.join(HERE, "fetch_frequencies.sh")


def counts_path():
    """The word-count file, fetched first when it is not there yet."""
    out = subprocess.run([FETCH], check=True, capture_output=True, text=True)
    path = out.stdout.strip().splitlines()[-1]
    if not os.path.isfile(path):
        raise SystemExit("no SUBTLEX word counts at %s" % path)
    return path


def load_counts(path=None):
    """Maps each lower-case word to its count; case variants of one word are added together."""
    with open(path or counts_path(), encoding="utf-8") as f:
        rows = json.load(f)
    counts = {}
    for row in rows:
        word = row["word"].lower()
        counts[word] = counts.get(word, 0) + int(row["count"])
    return counts


class Ranks:
    """Frequency ranks of every listed word, most frequent first, ties broken by the word."""

    def __init__(self, counts):
        self.counts = counts
        order = sorted(counts, key=lambda w: (-counts[w], w))
        self.rank = {w: i + 1 for i, w in enumerate(order)}
        self.unlisted = len(order) + 1

    def of(self, word):
        return self.rank.get(word, self.unlisted)

    def count(self, word):
        return self.counts.get(word, 0)


def load_ranks(path=None):
    return Ranks(load_counts(path))


def median(values):
    v = sorted(values)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def spearman(xs, ys):
    """Spearman's rank correlation, ties given their mean rank."""
    def ranked(vals):
        order = sorted(range(len(vals)), key=lambda i: vals[i])
        r = [0.0] * len(vals)
        i = 0
        while i < len(order):
            j = i
            while j + 1 < len(order) and vals[order[j + 1]] == vals[order[i]]:
                j += 1
            for k in range(i, j + 1):
                r[order[k]] = (i + j) / 2 + 1
            i = j + 1
        return r
    rx, ry = ranked(xs), ranked(ys)
    mx, my = sum(rx) / len(rx), sum(ry) / len(ry)
    cov = sum((a - mx) * (b - my) for a, b in zip(rx, ry))
    vx = sum((a - mx) ** 2 for a in rx) ** 0.5
    vy = sum((b - my) ** 2 for b in ry) ** 0.5
    return cov / (vx * vy) if vx and vy else 0.0


def level_figures(levels, ranks, top=5000):
    """Per level (a list of answers each): median rank, share within the top ranks, mean length;
    and the rank correlation between level number and median rank."""
    rows = []
    for k, answers in enumerate(levels, 1):
        r = [ranks.of(a) for a in answers]
        rows.append({
            "level": k,
            "median": median(r),
            "top_share": sum(1 for x in r if x <= top) / len(r) if r else 0.0,
            "mean_length": sum(len(a) for a in answers) / len(answers) if answers else 0.0,
            "best": min(r) if r else 0,
        })
    rho = spearman([row["level"] for row in rows], [row["median"] for row in rows])
    return rows, rho


def format_figures(rows, rho, top=5000):
    lines = ["level  median rank  within top %d  mean length  most frequent" % top]
    for row in rows:
        lines.append("%5d  %11g  %14.0f%%  %11.2f  %13d" % (
            row["level"], row["median"], 100 * row["top_share"], row["mean_length"], row["best"]))
    lines.append("rank correlation of level and median rank: %.3f" % rho)
    return "\n".join(lines)


def answer_rank(ranks, answer):
    """An answer's rank: accents dropped (cliché counts as cliche); a two-word answer ranks as
    its rarer word."""
    plain = answer.replace("é", "e").replace("ç", "c")
    return max(ranks.of(w) for w in plain.split(" "))
