#!/usr/bin/python3
"""scripts/check-readme-targets on small fixtures: it passes when the README and the Makefile name the
same targets and fails, naming the target, when either side has one the other lacks.

Usage: test_readme_targets.py SCRIPT
"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

MAKEFILE = """\
.PHONY: all build test \\
        bench clean
all: build
build:
\tcmake --build build
test: build
\tctest
bench: build
\tscripts/run-bench
clean:
\trm -rf build
BUILD ?= build
"""

CASES = [
    # (name, README, passes, a word the complaint must hold)
    ("every target named", "make all, make build, `make test`; `make bench`; make clean", True, ""),
    ("a target missing from the README", "make all, make build, make test, make clean", False, "'bench'"),
    ("a README command the Makefile lacks", "make all build test bench clean; make build; make test; make bench;"
     " make clean; make all; make frobnicate", False, "make frobnicate"),
    ("a variable is no target", "make all make build make test make bench make clean; make BUILD", True, ""),
    ("make in a path is no command", "make all make build make test make bench make clean tools/make bench", True, ""),
]


class CheckReadmeTargetsTest(unittest.TestCase):
    def test_cases(self):
        for name, readme, passes, word in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                readme_path = os.path.join(folder, "README.md")
                makefile_path = os.path.join(folder, "Makefile")
                with open(readme_path, "w", encoding="utf-8") as out:
                    out.write(readme)
                with open(makefile_path, "w", encoding="utf-8") as out:
                    out.write(MAKEFILE)
                run = subprocess.run([SCRIPT, readme_path, makefile_path], capture_output=True, text=True, check=False)
                self.assertEqual(run.returncode == 0, passes, run.stderr)
                self.assertIn(word, run.stderr)


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
