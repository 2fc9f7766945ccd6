#!/usr/bin/env python3
"""Vendors the icons listed in src/data/icons.csv from the npm package "@phosphor-icons/core" (MIT).

  python3 scripts/dev/vendor_icons.py                  # fetches the pinned version with `npm pack`
  python3 scripts/dev/vendor_icons.py --package DIR    # uses an unpacked package (the folder with assets/)

To add an icon: add a row "destination,weight/name,fill" to src/data/icons.csv (weights: regular, bold, light,
thin, fill, duotone; names as in the package's assets/regular/ folder), run this script and commit the new file.
An empty fill keeps the package's currentColor, which the views colourise; a colour fixes the picture's colour.
Every listed file is rewritten; files that are not listed (the drawings of our own) are left alone.
"""
import csv
import json
import os
import sys

import npm_vendor

PACKAGE = "@phosphor-icons/core"
VERSION = "2.1.1"

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "src", "data")
TABLE = os.path.join(DATA, "icons.csv")


def rows():
    with open(TABLE, encoding="utf-8") as f:
        for row in csv.reader(line for line in f if line.strip() and not line.startswith("#")):
            destination, source, fill = (row + [""])[:3]
            yield destination.strip(), source.strip(), fill.strip()


def source_file(package, source):
    weight, name = source.split("/")
    suffix = "" if weight == "regular" else "-" + weight
    return os.path.join(package, "assets", weight, f"{name}{suffix}.svg")


def build(package):
    version = json.load(open(os.path.join(package, "package.json"), encoding="utf-8"))["version"]
    missing = []
    count = 0
    for destination, source, fill in rows():
        path = source_file(package, source)
        if not os.path.exists(path):
            missing.append(f"{destination}: {source}")
            continue
        with open(path, encoding="utf-8") as f:
            svg = f.read().strip()
        if 'fill="currentColor"' not in svg:
            sys.exit(f"{path}: no currentColor fill")
        if fill:
            svg = svg.replace('fill="currentColor"', f'fill="{fill}"', 1)
        target = os.path.join(DATA, destination)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(svg + "\n")
        count += 1
    if missing:
        sys.exit("not in the package:\n  " + "\n  ".join(missing))
    print(f"{PACKAGE} {version}: {count} icons")


def main():
    npm_vendor.main(__doc__.splitlines()[0], PACKAGE, VERSION, build)


if __name__ == "__main__":
    main()
