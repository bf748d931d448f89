#!/usr/bin/python3
"""The Windows program end to end under Wine: a silent install into a fresh prefix, then the
installed program as a user meets it, on an X server of the test's own with no window manager and
under metacity, and last the silent uninstall.

Usage: test_wine.py --setup tarvik-setup.exe --probe wine_probe.exe --bin build/bin --work DIR
       [unittest options]
--bin holds the Linux build's tarvik-strategy and scene_text_cells, whose pictures the program's
must match. Everything started here is stopped by its PID; the prefix's wineserver by wineserver -k.
"""
import argparse
import math
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
from xml.etree import ElementTree

SETUP = PROBE = BIN = WORK = None
HERE = os.path.dirname(os.path.abspath(__file__))

CATALOGUE = os.path.join(HERE, "..", "..", "res", "translations", "tarvik_en.ts")
# Wine's user interface language follows LANG; the C locale would be English there.
CHINESE, ENGLISH = "zh_CN.UTF-8", "en_US.UTF-8"


def catalogue_texts(context):
    """The catalogue's texts of a context in order: (Chinese source, English translation)."""
    for element in ElementTree.parse(CATALOGUE).getroot().iter("context"):
        if element.findtext("name") == context:
            return [(m.findtext("source"), m.findtext("translation")) for m in element.iter("message")]
    return []


def help_text(english=False):
    """The help box's text: the text as it has always been, then the keys, in one language."""
    return "\n\n".join(english_text if english else source for source, english_text in catalogue_texts("CTarvikView"))


HELP_TEXT = help_text()
MISSING_TEXT = "找不到“solution.txt”，无法查看最佳策略。\n\n将为您演示默认的吃豆策略。"
# What a screen reader hears of the view at --seed 1 with the installed table.
VIEW_NAME = "豆子、kovra 和红线表示的最佳策略"
SEED1_SENTENCE = "豆子在 41 和 127，kovra 在 10，红线在 119：kovra 朝左边的豆子走；速度 7；已停止"
ROLE_SYSTEM_CLIENT, ROLE_SYSTEM_PUSHBUTTON = 10, 43
STATE_SYSTEM_FOCUSABLE = 0x100000
SETTINGS_KEY = "HKCU\\Software\\应用程序向导生成的本地应用程序\\Tarvik"
UNINSTALL_KEY = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarvik"
INSTALL_DIR = "C:\\Program Files\\Tarvik"
PROGRAM = INSTALL_DIR + "\\tarvik.exe"
OUR_FILES = {"tarvik.exe", "tarvik-strategy.exe", "solution.txt", "readme.txt", "license.txt", "third-party-notices.txt", "uninstall.exe",
             "tarvik.lnk"}
INSTALLED = ["LICENSE.txt", "README.txt", "THIRD-PARTY-NOTICES.txt", "solution.txt", "tarvik-strategy.exe", "tarvik.exe",
             "uninstall.exe"]
ENVIRONMENT_KEY = "HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment"
SHORTCUT = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Tarvik.lnk"
APP_ID = "Tarvik.AppID.NoVersion"
GERMAN = "de_DE.UTF-8"
# The installer's status when it refuses to touch a running Tarvik.
STATUS_IN_USE = 3

FRAME_STYLE = 0x00C78000
WS_VISIBLE, WS_CLIPSIBLINGS, WS_CLIPCHILDREN = 0x10000000, 0x04000000, 0x02000000
WS_EX_CLIENTEDGE = 0x200
RED = (255, 0, 0)
BLACK = (0, 0, 0)


def unescape(text):
    out, index = [], 0
    while index < len(text):
        if text[index] == "\\" and index + 1 < len(text):
            out.append({"n": "\n", "r": "\r", "\\": "\\"}.get(text[index + 1], text[index + 1]))
            index += 2
        else:
            out.append(text[index])
            index += 1
    return "".join(out)


class Pixels:
    """An RGB image as rows of (r, g, b)."""

    def __init__(self, width, height, raw):
        self.width, self.height = width, height
        self.rgb = [tuple(raw[i:i + 3]) for i in range(0, 3 * width * height, 3)]

    @classmethod
    def from_png(cls, path):
        size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True)
        width, height = map(int, size.stdout.split())
        raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
        return cls(width, height, raw)

    def at(self, x, y):
        return self.rgb[y * self.width + x]

    def columns_of(self, colour, rows):
        return sorted({x for y in rows for x in range(self.width) if self.at(x, y) == colour})


def inside(cells, x, y):
    return any(cx <= x < cx + w and cy <= y < cy + h for cx, cy, w, h in cells)


class Display:
    """Xvfb, and with it a session bus and a window manager when one is asked for."""

    def __init__(self, manager=None, screen="1280x1024"):
        self.processes = []
        read, write = os.pipe()
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{screen}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write)
        with os.fdopen(read) as numbers:
            self.name = ":" + numbers.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.name, NO_AT_BRIDGE="1")
        if manager:
            bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                                 check=True, capture_output=True, text=True, env=self.env).stdout.split()
            self.bus_pid = int(bus[1])
            self.env["DBUS_SESSION_BUS_ADDRESS"] = bus[0]
            self.processes.append(subprocess.Popen([manager, "--replace"], env=self.env,
                                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            deadline = time.time() + 20
            while not self.has_manager():
                if time.time() > deadline:
                    raise RuntimeError(f"{manager} did not start")
                time.sleep(0.2)

    def has_manager(self):
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                capture_output=True, text=True)
        return "window id" in result.stdout

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *map(str, arguments)], env=self.env, capture_output=True, text=True).stdout

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if getattr(self, "bus_pid", None):
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass


class Wine:
    """One prefix, its programs started on one display."""

    def __init__(self, prefix, display, language=CHINESE):
        self.prefix, self.display = prefix, display
        self.env = dict(display.env, WINEPREFIX=prefix, WINEDEBUG="-all", LANG=language, LC_ALL=language,
                        WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml=")
        # The locales the Linux build compiles for its language test, where the machine lacks them.
        locales = os.path.join(BIN, "..", "tests", "app", "locales")
        if os.path.isdir(locales):
            self.env["LOCPATH"] = os.path.abspath(locales)

    def unix(self, windows_path):
        return os.path.join(self.prefix, "drive_c", *windows_path[3:].split("\\"))

    def start(self, *arguments, cwd=None):
        return subprocess.Popen(["wine", *arguments], env=self.env, cwd=cwd,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def run(self, *arguments):
        """The program's status and what it printed. Output goes through a file, not a pipe: the
        wineserver and explorer that a first start leaves running would hold a pipe open."""
        with tempfile.TemporaryFile() as output:
            status = subprocess.run(["wine", *map(str, arguments)], env=self.env, stdout=output,
                                    stderr=subprocess.DEVNULL).returncode
            output.seek(0)
            return status, output.read().decode("utf-8", "replace").replace("\r\n", "\n")

    def probe(self, *arguments):
        status, output = self.run(PROBE, *arguments)
        return output if status == 0 else None

    def reg_query(self, key, value):
        status, output = self.run("reg", "query", key, "/v", value)
        return output if status == 0 else None

    def stop(self):
        # -k only asks the server to go; a program started while it is still going can attach to
        # it and never show a window. -w waits until it has gone.
        for option in ("-k", "-w"):
            subprocess.run(["wineserver", option], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Window:
    def __init__(self, line):
        handle, klass, x, y, w, h, *title = line.split(" ")
        self.handle, self.klass = handle, unescape(klass)
        self.x, self.y, self.w, self.h = int(x), int(y), int(w), int(h)
        self.title = unescape(" ".join(title))


def shortcut_working_folder(path):
    """The working folder a .lnk file names (its StringData WORKING_DIR)."""
    with open(path, "rb") as file:
        data = file.read()
    flags = struct.unpack_from("<I", data, 20)[0]
    offset = 76
    if flags & 0x1:
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    if flags & 0x2:
        offset += struct.unpack_from("<I", data, offset)[0]
    unicode = flags & 0x80
    for bit in (0x4, 0x8, 0x10):
        if not flags & bit:
            continue
        count = struct.unpack_from("<H", data, offset)[0]
        size = count * (2 if unicode else 1)
        text = data[offset + 2:offset + 2 + size].decode("utf-16-le" if unicode else "latin-1")
        offset += 2 + size
        if bit == 0x10:
            return text.rstrip("\0")
    return None


def temporary_copy_running():
    """Whether an uninstaller's temporary copy (~nsuN.tmp\\Un.exe) is still a process."""
    return subprocess.run(["pgrep", "-f", r"~nsu.*Un\.exe"], stdout=subprocess.DEVNULL).returncode == 0


class Session:
    """The installed program on one display, with the probe beside it."""

    def __init__(self, test, wine):
        self.test, self.wine, self.display = test, wine, wine.display
        self.program = None

    def windows(self):
        listing = self.wine.probe("windows") or ""
        return [Window(line) for line in listing.splitlines() if line.strip()]

    def wait(self, condition, message, seconds=60):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.2)
        ended = self.program.poll() if self.program else None
        state = "" if ended is None else f"; the program ended with status {ended}"
        self.test.fail(f"{message}; windows: {[(w.klass, w.title) for w in self.windows()]}{state}")

    def box(self, title):
        return next((w for w in self.windows() if w.klass == "#32770" and w.title == title), None)

    def box_text(self, box):
        texts = self.wine.probe("texts", box.handle) or ""
        statics = [line.split(" ", 2) for line in texts.splitlines() if line.startswith("Static ")]
        return [unescape(fields[2]) if len(fields) > 2 else "" for fields in statics]

    def frame(self):
        facts = self.wine.probe("frame")
        if not facts:
            return None
        result = {}
        for line in facts.splitlines():
            key, _, value = line.partition(" ")
            result[key] = value
        return result

    def visible_frame(self):
        frame = self.frame()
        return frame if frame and frame["visible"] == "1" else None

    def start(self, *arguments, cwd=None, program=PROGRAM):
        self.program = self.wine.start(program, *arguments, cwd=cwd or self.wine.unix(INSTALL_DIR))
        return time.time()

    def answer(self, box, key="Return"):
        """Presses Enter (or another key) on a box, with the pointer over it (without a window manager
        the keys go to the window under the pointer)."""
        self.display.xdotool("mousemove", box.x + box.w // 2, box.y + box.h // 2)
        time.sleep(0.3)
        self.display.xdotool("key", key)
        self.wait(lambda: not any(w.handle == box.handle for w in self.windows()), "the box stays")

    def through_help(self, text=HELP_TEXT):
        box = self.wait(lambda: self.box("Tarvik"), "no help box")
        self.test.assertIsNone(self.visible_frame(), "the frame shows before the help box is answered")
        self.test.assertIn(text, self.box_text(box))
        self.answer(box)

    def view(self):
        x, y, w, h = map(int, self.frame()["view"].split())
        return x, y, w, h

    def capture(self):
        """The view's client pixels as the X server shows them."""
        x, y, w, h = self.view()
        path = os.path.join(WORK, "capture.png")
        subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path],
                       env=self.display.env, check=True)
        return Pixels.from_png(path)

    def click(self, x, y):
        vx, vy, _, _ = self.view()
        self.display.xdotool("mousemove", vx + x, vy + y)
        time.sleep(0.2)
        self.display.xdotool("click", "1")
        time.sleep(0.5)

    def drag(self, x0, y, x1):
        vx, vy, _, _ = self.view()
        self.display.xdotool("mousemove", vx + x0, vy + y)
        time.sleep(0.2)
        self.display.xdotool("mousedown", "1")
        steps = 8
        for step in range(1, steps + 1):
            self.display.xdotool("mousemove", vx + x0 + (x1 - x0) * step // steps, vy + y)
            time.sleep(0.1)
        self.display.xdotool("mouseup", "1")
        time.sleep(0.5)

    def key_over_frame(self, *keys):
        vx, vy, w, h = self.view()
        self.display.xdotool("mousemove", vx + w // 2, vy + h - 10)
        time.sleep(0.2)
        self.display.xdotool("key", *keys)

    def accessible(self):
        """The view's MSAA client object as a screen reader reads it: its properties, and its
        children's as a list of dictionaries."""
        listing = self.wine.probe("msaa")
        if listing is None:
            return None
        view, children = {}, {}
        for line in listing.splitlines():
            words = line.split(" ")
            if words[0] == "child":
                children.setdefault(int(words[1]), {})[words[2]] = unescape(" ".join(words[3:]))
            else:
                view[words[0]] = unescape(" ".join(words[1:]))
        view["children"] = [children[index] for index in sorted(children)]
        return view

    def description(self):
        return (self.accessible() or {}).get("description")

    def default_action(self, child=0):
        """accDoDefaultAction on the view (0) or one of its buttons, from another process."""
        status, _ = self.wine.run(PROBE, "msaa-do", child)
        self.test.assertEqual(status, 0, f"accDoDefaultAction on child {child} failed")

    def close(self):
        self.key_over_frame("alt+F4")
        try:
            return self.program.wait(30)
        except subprocess.TimeoutExpired:
            self.program.kill()
            self.test.fail("Alt+F4 did not end the program")


def render(beans, walker, mode="idle", solution=None, scale=1):
    output = os.path.join(WORK, "render.png")
    arguments = [os.path.join(BIN, "tarvik-strategy"), "render", "--beans", str(beans[0]), str(beans[1]),
                 "--walker", str(walker), "--mode", mode, "--scale", str(scale), "-o", output]
    if solution:
        arguments[2:2] = ["--solution", solution]
    subprocess.run(arguments, check=True, stderr=subprocess.DEVNULL)
    return Pixels.from_png(output)


def device(units, scale):
    """The first device pixel of a unit at `scale`: the scene's rounding rule."""
    return math.floor(units * scale + 0.5)


def middle(units, scale):
    """A device pixel in the middle of a unit's pixels."""
    return (device(units, scale) + device(units + 1, scale) - 1) // 2


def linux_cells(beans, walker, playing=False, scale=1):
    result = subprocess.run([os.path.join(BIN, "scene_text_cells"), str(beans[0]), str(beans[1]), str(walker),
                             "1" if playing else "0", str(scale)], check=True, capture_output=True, text=True)
    return [tuple(map(int, line.split())) for line in result.stdout.splitlines() if line.strip()]


class EndToEnd(unittest.TestCase):
    prefix = None

    @classmethod
    def setUpClass(cls):
        cls.prefix = os.path.join(WORK, "prefix")
        subprocess.run([os.path.join(HERE, "wine-prefix"), cls.prefix], check=True)
        display = Display()
        wine = Wine(cls.prefix, display)
        try:
            wine.run(SETUP, "/S")
            wine.stop()
        finally:
            display.stop()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def windows_cells(self, wine, beans, walker, playing=False):
        listing = wine.probe("cells", beans[0], beans[1], walker, 1 if playing else 0)
        return [tuple(map(int, line.split())) for line in listing.splitlines() if line.strip()]

    def assert_scene(self, session, beans, walker, solution="installed"):
        """The view's pixels equal the Linux renderer's of the same state, texts left out."""
        image = session.capture()
        path = session.wine.unix(INSTALL_DIR + "\\solution.txt") if solution == "installed" else None
        expected = render(beans, walker, solution=path)
        cells = linux_cells(beans, walker) + self.windows_cells(session.wine, beans, walker)
        width, height = min(image.width, expected.width), min(image.height, expected.height)
        differing = [(x, y) for y in range(height) for x in range(width)
                     if image.at(x, y) != expected.at(x, y) and not inside(cells, x, y)]
        self.assertEqual(differing[:20], [], f"{len(differing)} pixels differ outside the texts")
        return image

    def session(self, manager, name, language=CHINESE, screen="1280x1024"):
        display = Display(manager, screen)
        wine = Wine(self.prefix, display, language)
        session = Session(self, wine)
        self.addCleanup(display.stop)
        self.addCleanup(wine.stop)
        self.addCleanup(lambda: session.program and session.program.poll() is None and session.program.kill())
        session.name = name
        return session

    def play_through(self, manager, name):
        session = self.session(manager, name)
        wine = session.wine

        # The help box comes first, then the frame where the design puts it.
        session.start("--seed", "1")
        session.through_help()
        frame = session.wait(session.visible_frame, "no frame after the help box")
        self.assertEqual(frame["rect"], "0 240 1000 240")
        style = int(frame["style"], 16) & ~(WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)
        self.assertEqual(style, FRAME_STYLE)
        self.assertTrue(int(frame["exstyle"], 16) & WS_EX_CLIENTEDGE)
        self.assertEqual(frame["caption"], "Tarvik - 无标题")
        self.assertTrue(int(frame["viewexstyle"], 16) & WS_EX_CLIENTEDGE)
        # The view's class: double clicks, redrawn whole on any change of size.
        self.assertEqual(int(frame["viewclass"], 16), 0x8 | 0x2 | 0x1)
        self.assert_x_geometry(session, frame)

        # --seed 1: beans 41 and 127, the walker at 10.
        time.sleep(0.5)
        self.assert_scene(session, (41, 127), 10)
        if os.environ.get("TARVIK_SCREENSHOTS"):
            subprocess.run(["import", "-window", "root", "-crop", "1100x560+0+0",
                            os.path.join(os.environ["TARVIK_SCREENSHOTS"], f"windows-wine-{name}.png")],
                           env=session.display.env, check=False)

        # Dragging bean B moves the red line to the table's threshold for the new pair.
        session.drag(127 + 42, 79, 600 + 42)
        self.assert_scene(session, (41, 600), 10)

        # Go plays: the walker leaves 10; Stop stops it.
        session.click(368, 25)
        time.sleep(1.0)
        moved = session.capture()
        self.assertNotEqual(moved.columns_of(BLACK, range(105, 130)), [52, 53], "the walker did not move")
        session.click(600, 25)

        # The about box opens from the Help menu and closes with its button.
        session.key_over_frame("alt+h")
        time.sleep(0.5)
        session.display.xdotool("key", "a")
        about = session.wait(lambda: session.box("关于 Tarvik"), "no about box")
        self.assertIn("Tarvik，1.0 版", session.box_text(about))
        session.answer(about)

        # File > Open: the common dialog; the file goes on the recent-file list in the registry.
        document = wine.unix("C:\\users\\Public\\Documents\\tarvik-doc.txt")
        os.makedirs(os.path.dirname(document), exist_ok=True)
        with open(document, "wb") as file:
            file.write(b"bytes of the user's")
        before = {w.handle for w in session.windows()}
        session.key_over_frame("ctrl+o")
        dialog = session.wait(lambda: next((w for w in session.windows()
                                            if w.klass == "#32770" and w.handle not in before), None),
                              "no Open dialog")
        session.display.xdotool("mousemove", dialog.x + dialog.w // 2, dialog.y + dialog.h // 2)
        time.sleep(0.5)
        session.display.xdotool("type", "--delay", "20", "C:\\users\\Public\\Documents\\tarvik-doc.txt")
        session.display.xdotool("key", "Return")
        session.wait(lambda: (session.frame() or {}).get("caption") == "Tarvik - tarvik-doc.txt",
                     "the caption does not name the opened file")
        recent = wine.reg_query(SETTINGS_KEY + "\\Recent File List", "File1")
        self.assertIsNotNone(recent, "no recent-file list in the registry")
        self.assertIn("tarvik-doc.txt", recent)
        with open(document, "rb") as file:
            self.assertEqual(file.read(), b"bytes of the user's", "opening changed the file")

        # Alt+F4 ends the program with status 0.
        self.assertEqual(session.close(), 0)

        # After a restart the file is in the File menu, first: Alt+F, 1 opens it again.
        session.start()
        session.through_help()
        session.wait(session.visible_frame, "no frame after the restart")
        self.assertEqual(session.frame()["caption"], "Tarvik - 无标题")
        session.key_over_frame("alt+f")
        time.sleep(0.5)
        session.display.xdotool("key", "1")
        session.wait(lambda: (session.frame() or {}).get("caption") == "Tarvik - tarvik-doc.txt",
                     "the recent file is not in the menu after a restart")
        self.assertEqual(session.close(), 0)

        # Without solution.txt, neither in the working folder nor beside the program (a copy of
        # tarvik.exe alone): the missing-file message after the help box, then the midpoint rule.
        empty = wine.unix("C:\\users\\Public\\tarvik-empty")
        os.makedirs(empty, exist_ok=True)
        # Gone again before the uninstall looks for anything of ours left in the prefix.
        self.addCleanup(shutil.rmtree, empty, True)
        shutil.copy(wine.unix(PROGRAM), empty)
        session.start("--seed", "1", cwd=empty, program="C:\\users\\Public\\tarvik-empty\\tarvik.exe")
        session.through_help()
        missing = session.wait(lambda: session.box("Tarvik"), "no missing-file message")
        self.assertIn(MISSING_TEXT, session.box_text(missing))
        session.answer(missing)
        session.wait(session.visible_frame, "no frame after the missing-file message")
        time.sleep(0.5)
        image = self.assert_scene(session, (41, 127), 10, solution=None)
        self.assertEqual(image.columns_of(RED, range(60, 80)), [(41 + 127 + 1) // 2 + 42])
        self.assertEqual(session.close(), 0)

    def assert_x_geometry(self, session, frame):
        """The X server agrees with GetWindowRect: Wine maps the frame below its caption to one X
        window, the frame's border in from the outer rectangle's left, right and bottom edges, and
        leaves the caption to the window manager, if there is one, which puts its own there."""
        found = session.display.xdotool("search", "--name", "^Tarvik - ").split()
        self.assertTrue(found, "no X window for the frame")
        info = subprocess.run(["xwininfo", "-id", found[0]], env=session.display.env,
                              capture_output=True, text=True).stdout
        facts = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            facts[key.strip()] = value.strip()
        x, y = int(facts["Absolute upper-left X"]), int(facts["Absolute upper-left Y"])
        width, height = int(facts["Width"]), int(facts["Height"])
        left, top, outer_width, outer_height = map(int, frame["rect"].split())
        border = x - left
        self.assertTrue(0 <= border <= 8, info)
        self.assertEqual(left + outer_width - (x + width), border, info)
        self.assertEqual(top + outer_height - (y + height), border, info)
        self.assertTrue(top + border < y < top + 60, info)
        extents = subprocess.run(["xprop", "-id", found[0], "_NET_FRAME_EXTENTS"], env=session.display.env,
                                 capture_output=True, text=True).stdout.strip()
        print(f"\n{session.name}: GetWindowRect {frame['rect']}; X window {x} {y} {width} {height}; {extents}",
              file=sys.stderr)

    def test_1_without_window_manager(self):
        self.play_through(None, "bare")

    def test_2_under_metacity(self):
        self.play_through("metacity", "metacity")

    def test_3_keys_in_english_at_twice_the_dpi(self):
        """An English user with a 192-dpi screen: the English texts, the frame and the scene at twice
        the size, played with the keyboard alone."""
        # A screen the doubled frame fits on: Windows keeps a window within the screen.
        session = self.session(None, "english", ENGLISH, "2560x1440")
        wine = session.wine
        wine.run("reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d", "192", "/f")
        self.addCleanup(lambda: wine.run("reg", "delete", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/f"))
        wine.stop()

        session.start("--seed", "1")
        session.through_help(help_text(english=True))
        frame = session.wait(session.visible_frame, "no frame after the help box")
        self.assertEqual(frame["rect"], "0 480 2000 480")
        self.assertEqual(frame["caption"], "Tarvik - Untitled")

        # --seed 1: beans 41 and 127, the walker at 10. The view has the keyboard from the start:
        # End takes bean A to 899, Tab picks bean B, Home takes it to 0.
        session.key_over_frame("End")
        session.key_over_frame("Tab")
        session.key_over_frame("Home")
        time.sleep(0.5)
        image = session.capture()
        expected = render((899, 0), 10, solution=wine.unix(INSTALL_DIR + "\\solution.txt"), scale=2)
        red_rows = range(2 * 60, 2 * 80)
        self.assertEqual(image.columns_of(RED, red_rows), expected.columns_of(RED, red_rows),
                         "the red line is not at the threshold of the beans the keys moved")
        self.assertEqual(len(expected.columns_of(RED, red_rows)), 2, "the line is not two pixels wide")

        # Space plays: the walker leaves 10.
        walker_rows = range(2 * 105, 2 * 130)
        before = image.columns_of(BLACK, walker_rows)
        session.key_over_frame("space")
        time.sleep(1.0)
        self.assertNotEqual(session.capture().columns_of(BLACK, walker_rows), before, "Space did not play")
        session.key_over_frame("space")

        # The menus and the about box speak English too.
        session.key_over_frame("alt+h")
        time.sleep(0.5)
        session.display.xdotool("key", "a")
        about = session.wait(lambda: session.box("About Tarvik"), "no English about box")
        self.assertIn("Tarvik, version 1.0", session.box_text(about))
        session.answer(about)
        self.assertEqual(session.close(), 0)

    def test_3b_each_screen_scale(self):
        """At 96, 120, 144 and 192 dpi the frame is dpi / 96 times as large, exactly, and the view
        equals `render --scale` of the same state outside the texts, after a drag too: the red line
        whole where the render has it, nothing covering it. On a 1366 x 768 screen at 144 dpi the
        frame takes the largest scale that fits, 1.366, and the whole ruler shows."""
        for dpi, screen, scale in ((96, "2560x1440", 1), (120, "2560x1440", 1.25), (144, "2560x1440", 1.5),
                                   (192, "2560x1440", 2), (144, "1366x768", 1.366)):
            with self.subTest(dpi=dpi, screen=screen):
                self.check_screen_scale(dpi, screen, scale)

    def check_screen_scale(self, dpi, screen, scale):
        # The texts' cells as the program's GDI draws them at its screen's own scale.
        exact = scale == dpi / 96
        session = self.session(None, f"dpi-{dpi}", screen=screen)
        wine = session.wine
        wine.run("reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")
        try:
            wine.stop()
            session.start("--seed", "1")
            session.through_help()
            frame = session.wait(session.visible_frame, "no frame after the help box")
            self.assertEqual(frame["rect"], f"0 {device(240, scale)} {device(1000, scale)} {device(240, scale)}")
            solution = wine.unix(INSTALL_DIR + "\\solution.txt")

            def compare(beans, whole_line=False):
                image = session.capture()
                expected = render(beans, 10, solution=solution, scale=scale)
                width, height = min(image.width, expected.width), min(image.height, expected.height)
                self.assertGreater(width, device(943, scale), "the ruler's right end is not in the view")
                if exact:
                    cells = linux_cells(beans, 10, scale=scale) + self.windows_cells(session.wine, beans, 10)
                    differing = [(x, y) for y in range(height) for x in range(width)
                                 if image.at(x, y) != expected.at(x, y) and not inside(cells, x, y)]
                    self.assertEqual(differing[:20], [], f"{len(differing)} pixels differ outside the texts at {dpi} dpi")
                # The baseline whole, both ends of the ruler on the screen.
                baseline = device(80, scale)
                ruler = [x for x in range(width) if image.at(x, baseline) == BLACK]
                self.assertEqual((ruler[0], ruler[-1]), (device(42, scale), device(943, scale) - 1))
                # The red line where the render has it, ThinLineWidth(s) columns; in the open (under
                # no button word) red from row 54 down to the band.
                rows = range(device(54, scale), device(83, scale))
                red = expected.columns_of(RED, rows)
                self.assertEqual(image.columns_of(RED, rows), red)
                self.assertEqual(len(red), math.ceil(scale - 1 / 1024))
                if whole_line:
                    for x in red:
                        self.assertTrue(all(image.at(x, y) == RED for y in rows), f"the red line is cut at column {x}")

            # --seed 1: beans 41 and 127, the walker at 10; then bean B dragged by its middle
            # device pixel to a point inside position 600's column.
            time.sleep(0.5)
            compare((41, 127))
            if os.environ.get("TARVIK_SCREENSHOTS") and exact:
                left, top, outer_width, outer_height = map(int, frame["rect"].split())
                subprocess.run(["import", "-window", "root", "-crop", f"{outer_width}x{outer_height}+{left}+{top}",
                                "+repage", os.path.join(os.environ["TARVIK_SCREENSHOTS"], f"windows-wine-{dpi}dpi.png")],
                               env=session.display.env, check=False)
            session.drag(middle(127 + 42, scale), middle(79, scale), middle(600 + 42, scale))
            session.wait(lambda: session.capture().columns_of(RED, [device(60, scale)])
                         == render((41, 600), 10, solution=solution, scale=scale).columns_of(RED, [device(60, scale)]),
                         "the red line did not follow the drag")
            compare((41, 600))
            # Bean A to 300, so that the line stands in the open, whole.
            session.drag(middle(41 + 42, scale), middle(79, scale), middle(300 + 42, scale))
            session.wait(lambda: session.capture().columns_of(RED, [device(60, scale)])
                         == render((300, 600), 10, solution=solution, scale=scale).columns_of(RED, [device(60, scale)]),
                         "the red line did not follow the drag")
            compare((300, 600), whole_line=True)
            self.assertEqual(session.close(), 0)
        finally:
            wine.run("reg", "delete", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/f")
            wine.stop()
            session.display.stop()

    def test_6_a_screen_reader_sees_the_view(self):
        """An MSAA client in another process (AccessibleObjectFromWindow on the view) reads the
        view's name and state sentence, hears each pick of the keyboard, and plays through the
        default actions of the view and its buttons."""
        session = self.session(None, "msaa")
        session.start("--seed", "1")
        session.through_help()
        session.wait(session.visible_frame, "no frame after the help box")
        view = session.wait(session.accessible, "no MSAA object for the view")
        self.assertEqual(view["name"], VIEW_NAME)
        self.assertEqual(view["description"], SEED1_SENTENCE)
        self.assertEqual(int(view["role"]), ROLE_SYSTEM_CLIENT)
        self.assertTrue(int(view["state"], 16) & STATE_SYSTEM_FOCUSABLE)
        self.assertEqual(view["action"], "Go")
        self.assertEqual([(c["name"], c["description"], int(c["role"])) for c in view["children"]],
                         [("Go", "播放吃豆子动画", ROLE_SYSTEM_PUSHBUTTON)])
        # The Go button's place is where a click plays.
        x, y, _, _ = session.view()
        left, top, width, height = map(int, view["children"][0]["location"].split())
        self.assertTrue(left <= x + 368 < left + width and top <= y + 25 < top + height, view["children"][0])

        # Each pick of the keyboard is told: the description names it, with an event each time.
        events_file = os.path.join(WORK, "events.txt")
        with open(events_file, "wb") as output:
            listener = subprocess.Popen(["wine", PROBE, "msaa-events", "3"], env=session.wine.env, stdout=output,
                                        stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: listener.poll() is None and listener.kill())

        def events():
            with open(events_file, encoding="utf-8", errors="replace") as read:
                return read.read().replace("\r\n", "\n").splitlines()
        session.wait(lambda: "ready" in events(), "the event listener did not start")
        for _ in range(3):
            session.key_over_frame("Tab")
            time.sleep(0.3)
        session.wait(lambda: listener.poll() is not None, "fewer than three description-changed events")
        told = [line[len("description "):] for line in events() if line.startswith("description ")]
        self.assertEqual(told, [SEED1_SENTENCE + "；已选中豆子 A，在 41", SEED1_SENTENCE + "；已选中豆子 B，在 127",
                                SEED1_SENTENCE + "；已选中kovra，在 10"])

        # After a drag the sentence tells the new state.
        session.drag(127 + 42, 79, 600 + 42)
        session.wait(lambda: (session.description() or "").startswith("豆子在 41 和 600，"),
                     "the description did not follow the drag")

        # Go through the view's default action: playing, with Stop, "+" and "-" as its buttons. (The
        # sentence ends with the pick while the keyboard's mark shows.)
        session.default_action()
        playing = session.wait(lambda: (lambda v: v if "；正在播放" in v["description"] else None)(
            session.accessible()), "Go did not play")
        self.assertEqual(playing["action"], "Stop")
        self.assertEqual([c["name"] for c in playing["children"]], ["Stop", "+", "-"])
        self.assertEqual([c["action"] for c in playing["children"]], ["按下"] * 3)
        # While playing the sentence follows the walker.
        session.wait(lambda: session.description() not in (playing["description"], None),
                     "the description stays while playing")
        # "+", the second button: speed 7 becomes 15.
        session.default_action(2)
        session.wait(lambda: "速度 15；" in (session.description() or ""), "+ did not speed up")
        # Stop through the view's default action.
        session.default_action()
        stopped = session.wait(lambda: (lambda v: v if "；已停止" in v["description"] else None)(
            session.accessible()), "Stop did not stop")
        self.assertEqual(stopped["action"], "Go")
        self.assertEqual(len(stopped["children"]), 1)
        self.assertEqual(session.close(), 0)

    def test_7_usage_and_boxes_in_one_language(self):
        """`tarvik.exe /?` shows the usage, and an unknown option and a file that is not there are
        told, each in the user's language alone: Chinese for a Chinese user, English for a German one."""
        for language, usage, missing, unknown in (
                (CHINESE, "用法：tarvik [选项] [文件]\n", "无法打开“C:\\users\\Public\\nothere.txt”。\n\n这个文件不存在。",
                 "tarvik: 无法识别的选项“/x”。\n\n用 tarvik /? 查看用法。"),
                (GERMAN, "Usage: tarvik [options] [FILE]\n",
                 "Cannot open “C:\\users\\Public\\nothere.txt”.\n\nThe file does not exist.",
                 "tarvik: Unknown option '/x'.\n\nTry 'tarvik /?'.")):
            with self.subTest(language=language):
                session = self.session(None, f"usage-{language}", language)
                session.start("/?")
                box = session.wait(lambda: session.box("Tarvik"), "no usage box")
                text = "".join(session.box_text(box))
                self.assertTrue(text.startswith(usage), text)
                self.assertIn("/?", text)
                session.answer(box)
                self.assertEqual(session.program.wait(30), 0)

                session.start("/x")
                box = session.wait(lambda: session.box("Tarvik"), "no box for an unknown option")
                self.assertEqual("".join(session.box_text(box)), unknown)
                session.answer(box)
                self.assertEqual(session.program.wait(30), 2)

                session.start("C:\\users\\Public\\nothere.txt")
                box = session.wait(lambda: session.box("Tarvik"), "no box for the missing file")
                self.assertEqual("".join(session.box_text(box)), missing)
                session.answer(box)
                self.assertEqual(session.program.wait(30), 1)
                session.wine.stop()
                session.display.stop()

    def test_8_started_from_another_folder(self):
        """Started in a folder without solution.txt (a shortcut of the user's, a console), the
        installed program uses the table beside it: no missing-file box, the table's red line."""
        session = self.session(None, "elsewhere")
        elsewhere = session.wine.unix("C:\\users\\Public\\tarvik-elsewhere")
        os.makedirs(elsewhere, exist_ok=True)
        session.start("--seed", "1", cwd=elsewhere)
        session.through_help()
        session.wait(session.visible_frame, "no frame after the help box")
        self.assertEqual(session.wait(session.description, "no description"), SEED1_SENTENCE)
        self.assertEqual([w.title for w in session.windows() if w.klass == "#32770"], [])
        self.assertEqual(session.close(), 0)

    def test_9_save_dialog_starts_in_documents(self):
        """Started from the Start menu, the working folder is the install folder: a name typed into
        the Save dialog alone lands in the user's Documents, never beside the installed table."""
        session = self.session(None, "documents")
        wine = session.wine
        folders = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"
        documents = "C:\\users\\Public\\tarvik-documents"
        os.makedirs(wine.unix(documents), exist_ok=True)
        wine.run("reg", "add", folders, "/v", "Personal", "/t", "REG_EXPAND_SZ", "/d", documents, "/f")
        self.addCleanup(lambda: wine.run("reg", "delete", folders, "/v", "Personal", "/f"))
        session.start()
        session.through_help()
        session.wait(session.visible_frame, "no frame after the help box")
        before = {w.handle for w in session.windows()}
        session.key_over_frame("ctrl+s")
        dialog = session.wait(lambda: next((w for w in session.windows()
                                            if w.klass == "#32770" and w.handle not in before), None),
                              "no Save dialog")
        session.display.xdotool("mousemove", dialog.x + dialog.w // 2, dialog.y + dialog.h // 2)
        time.sleep(0.5)
        session.display.xdotool("type", "--delay", "20", "tarvik-saved.txt")
        session.display.xdotool("key", "Return")
        session.wait(lambda: (session.frame() or {}).get("caption") == "Tarvik - tarvik-saved.txt",
                     "the caption does not name the saved file")
        self.assertTrue(os.path.exists(os.path.join(wine.unix(documents), "tarvik-saved.txt")))
        self.assertFalse(os.path.exists(os.path.join(wine.unix(INSTALL_DIR), "tarvik-saved.txt")))
        self.assertEqual(session.close(), 0)

    def temporary_entries(self, wine):
        """What the user's temporary folder holds."""
        _, path = wine.run("cmd", "/c", "echo %TEMP%")
        folder = wine.unix(path.strip())
        return set(os.listdir(folder)) if os.path.isdir(folder) else set()

    def path_entries(self, wine):
        """The folders of the system's PATH, in lower case."""
        listing = wine.reg_query(ENVIRONMENT_KEY, "Path") or ""
        line = next((line for line in listing.splitlines() if "REG_" in line), "")
        value = line.split("REG_EXPAND_SZ" if "REG_EXPAND_SZ" in line else "REG_SZ", 1)[-1].strip()
        return [entry.lower() for entry in value.split(";") if entry]

    # Named to run last (unittest runs a class's tests in the order of their names): it ends with
    # the uninstall, and every test before it starts the installed program.
    def test_z_installed_and_uninstalled(self):
        display = Display()
        wine = Wine(self.prefix, display)
        self.addCleanup(display.stop)
        self.addCleanup(wine.stop)
        folder = wine.unix(INSTALL_DIR)
        self.assertEqual(sorted(os.listdir(folder)), INSTALLED)
        with open(os.path.join(folder, "THIRD-PARTY-NOTICES.txt"), "rb") as notices:
            self.assertIn(b"winpthreads", notices.read())
        shortcut = wine.unix(SHORTCUT)
        self.assertTrue(os.path.exists(shortcut), "no Start-menu shortcut")
        self.assertEqual(shortcut_working_folder(shortcut), INSTALL_DIR)
        # The taskbar groups the shortcut with the running window by this identifier. Wine's shell
        # links keep no property store: there the installer's call is made but cannot be read back.
        app_id = wine.probe("appid", SHORTCUT)
        self.assertIsNotNone(app_id, "the shortcut cannot be read")
        if app_id.strip() != "unsupported":
            self.assertEqual(app_id.strip(), APP_ID)
        version = wine.reg_query(UNINSTALL_KEY, "DisplayVersion")
        self.assertIsNotNone(version, "not in the list of installed programs")
        self.assertIn("1.0.0.1", version)
        size = wine.reg_query(UNINSTALL_KEY, "EstimatedSize")
        self.assertIsNotNone(size)
        installed_kb = sum(os.path.getsize(os.path.join(folder, name)) for name in INSTALLED) // 1024
        self.assertAlmostEqual(int(size.split()[-1], 16), installed_kb, delta=len(INSTALLED))

        # The command-line tool runs from the install folder; the folder is on the PATH only when
        # the user asks (/PATH picks the component), once however often, and off it after uninstall.
        status, output = wine.run(INSTALL_DIR + "\\tarvik-strategy.exe", "--version")
        self.assertEqual((status, output.strip()), (0, "tarvik-strategy 1.0 (1.0.0.1)"))
        self.assertEqual(self.path_entries(wine).count(INSTALL_DIR.lower()), 0)
        for _ in range(2):
            self.assertEqual(wine.run(SETUP, "/S", "/PATH")[0], 0)
            self.assertEqual(self.path_entries(wine).count(INSTALL_DIR.lower()), 1)
        path_before = self.path_entries(wine)
        temporary = self.temporary_entries(wine)

        # While Tarvik runs, the uninstaller says why it cannot go on and changes nothing. Run in place
        # (_?= unquoted, last), it reports that by its status; from its temporary copy, by nothing.
        session = Session(self, wine)
        session.start()
        session.wait(lambda: session.box("Tarvik"), "no help box")
        in_place = ("_?=" + INSTALL_DIR).split(" ")
        uninstall = wine.start(INSTALL_DIR + "\\uninstall.exe", *in_place)
        box = session.wait(lambda: next((w for w in session.windows() if w.klass == "#32770"
                                         and "Tarvik 正在运行，无法卸载。" in "".join(session.box_text(w))), None),
                           "no box saying that Tarvik runs")
        session.answer(box, "Escape")
        self.assertEqual(uninstall.wait(30), STATUS_IN_USE)
        self.assertEqual(wine.run(INSTALL_DIR + "\\uninstall.exe", "/S", *in_place)[0], STATUS_IN_USE)
        wine.run(INSTALL_DIR + "\\uninstall.exe", "/S")
        session.wait(lambda: not temporary_copy_running(), "the uninstaller's copy goes on")
        self.assertEqual(sorted(os.listdir(folder)), INSTALLED)
        self.assertIsNotNone(wine.reg_query(UNINSTALL_KEY, "DisplayVersion"))
        session.program.kill()
        session.program.wait()
        wine.stop()

        # Nor while the command-line tool runs (here waiting for a table on its standard input),
        # which has no window to find: it cannot be deleted, and nothing else goes either.
        tool = subprocess.Popen(["wine", INSTALL_DIR + "\\tarvik-strategy.exe", "simulate", "-"], env=wine.env,
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(tool.kill)
        session.wait(lambda: subprocess.run(["pgrep", "-f", r"tarvik-strategy\.exe"],
                                            stdout=subprocess.DEVNULL).returncode == 0, "the tool does not start")
        time.sleep(1)
        self.assertEqual(wine.run(INSTALL_DIR + "\\uninstall.exe", "/S", *in_place)[0], STATUS_IN_USE)
        self.assertEqual(sorted(os.listdir(folder)), INSTALLED)
        self.assertTrue(os.path.exists(shortcut))
        self.assertIsNotNone(wine.reg_query(UNINSTALL_KEY, "DisplayVersion"))
        self.assertEqual(self.path_entries(wine), path_before)
        tool.stdin.close()
        tool.wait(30)
        wine.stop()

        status, _ = wine.run(INSTALL_DIR + "\\uninstall.exe", "/S")
        self.assertEqual(status, 0)
        # The uninstaller goes on from a copy of itself: wait for every program of the prefix.
        subprocess.run(["wineserver", "-w"], env=wine.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        left = [os.path.join(root, name) for root, _, names in os.walk(os.path.join(self.prefix, "drive_c"))
                for name in names if name.lower() in OUR_FILES]
        self.assertEqual(left, [])
        self.assertFalse(os.path.exists(folder))
        self.assertIsNone(wine.reg_query(UNINSTALL_KEY, "DisplayVersion"))
        self.assertEqual(self.path_entries(wine), [entry for entry in path_before if entry != INSTALL_DIR.lower()])
        # That copy can only go when Windows next starts: then its folder goes with it.
        wine.run("wineboot", "--restart")
        subprocess.run(["wineserver", "-w"], env=wine.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.assertEqual(self.temporary_entries(wine) - temporary, set(), "the uninstaller left files in %TEMP%")

    def test_5_setup_speaks_the_users_language(self):
        """A German user gets English pages, a Chinese user Chinese ones: the program's own rule."""
        for language, title, next_button in ((GERMAN, "Tarvik Setup", "&Next >"),
                                             (ENGLISH, "Tarvik Setup", "&Next >"),
                                             (CHINESE, "Tarvik 安装", "下一步(&N) >")):
            with self.subTest(language=language):
                display = Display()
                wine = Wine(os.path.join(WORK, "prefix"), display, language)
                try:
                    setup = wine.start(SETUP)
                    session = Session(self, wine)
                    page = session.wait(lambda: next((w for w in session.windows() if w.klass == "#32770"
                                                      and w.title.startswith("Tarvik")), None), "no setup page")
                    texts = wine.probe("texts", page.handle) or ""
                    self.assertEqual(page.title.strip(), title)
                    self.assertIn(next_button, [unescape(line.split(" ", 2)[2]) for line in texts.splitlines()
                                                if line.startswith("Button ") and len(line.split(" ", 2)) > 2])
                    setup.kill()
                    setup.wait()
                finally:
                    wine.stop()
                    display.stop()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--setup", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--bin", required=True)
    parser.add_argument("--work", required=True)
    options, rest = parser.parse_known_args()
    SETUP, PROBE = os.path.abspath(options.setup), os.path.abspath(options.probe)
    BIN, WORK = os.path.abspath(options.bin), os.path.abspath(options.work)
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
