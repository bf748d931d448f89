#!/usr/bin/python3
"""Writes the site's service worker: the template with the list of the site's files and a version
made from their contents, so that a new build replaces the cache of the one before.

Usage: make-service-worker.py SITE TEMPLATE OUTPUT
"""
import hashlib
import json
import os
import sys

# Written for the build, never served.
LEFT_OUT = {"service-worker.js"}


def site_files(site):
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path not in LEFT_OUT:
                files.append(path)
    return sorted(files)


def main(site, template, output):
    files = site_files(site)
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode() + b"\0")
        with open(os.path.join(site, path), "rb") as file:
            digest.update(file.read())
    with open(template, encoding="utf-8") as file:
        text = file.read()
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    with open(output, "w", encoding="utf-8") as file:
        file.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
