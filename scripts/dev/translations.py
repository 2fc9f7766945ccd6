#!/usr/bin/env python3
"""Keeps the translation catalogues (src/data/languages/{en,fr,de}.ts) in step with the sources.

  translations.py check            lists the (context, id) pairs used in src/ that en.ts lacks
  translations.py add < rows.tsv   adds or updates rows: context<TAB>id<TAB>English<TAB>French<TAB>German
                                   (an empty French or German cell leaves that catalogue's text unfinished)

A text with a count has one form per plural form of the language, separated by "||" in its cell, singular
first ("one day||%1 days"); it is stored as numerus="yes" with one <numerusform> per form, and the
catalogue's language picks the form (English and German: 1 is singular; French: 0 and 1 are).

Ids are looked up where the sources name them: qsTr("id") in a view or script (context: the file's base name),
QCoreApplication::translate("Context", "id") and QT_TRANSLATE_NOOP("Context", "id") in C++.
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parents[2]
FOLDER = ROOT / "src" / "data" / "languages"
LANGUAGES = {"en": "en_US", "fr": "fr_FR", "de": "de_DE"}

QML_ID = re.compile(r'qsTr\(\s*"([^"\\]+)"')
CPP_ID = re.compile(r'(?:translate|QT_TRANSLATE_NOOP)\(\s*"([^"\\]+)"\s*,\s*"([^"\\]+)"')


def used_ids():
    found = set()
    for path in (ROOT / "src").rglob("*"):
        if path.suffix in (".qml", ".js"):
            found.update((path.stem, i) for i in QML_ID.findall(path.read_text(encoding="utf-8")))
        elif path.suffix in (".cpp", ".hpp"):
            found.update(CPP_ID.findall(path.read_text(encoding="utf-8")))
    return found


def load(language):
    path = FOLDER / f"{language}.ts"
    if path.exists():
        return ET.parse(path).getroot()
    return ET.Element("TS", version="2.1", language=LANGUAGES[language])


def save(language, root):
    contexts = sorted(root.findall("context"), key=lambda c: c.findtext("name"))
    for context in contexts:
        root.remove(context)
        messages = sorted(context.findall("message"), key=lambda m: m.findtext("source"))
        for message in messages:
            context.remove(message)
            context.append(message)
        root.append(context)
    ET.indent(root, space="    ")
    text = ET.tostring(root, encoding="unicode")
    (FOLDER / f"{language}.ts").write_text(
        '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n' + text + "\n", encoding="utf-8")


def entries(root):
    return {(c.findtext("name"), m.findtext("source")) for c in root.findall("context") for m in c.findall("message")}


PLURAL_SEPARATOR = "||"


def set_text(root, context_name, source, text, plural=False):
    context = next((c for c in root.findall("context") if c.findtext("name") == context_name), None)
    if context is None:
        context = ET.SubElement(root, "context")
        ET.SubElement(context, "name").text = context_name
    message = next((m for m in context.findall("message") if m.findtext("source") == source), None)
    if message is None:
        message = ET.SubElement(context, "message")
        ET.SubElement(message, "source").text = source
        ET.SubElement(message, "translation")
    translation = message.find("translation")
    # A message is plural or not as a whole: what it held before is replaced.
    for form in translation.findall("numerusform"):
        translation.remove(form)
    translation.text = None
    if plural:
        message.set("numerus", "yes")
        forms = text.split(PLURAL_SEPARATOR) if text else [""]
        for form in forms:
            ET.SubElement(translation, "numerusform").text = form or None
    else:
        message.attrib.pop("numerus", None)
        translation.text = text or None
    if text:
        translation.attrib.pop("type", None)
    else:
        translation.set("type", "unfinished")


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else "check"
    if command == "check":
        missing = sorted(used_ids() - entries(load("en")))
        for context, source in missing:
            print(f"{context}\t{source}")
        return 1 if missing else 0
    if command == "add":
        roots = {language: load(language) for language in LANGUAGES}
        for line in sys.stdin:
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.rstrip("\n").split("\t")
            if len(cells) != 5:
                sys.exit(f"need 5 tab-separated cells: {line!r}")
            context, source, en, fr, de = cells
            plural = any(PLURAL_SEPARATOR in text for text in (en, fr, de))
            if plural and any(text and PLURAL_SEPARATOR not in text for text in (en, fr, de)):
                sys.exit(f"every language needs its plural forms: {line!r}")
            for language, text in zip(LANGUAGES, (en, fr, de)):
                set_text(roots[language], context, source, text, plural)
        for language, root in roots.items():
            save(language, root)
        return 0
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
