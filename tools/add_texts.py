#!/usr/bin/env python3
"""Merges new texts into the language files.

usage: tools/add_texts.py FRAGMENT_DIR

FRAGMENT_DIR holds <languageId>.json files, each a JSON object of text key to
text, optionally with "items" and "hints" sub-objects. Their entries are added
to (or replace those in) data/languages/<languageId>.json. The files are
locked while they are rewritten, so several people can merge at once.
"""
import fcntl
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LANG_DIR = os.path.join(ROOT, "data", "languages")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    frag_dir = sys.argv[1]
    with open(os.path.join(LANG_DIR, ".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        for name in sorted(os.listdir(frag_dir)):
            if not name.endswith(".json"):
                continue
            target = os.path.join(LANG_DIR, name)
            if not os.path.exists(target):
                print("no language file for", name)
                return 1
            with open(os.path.join(frag_dir, name), encoding="utf-8") as f:
                fragment = json.load(f)
            with open(target, encoding="utf-8") as f:
                data = json.load(f)
            for key, value in fragment.items():
                if key in ("items", "hints", "tapWords") and isinstance(value, dict):
                    data.setdefault(key, {}).update(value)
                else:
                    data[key] = value
            tmp = target + ".tmp"
            with open(tmp, "w", encoding="utf-8") as f:
                json.dump(data, f, ensure_ascii=False, indent=2, sort_keys=True)
                f.write("\n")
            os.replace(tmp, target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
