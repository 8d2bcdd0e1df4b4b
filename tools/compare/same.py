#!/usr/bin/env python3
"""Compares two folders that tools/compare/record.sh filled: every picture byte
for byte, and every line the game printed as JSON, leaving out the dump fields
named with --new (fields that a later build adds), at any depth of the
dump (so "faults" leaves out formMaze.faults too).

    tools/compare/same.py BEFORE AFTER [--new settings,scaleInEffect,gains]

Prints what differs and exits 1 when anything does."""
import json
import os
import sys


def drop(value, names):
    """Removes the named keys from every object in value."""
    if isinstance(value, dict):
        for key in names:
            value.pop(key, None)
        for v in value.values():
            drop(v, names)
    elif isinstance(value, list):
        for v in value:
            drop(v, names)


def main():
    args = sys.argv[1:]
    new = set()
    if "--new" in args:
        i = args.index("--new")
        new = set(args[i + 1].split(","))
        del args[i:i + 2]
    before, after = args
    differ = 0
    for root, _, files in os.walk(before):
        for name in sorted(files):
            a = os.path.join(root, name)
            b = os.path.join(after, os.path.relpath(a, before))
            if not os.path.exists(b):
                print("missing:", b)
                differ += 1
                continue
            if name.endswith(".jsonl"):
                with open(a) as fa, open(b) as fb:
                    la, lb = fa.read().splitlines(), fb.read().splitlines()
                if len(la) != len(lb):
                    print("%s: %d lines against %d" % (b, len(la), len(lb)))
                    differ += 1
                    continue
                for n, (x, y) in enumerate(zip(la, lb), 1):
                    try:
                        jx, jy = json.loads(x), json.loads(y)
                    except ValueError:
                        jx, jy = x, y
                    drop(jy, new)
                    if jx != jy:
                        print("%s:%d differs" % (b, n))
                        differ += 1
                        break
            else:
                with open(a, "rb") as fa, open(b, "rb") as fb:
                    if fa.read() != fb.read():
                        print("%s differs" % b)
                        differ += 1
    print("the same" if not differ else "%d files differ" % differ)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
