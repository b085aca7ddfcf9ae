#!/usr/bin/env python3
"""A git merge driver for the language files.

usage (as git runs it): tools/merge_texts.py BASE OURS THEIRS

Each language file is one JSON object of text keys (with the sub-objects
"items", "hints" and "tapWords"). Two branches that add different keys merge
without a conflict: every key either side added or changed is kept. Where
both sides changed one key differently, ours is kept and the key is named on
standard error. The result is written to OURS in the form tools/add_texts.py
writes.

Set up once per clone:
    git config merge.texts.driver "python3 tools/merge_texts.py %O %A %B"
"""
import json
import sys


def merge(base, ours, theirs, path, clashes):
    if not all(isinstance(v, dict) for v in (ours, theirs)):
        if ours == theirs or theirs == base:
            return ours
        if ours == base:
            return theirs
        clashes.append(path)
        return ours
    base = base if isinstance(base, dict) else {}
    out = {}
    for key in set(ours) | set(theirs) | set(base):
        b, o, t = base.get(key), ours.get(key), theirs.get(key)
        if key not in ours and key not in theirs:
            continue
        if key not in theirs:
            if key in base and o == b:
                continue  # removed on their side
            out[key] = o
        elif key not in ours:
            if key in base and t == b:
                continue  # removed on our side
            out[key] = t
        else:
            out[key] = merge(b, o, t, path + [key], clashes)
    return out


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    base, ours, theirs = (load(p) for p in sys.argv[1:4])
    clashes = []
    result = merge(base, ours, theirs, [], clashes)
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        json.dump(result, f, ensure_ascii=False, indent=2, sort_keys=True)
        f.write("\n")
    for c in clashes:
        print("texts changed on both sides, ours kept:", "/".join(c), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
