#!/usr/bin/python3
"""tarvik-strategy.exe under Wine, beside the Linux build's tarvik-strategy: the same table, the same
figures and the same pictures outside the texts, and file faults told in one line with status 1.

Usage: test_tools.py --exe tarvik-strategy.exe --probe wine_probe.exe --bin build/bin --work DIR
       [unittest options]
--bin holds the Linux build's tarvik-strategy and scene_text_cells. The test makes its own prefix
under DIR and its own X server, and stops both (the X server by its PID) when it is done.
"""
import argparse
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

import numpy

EXE = PROBE = BIN = WORK = None
HERE = os.path.dirname(os.path.abspath(__file__))
SOLUTION = os.path.normpath(os.path.join(HERE, "..", "..", "data", "solution.txt"))
ENGLISH, CHINESE = "en_US.UTF-8", "zh_CN.UTF-8"


def windows_path(path):
    """A Linux path as Wine's programs see it, on drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def pixels(path):
    """An image's pixels as rows of RGB, by ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True)
    width, height = map(int, size.stdout.split())
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return numpy.frombuffer(raw, dtype=numpy.uint8).reshape(height, width, 3)


class Wine:
    """One fresh prefix and one X server for the whole class."""

    def __init__(self, prefix):
        subprocess.run([os.path.join(HERE, "wine-prefix"), prefix], check=True)
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                     pass_fds=(write,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as display:
            number = display.readline().strip()
        if not number:
            self.xvfb.kill()
            self.xvfb.wait()
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", DISPLAY=":" + number,
                        WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml=")
        # One wineserver for the whole class, kept until stop(): one that ends a few seconds after
        # each program would now and then be leaving just as the next program connects to it.
        subprocess.run(["wineserver", "-p"], env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)

    def run(self, *arguments, language=ENGLISH, cwd=None):
        """Status, standard output (bytes) and standard error (text) of one program. Output goes
        through files, not pipes: a wineserver that a first start leaves running would hold a pipe."""
        env = dict(self.env, LANG=language, LC_ALL=language)
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            status = subprocess.run(["wine", *map(str, arguments)], env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                                    stdout=out, stderr=err).returncode
            out.seek(0)
            err.seek(0)
            return status, out.read(), err.read().decode("utf-8", "replace")

    def tool(self, *arguments, language=ENGLISH, cwd=None):
        return self.run(EXE, *arguments, language=language, cwd=cwd)

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.xvfb.kill()
        self.xvfb.wait()


def linux_tool(*arguments):
    result = subprocess.run([os.path.join(BIN, "tarvik-strategy"), *map(str, arguments)], capture_output=True)
    return result.returncode, result.stdout, result.stderr.decode("utf-8", "replace")


class StrategyToolTest(unittest.TestCase):
    wine = None

    @classmethod
    def setUpClass(cls):
        cls.wine = Wine(os.path.join(WORK, "prefix"))

    @classmethod
    def tearDownClass(cls):
        cls.wine.stop()
        shutil.rmtree(os.path.join(WORK, "prefix"), ignore_errors=True)

    def folder(self):
        path = tempfile.mkdtemp(dir=WORK)
        self.addCleanup(shutil.rmtree, path, True)
        return path

    def test_solve_writes_the_bundled_table(self):
        folder = self.folder()
        output = os.path.join(folder, "solved.txt")
        # An old file there is replaced whole, with nothing left beside it.
        with open(output, "w") as old:
            old.write("old\n" * 100000)
        status, out, err = self.wine.tool("solve", "-o", windows_path(output))
        self.assertEqual(status, 0, err)
        with open(output, "rb") as solved, open(SOLUTION, "rb") as bundled:
            self.assertTrue(solved.read() == bundled.read(), "the solved table differs from data/solution.txt")
        self.assertEqual(os.listdir(folder), ["solved.txt"])
        self.assertIn(b"mean_steps_per_bean: 198.00619628", out)

    def test_figures_and_tables_equal_the_linux_tool_s(self):
        table = windows_path(SOLUTION)
        for arguments in (["evaluate", "{}"], ["evaluate", "{}", "--json"], ["evaluate", "--midpoint", "--positions", "300"],
                          ["simulate", "{}", "--beans", "20000", "--seed", "7"],
                          ["simulate", "{}", "--beans", "10000", "--speed", "3", "--json"],
                          ["export", "{}"], ["export", "{}", "--positions", "40"]):
            with self.subTest(arguments=" ".join(arguments)):
                status, out, err = self.wine.tool(*[table if a == "{}" else a for a in arguments])
                self.assertEqual(status, 0, err)
                linux_status, linux_out, _ = linux_tool(*[SOLUTION if a == "{}" else a for a in arguments])
                self.assertEqual(linux_status, 0)
                # Byte for byte: line feeds alone, as on Linux.
                self.assertTrue(out == linux_out, f"{len(out)} bytes against Linux's {len(linux_out)}")

    def test_render_equals_the_linux_render_outside_the_texts(self):
        folder = self.folder()
        for beans, walker, mode in (((100, 700), 400, "idle"), ((0, 899), 0, "playing"), ((899, 450), 899, "drag-a")):
            with self.subTest(beans=beans, walker=walker, mode=mode):
                arguments = ["render", "--beans", *beans, "--walker", walker, "--mode", mode]
                windows_png = os.path.join(folder, "windows.png")
                status, _, err = self.wine.tool(arguments[0], "--solution", windows_path(SOLUTION), *arguments[1:],
                                                "-o", windows_path(windows_png))
                self.assertEqual(status, 0, err)
                linux_png = os.path.join(folder, "linux.png")
                self.assertEqual(linux_tool(arguments[0], "--solution", SOLUTION, *arguments[1:], "-o", linux_png)[0], 0)
                windows, linux = pixels(windows_png), pixels(linux_png)
                self.assertEqual(windows.shape, linux.shape)
                playing = "1" if mode == "playing" else "0"
                cells = [tuple(map(int, line.split())) for line in subprocess.run(
                    [os.path.join(BIN, "scene_text_cells"), *map(str, beans), str(walker), playing, "1"],
                    check=True, capture_output=True, text=True).stdout.splitlines() if line.strip()]
                status, listing, _ = self.wine.run(PROBE, "cells", *beans, walker, playing)
                self.assertEqual(status, 0)
                windows_cells = [tuple(map(int, line.split())) for line in listing.decode().splitlines() if line.strip()]
                self.assertTrue(windows_cells, "the probe gave no text cells")
                texts = numpy.zeros(linux.shape[:2], dtype=bool)
                for x, y, w, h in cells + windows_cells:
                    texts[max(y, 0):y + h, max(x, 0):x + w] = True
                differ = numpy.any(windows != linux, axis=2) & ~texts
                self.assertEqual(int(differ.sum()), 0, f"pixels differ outside the texts at {numpy.argwhere(differ)[:10]}")
                # The texts are there: GDI drew black glyphs in each of its cells that lies in the picture.
                for x, y, w, h in windows_cells:
                    box = windows[max(y, 0):y + h, max(x, 0):x + w]
                    if box.size:
                        self.assertTrue(numpy.any(numpy.all(box == 0, axis=2)), f"no glyph in the cell {(x, y, w, h)}")

    def test_plot_and_render_to_standard_output(self):
        """PNG bytes through standard output come out whole: no CR is put before a line feed."""
        folder = self.folder()
        status, png, err = self.wine.tool("render", "--beans", 10, 20, "-o", "-")
        self.assertEqual(status, 0, err)
        path = os.path.join(folder, "render.png")
        with open(path, "wb") as file:
            file.write(png)
        self.assertEqual(pixels(path).shape, (200, 1000, 3))
        status, png, err = self.wine.tool("plot", windows_path(SOLUTION), "-o", "-")
        self.assertEqual(status, 0, err)
        with open(path, "wb") as file:
            file.write(png)
        windows = pixels(path)
        linux_path = os.path.join(folder, "linux-plot.png")
        self.assertEqual(linux_tool("plot", SOLUTION, "-o", linux_path)[0], 0)
        linux = pixels(linux_path)
        self.assertEqual(windows.shape, linux.shape)
        # The map and the colour bar (their frames included) are the same pixels; the texts are GDI's.
        side = 700 - 56 - 56
        for left, width in ((70, side), (70 + side + 24, 18)):
            self.assertTrue(numpy.array_equal(windows[56:56 + side, left:left + width], linux[56:56 + side, left:left + width]))

    def test_names_long_and_unicode(self):
        folder = self.folder()
        deep = folder
        while len(windows_path(deep)) < 300:
            deep = os.path.join(deep, "a-folder-with-a-rather-long-name")
        os.makedirs(deep)
        for name in ("x" * 250 + ".txt", "策略表.txt"):
            with self.subTest(name=name[:20]):
                output = os.path.join(deep, name)
                # Wine makes the UTF-16 command line from the Unix locale's character set, which
                # C.UTF-8 gives as UTF-8 wherever Wine runs.
                status, _, err = self.wine.tool("export", windows_path(SOLUTION), "--positions", "30", "-o",
                                                windows_path(output), language="C.UTF-8")
                self.assertEqual(status, 0, err)
                # Written twice: the second replaces the first through a name beside it that must
                # stay within the limit on a name's length.
                status, _, err = self.wine.tool("export", windows_path(SOLUTION), "--positions", "30", "-o",
                                                windows_path(output), language="C.UTF-8")
                self.assertEqual(status, 0, err)
                self.assertEqual(os.listdir(deep), [name])
                with open(output) as exported:
                    self.assertEqual(exported.read(), linux_tool("export", SOLUTION, "--positions", "30")[1].decode())
                os.remove(output)

    def test_file_faults_give_status_1_and_one_line(self):
        folder = self.folder()
        read_only = os.path.join(folder, "read-only.txt")
        with open(read_only, "w") as file:
            file.write("keep me\n")
        os.chmod(read_only, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
        self.addCleanup(os.chmod, read_only, stat.S_IRUSR | stat.S_IWUSR)
        missing = os.path.join(folder, "no-such-folder", "out.txt")
        table = windows_path(SOLUTION)
        cases = (
            (["solve", "-o", windows_path(read_only)], "read-only.txt: the file is read-only"),
            (["export", table, "-o", windows_path(read_only)], "read-only.txt: the file is read-only"),
            (["export", table, "-o", windows_path(missing)], "out.txt: No such file or directory"),
            (["render", "-o", windows_path(missing)], "out.txt: No such file or directory"),
            (["export", table, "-o", windows_path(folder)], ": Is a directory"),
            (["plot", table, "-o", windows_path(folder)], ": Is a directory"),
            (["evaluate", windows_path(os.path.join(folder, "missing.txt"))], "missing.txt: No such file or directory"),
            (["evaluate", windows_path(folder)], ": Is a directory"),
        )
        for arguments, expected in cases:
            with self.subTest(arguments=" ".join(arguments[:1] + arguments[-1:])):
                status, out, err = self.wine.tool(*arguments)
                self.assertEqual(status, 1, err)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertTrue(err.startswith("tarvik-strategy: "), err)
                self.assertIn(expected, err)
                self.assertEqual(out, b"")
        with open(read_only) as file:
            self.assertEqual(file.read(), "keep me\n")
        self.assertEqual(sorted(os.listdir(folder)), ["read-only.txt"])

    def test_messages_in_the_user_s_language(self):
        folder = self.folder()
        short = os.path.join(folder, "short.txt")
        with open(short, "w") as file:
            file.write("1\n01\n")
        for language, expected in ((ENGLISH, "“short.txt” is incomplete"), ("de_DE.UTF-8", "“short.txt” is incomplete"),
                                   (CHINESE, "“short.txt”不完整")):
            with self.subTest(language=language):
                status, _, err = self.wine.tool("evaluate", "short.txt", language=language, cwd=folder)
                self.assertEqual(status, 1, err)
                self.assertIn(expected, err)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--bin", required=True)
    parser.add_argument("--work", required=True)
    options, rest = parser.parse_known_args()
    EXE, PROBE = os.path.abspath(options.exe), os.path.abspath(options.probe)
    BIN, WORK = os.path.abspath(options.bin), os.path.abspath(options.work)
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
