#!/usr/bin/python3
"""Turns the page's catalogues (Qt Linguist .ts files) into the table that the page loads.

Usage: ts-to-js.py OUTPUT.js CATALOGUE.ts...
Each catalogue's language is its TS element's language ("en", "en_GB": "en"). Messages without a
finished translation are left out, so that the page shows their source text.
"""
import json
import sys
import xml.etree.ElementTree as ElementTree

# How Qt separates a message's context from its source in a key; the page looks texts up so.
KEY_SEPARATOR = "\u0004"
UNFINISHED = {"unfinished", "vanished", "obsolete"}


def read_catalogue(path):
    root = ElementTree.parse(path).getroot()
    language = (root.get("language") or "").replace("-", "_").split("_")[0].lower()
    if not language:
        sys.exit(f"{path}: the TS element names no language")
    table = {}
    for context in root.iter("context"):
        name = context.findtext("name", "")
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
    for path in sys.argv[2:]:
        language, table = read_catalogue(path)
        catalogues.setdefault(language, {}).update(table)
    text = json.dumps(catalogues, ensure_ascii=False, indent=0, sort_keys=True)
    with open(sys.argv[1], "w", encoding="utf-8") as output:
        output.write("// Made from web/translations/*.ts when the site is built: the page's texts by language.\n")
        output.write(f"window.tarvikTranslations = {text};\n")


if __name__ == "__main__":
    main()
