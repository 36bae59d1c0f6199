#!/usr/bin/env python3
# Runs the content pipeline into a scratch folder and compares it byte for byte with the shipped levels.
import filecmp
import os
import subprocess
import sys
import tempfile

root = sys.argv[1]
# Further arguments go to the builder (--deal PATH: the lm-deal it deals the tiles with).
with tempfile.TemporaryDirectory() as out:
    subprocess.run([sys.executable, os.path.join(root, "tools/content/build_levels.py"), "--out", out] + sys.argv[2:],
                   check=True)
    names = ["level%02d.tsv" % n for n in range(1, 26)]
    _, mismatch, errors = filecmp.cmpfiles(os.path.join(root, "levels"), out, names, shallow=False)
    for name in mismatch + errors:
        print("FAIL levels/%s differs from what the pipeline builds; run tools/content/build_levels.py" % name)
    if mismatch or errors:
        sys.exit(1)
print("pipeline output matches the shipped levels")
