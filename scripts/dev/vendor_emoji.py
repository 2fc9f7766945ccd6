#!/usr/bin/env python3
"""Vendors the emoji catalogue from the npm package "openmoji" (CC BY-SA 4.0) into src/data/emoji/:
emoji.json (the picker's data file) and emojiSvgs/<code>.svg (one picture per code and skin-tone variant).

  python3 scripts/dev/vendor_emoji.py                  # fetches the pinned version with `npm pack`
  python3 scripts/dev/vendor_emoji.py --package DIR    # uses an unpacked package (the folder with data/ and color/)

emoji.json: one member per Unicode emoji group, in Unicode order; each entry holds "code" (lowercase hex code
points without leading zeros, joined by "-"; keycaps without fe0f), "char" (the same code points, keycaps with
fe0f), "name", "types" (the five skin-tone codes, only where each is the code with one modifier after the first
code point) and "keywords" (not on "Component"). Emoji newer than MAX_VERSION are left out: the colour emoji font
shipped with the program must be able to draw every emoji the picker sends.
"""
import json
import os
import re
import shutil
import sys

import npm_vendor

PACKAGE = "openmoji"
VERSION = "17.0.0"
# Debian 12's Noto Color Emoji (2.042) covers Emoji 15.0.
MAX_VERSION = 15.0

GROUPS = [
    ("smileys-emotion", "Smileys & Emotion"),
    ("people-body", "People & Body"),
    ("component", "Component"),
    ("animals-nature", "Animals & Nature"),
    ("food-drink", "Food & Drink"),
    ("travel-places", "Travel & Places"),
    ("activities", "Activities"),
    ("objects", "Objects"),
    ("symbols", "Symbols"),
    ("flags", "Flags"),
]
TONES = ["1f3fb", "1f3fc", "1f3fd", "1f3fe", "1f3ff"]

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "src", "data", "emoji")


def code_of(hexcode):
    parts = [p.lower().lstrip("0") or "0" for p in hexcode.split("-")]
    # Keycaps: the file name and code leave out the variation selector that the text keeps.
    if len(parts) == 3 and parts[1] == "fe0f" and parts[2] == "20e3":
        parts = [parts[0], parts[2]]
    return "-".join(parts)


def char_of(code):
    points = code.split("-")
    if len(points) == 2 and points[1] == "20e3":
        points.insert(1, "fe0f")
    return "".join(chr(int(p, 16)) for p in points)


def toned(code, tone):
    parts = code.split("-")
    rest = parts[1:]
    if rest and rest[0] == "fe0f":
        rest = rest[1:]
    return "-".join([parts[0], tone] + rest)


def keywords_of(entry):
    words = [entry["annotation"]]
    for field in ("tags", "openmoji_tags"):
        words += [w.strip() for w in entry.get(field, "").split(",")]
    seen, result = set(), []
    for w in words:
        if w and w not in seen:
            seen.add(w)
            result.append(w)
    return result


def minify(svg):
    svg = re.sub(r">\s+<", "><", svg.strip())
    svg = re.sub(r'<g id="[^"]*"/>', "", svg)
    return svg + "\n"


def released(entry):
    version = entry.get("unicode")
    return isinstance(version, (int, float)) and version <= MAX_VERSION


def build(package):
    with open(os.path.join(package, "data", "openmoji.json"), encoding="utf-8") as f:
        data = json.load(f)
    version = json.load(open(os.path.join(package, "package.json"), encoding="utf-8"))["version"]
    # Entries of the Unicode groups carry their place in the Unicode list; the package's extras do not.
    data = sorted((e for e in data if isinstance(e.get("order"), int)), key=lambda e: e["order"])
    known = {code_of(e["hexcode"]): e for e in data if released(e)}

    catalogue, images = {}, {}
    for group, name in GROUPS:
        entries = []
        for e in data:
            if e["group"] != group or e["skintone"] != "" or not released(e):
                continue
            code = code_of(e["hexcode"])
            item = {"code": code, "char": char_of(code), "name": e["annotation"]}
            images[code] = e["hexcode"]
            variants = [toned(code, t) for t in TONES]
            if all(v in known for v in variants):
                item["types"] = variants
                for v in variants:
                    images[v] = known[v]["hexcode"]
            if group != "component":
                item["keywords"] = keywords_of(e)
            entries.append(item)
        catalogue[name] = entries

    codes = [i["code"] for entries in catalogue.values() for i in entries]
    codes += [t for entries in catalogue.values() for i in entries for t in i.get("types", [])]
    if len(codes) != len(set(codes)):
        sys.exit("duplicate codes")

    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "emoji.json"), "w", encoding="utf-8") as f:
        json.dump(catalogue, f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")
    svgs = os.path.join(OUT, "emojiSvgs")
    shutil.rmtree(svgs, ignore_errors=True)
    os.makedirs(svgs)
    for code, hexcode in sorted(images.items()):
        with open(os.path.join(package, "color", "svg", hexcode + ".svg"), encoding="utf-8") as f:
            svg = minify(f.read())
        with open(os.path.join(svgs, code + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg)

    counts = ", ".join(f"{n} {len(e)}" for n, e in catalogue.items())
    print(f"{PACKAGE} {version}: {len(codes)} entries and variants, {len(images)} pictures ({counts})")
    return version


def main():
    npm_vendor.main(__doc__.splitlines()[0], PACKAGE, VERSION, build)


if __name__ == "__main__":
    main()
