# The answers are American, so the clues are too: no British-only spelling (centre, grey,
# sizeable, colour) and none of a short list of plainly British words.
"""British spellings and vocabulary in clues, and the British spelling of an answer."""

import os
import re

SCOWL_DIR = "/usr/share/dict/scowl"
BRITISH = ("british", "british_z")
SHARED = ("american", "english")

# Words an American reader would not use for the thing; kept short and plain on purpose (words
# with an everyday American sense too, such as "post" or "flat", are left out).
BRITISH_WORDS = {
    "rubbish": "trash", "porridge": "oatmeal", "lorry": "truck", "lorries": "trucks",
    "petrol": "gasoline", "fortnight": "two weeks", "whilst": "while", "amongst": "among",
    "nappy": "diaper", "nappies": "diapers", "dustbin": "trash can", "motorway": "highway",
    "aubergine": "eggplant", "courgette": "zucchini", "postcode": "zip code", "learnt": "learned",
    "spelt": "spelled", "bloke": "guy", "mum": "mom", "queue": "line", "queued": "lined up",
    "queueing": "waiting in line", "queuing": "waiting in line", "pavement": "sidewalk",
    "chemist": "pharmacist (in the shop sense)", "trainers": "sneakers", "jumper": "sweater",
    "biscuit": "cookie", "crisps": "chips", "sweets": "candy", "holidaymaker": "vacationer",
}
BRITISH_PHRASES = {"by post": "by mail", "car park": "parking lot", "sent by post": "mailed",
                   "post office box": "mailbox", "full stop": "period", "fish and chips": None}


def _read_lists(prefixes, max_size=95):
    words = set()
    for name in os.listdir(SCOWL_DIR):
        m = re.match(r"^([a-z_0-9]+)-words\.(\d+)$", name)
        if m and m.group(1) in prefixes and int(m.group(2)) <= max_size:
            with open(os.path.join(SCOWL_DIR, name), encoding="utf-8", errors="replace") as f:
                words.update(w.strip() for w in f)
    return words


def british_only(max_size=95):
    """Spellings the British lists hold and neither the American nor the shared lists do."""
    return _read_lists(BRITISH, max_size) - _read_lists(SHARED)


def clue_problems(clue, words, british):
    """[(rule, why)] for the British spellings and words in one clue."""
    out = []
    for w in words:
        if w in british:
            out.append(("british-spelling", "'%s' is a British spelling" % w))
        elif w in BRITISH_WORDS:
            out.append(("british-word", "'%s' is British (American: %s)" % (w, BRITISH_WORDS[w])))
    padded = " %s " % " ".join(words)
    for phrase, american in sorted(BRITISH_PHRASES.items()):
        if " %s " % phrase in padded and american:
            out.append(("british-word", "'%s' is British (American: %s)" % (phrase, american)))
    return out


# Letters that American and British spelling swap one for one: jeopardize/jeopardise,
# skeptical/sceptical, gray/grey, tire/tyre, analyze/analyse.
SWAPS = {("z", "s"), ("k", "c"), ("a", "e"), ("i", "y")}


def british_spelling_of(answer, word, british):
    """True when word is the British spelling of the American answer: the same length, the word
    British-only and the answer not, and the letters apart only by the usual swaps or "er" for
    "re" (center/centre)."""
    if len(word) != len(answer) or word == answer or word not in british or answer in british:
        return False
    diffs = [i for i, (a, b) in enumerate(zip(answer, word)) if a != b]
    if len(diffs) == 2 and diffs[1] == diffs[0] + 1:
        i = diffs[0]
        if answer[i:i + 2] == "er" and word[i:i + 2] == "re":
            return True
    return all((answer[i], word[i]) in SWAPS for i in diffs)
