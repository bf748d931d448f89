#!/usr/bin/python3
"""Turns the page's catalogues (Qt Linguist .ts files) into the table that the page loads.

Usage: ts-to-js.py OUTPUT.js CATALOGUE.ts... [--world DESKTOP_CATALOGUE.ts...]
Each catalogue's language is its TS element's language ("en", "en_GB": "en"). Messages without a
finished translation are left out, so that the page shows their source text. The world's and the
scene's texts (their contexts below) are translated once, in the desktop's catalogues: after
--world, only those contexts are taken.
"""
import json
import sys
import xml.etree.ElementTree as ElementTree

# How Qt separates a message's context from its source in a key; the page looks texts up so.
KEY_SEPARATOR = "\u0004"
UNFINISHED = {"unfinished", "vanished", "obsolete"}
WORLD_CONTEXTS = {"State", "World"}


def read_catalogue(path, contexts=None):
    root = ElementTree.parse(path).getroot()
    language = (root.get("language") or "").replace("-", "_").split("_")[0].lower()
    if not language:
        sys.exit(f"{path}: the TS element names no language")
    table = {}
    for context in root.iter("context"):
        name = context.findtext("name", "")
        if contexts is not None and name not in contexts:
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in UNFINISHED or not translation.text:
                continue
            table[name + KEY_SEPARATOR + message.findtext("source", "")] = translation.text
    return language, table


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip())
    catalogues = {}
    contexts = None
    for path in sys.argv[2:]:
        if path == "--world":
            contexts = WORLD_CONTEXTS
            continue
        language, table = read_catalogue(path, contexts)
        catalogues.setdefault(language, {}).update(table)
    text = json.dumps(catalogues, ensure_ascii=False, indent=0, sort_keys=True)
    with open(sys.argv[1], "w", encoding="utf-8") as output:
        output.write("// Made from web/translations/*.ts and the desktop's catalogues when the site is built: the page's\n"
                     "// texts by language.\n")
        output.write(f"export const translations = {text};\n")


if __name__ == "__main__":
    main()
