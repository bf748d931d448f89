#!/usr/bin/python3
"""The desktop program as a screen reader sees it: AT-SPI, through Debian's pyatspi, on an X server
and a session bus of the test's own. The view is a named canvas whose description is the state in
words; its actions play and stop; the boxes answer to their buttons.

Usage: accessibility_tree.py TARVIK SOLUTION_TXT
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

TARVIK = None
SOLUTION = None
TIMEOUT = 60
SEED1_SENTENCE = "豆子在 41 和 127，kovra 在 10，红线在 119：kovra 朝左边的豆子走；速度 7；已停止"


def wait_for(condition, message, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(message)
        time.sleep(0.1)


def children_of(pid):
    """Every process below `pid`, deepest first."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat", encoding="ascii", errors="replace") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                parents.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                continue
    found = []
    for child in parents.get(pid, []):
        found += children_of_in(parents, child)
    return found


def children_of_in(parents, pid):
    found = []
    for child in parents.get(pid, []):
        found += children_of_in(parents, child)
    return found + [pid]


def stop(pid):
    """SIGTERM, then SIGKILL after a while; by process id only."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        try:
            with open(f"/proc/{pid}/stat", encoding="ascii", errors="replace") as stat:
                if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                    return
        except OSError:
            return
        time.sleep(0.05)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


class Session:
    """Xvfb, a session bus (which starts the accessibility bus on demand) and the program."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="tarvik-atspi-")
        self.processes = []  # stopped in reverse order
        self.bus_pid = None
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        self.environment = {key: value for key, value in os.environ.items()
                            if key not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                           "NO_AT_BRIDGE", "AT_SPI_BUS_ADDRESS")}
        self.environment.update(XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(self.folder, "config"),
                                XDG_CACHE_HOME=os.path.join(self.folder, "cache"), LANG="C.UTF-8", LC_ALL="",
                                LC_MESSAGES="", LANGUAGE="", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    def start(self):
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x600x24", "-nolisten", "tcp",
                                 "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(write)
        with os.fdopen(read) as display:
            number = display.readline().strip()
        if not number:
            raise RuntimeError("Xvfb gave no display")
        self.environment["DISPLAY"] = ":" + number
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             env=self.environment, capture_output=True, text=True, check=True).stdout.split()
        self.environment["DBUS_SESSION_BUS_ADDRESS"] = bus[0]
        self.bus_pid = int(bus[1])
        # pyatspi finds the buses through the environment, when it is first imported.
        os.environ.update(self.environment)

    def run_tarvik(self, arguments, language="C.UTF-8"):
        """The program in the session's folder; the caller ends it (end_tarvik)."""
        shutil.copy(SOLUTION, os.path.join(self.folder, "solution.txt"))
        return subprocess.Popen([TARVIK] + arguments, cwd=self.folder, env=dict(self.environment, LANG=language))

    @staticmethod
    def end_tarvik(program):
        if program.poll() is None:
            stop(program.pid)
        program.wait()

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                stop(process.pid)
                process.wait()
        if self.bus_pid:
            # The accessibility bus and its registry, started by the session bus, go first.
            for pid in children_of(self.bus_pid):
                stop(pid)
            stop(self.bus_pid)
        shutil.rmtree(self.folder, ignore_errors=True)


def describe(node, depth=0, lines=None):
    """The tree as role, name, description and actions, one line a node."""
    import pyatspi
    lines = [] if lines is None else lines
    text = f"{'  ' * depth}{node.getRoleName()} \"{node.name}\""
    if node.description:
        text += f" description=\"{node.description}\""
    try:
        action = node.queryAction()
        text += " actions=" + ",".join(action.getName(i) for i in range(action.nActions))
    except NotImplementedError:
        pass
    lines.append(text)
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            describe(child, depth + 1, lines)
    return lines


def find(node, predicate):
    if node is None:
        return None
    if predicate(node):
        return node
    for index in range(node.childCount):
        found = find(node.getChildAtIndex(index), predicate)
        if found is not None:
            return found
    return None


def do_action(node, name):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if name not in names:
        raise AssertionError(f"no action {name} among {names}")
    action.doAction(names.index(name))


class AccessibilityTest(unittest.TestCase):
    # One X server and bus for the class: pyatspi stays with the bus it first found.
    @classmethod
    def setUpClass(cls):
        cls.session = Session()
        try:
            cls.session.start()
        except Exception:
            cls.session.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.session.stop()

    def application(self, pid):
        import pyatspi
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    def start(self, language="C.UTF-8"):
        """The program with its help box answered by its button, as a screen reader user would;
        the view's accessible object."""
        import pyatspi
        program = self.session.run_tarvik(["--seed", "1"], language)
        self.addCleanup(Session.end_tarvik, program)
        app = wait_for(lambda: self.application(program.pid), "tarvik never appeared on the accessibility bus")
        button = wait_for(lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name in ("OK", "确定")),
                          "no help box with a button")
        do_action(button, "Press")
        view = wait_for(lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_CANVAS), "no canvas in the frame")
        wait_for(lambda: view.description, "the canvas has no description")
        print("\n".join(describe(app)), flush=True)
        return program, view

    def test_the_view_speaks_english_in_english(self):
        program, view = self.start("en_US.UTF-8")
        self.assertEqual(view.name, "The best strategy, shown by the beans, kovra and the red line")
        self.assertEqual(view.description, "beans at 41 and 127, kovra at 10, red line at 119: kovra heads for the left bean; "
                                           "speed 7; stopped")
        self.assertEqual(view.parent.name, "Tarvik - Untitled")
        self.assertIsNone(program.poll())

    def test_the_view_says_the_state_and_plays_by_its_actions(self):
        import pyatspi
        program, view = self.start()

        self.assertEqual(view.name, "豆子、kovra 和红线表示的最佳策略")
        self.assertEqual(view.description, SEED1_SENTENCE)
        self.assertTrue(view.getState().contains(pyatspi.STATE_FOCUSABLE))
        frame = view.parent
        self.assertEqual(frame.getRole(), pyatspi.ROLE_FRAME)
        self.assertEqual(frame.name, "Tarvik - 无标题")

        do_action(view, "Go")
        wait_for(lambda: view.description.endswith("正在播放"), "Go did not play: " + view.description)
        do_action(view, "+")
        wait_for(lambda: "速度 15；" in view.description, "+ did not speed up: " + view.description)
        # Playing, the description changes as the walker goes, about once a second.
        seen = {view.description}
        deadline = time.monotonic() + 3.5
        while time.monotonic() < deadline:
            seen.add(view.description)
            time.sleep(0.05)
        self.assertGreaterEqual(len(seen), 2, seen)
        self.assertLessEqual(len(seen), 6, seen)
        do_action(view, "Stop")
        wait_for(lambda: view.description.endswith("已停止"), "Stop did not stop: " + view.description)
        self.assertIsNone(program.poll())

    def test_picks_by_the_keyboard_are_told(self):
        """From a fresh start the first Tab picks bean A; every pick changes the description, with
        an event for each change."""
        import pyatspi
        from gi.repository import GLib
        changes = []

        def on_change(event):
            if event.source is not None and event.source.getRole() == pyatspi.ROLE_CANVAS:
                changes.append(event.source.description)

        pyatspi.Registry.registerEventListener(on_change, "object:property-change:accessible-description")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, on_change,
                        "object:property-change:accessible-description")
        context = GLib.MainContext.default()

        def pump():
            while context.pending():
                context.iteration(False)
            return False

        program, view = self.start()
        self.assertEqual(view.description, SEED1_SENTENCE)
        window = wait_for(lambda: subprocess.run(["xdotool", "search", "--pid", str(program.pid), "--name", "Tarvik - "],
                                                 env=self.session.environment, capture_output=True, text=True)
                          .stdout.split(), "no frame window for xdotool")[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.session.environment, check=True)
        expected = [("Tab", "已选中豆子 A，在 41"), ("Tab", "已选中豆子 B，在 127"), ("Tab", "已选中kovra，在 10"),
                    ("Up", "已选中豆子 B，在 127"), ("Down", "已选中kovra，在 10"), ("shift+Tab", "已选中豆子 B，在 127")]
        for key, picked in expected:
            before = len(changes)
            subprocess.run(["xdotool", "key", key], env=self.session.environment, check=True)
            wait_for(lambda: view.description == SEED1_SENTENCE + "；" + picked,
                     f"{key}: the description is {view.description!r}, not the pick {picked!r}")
            wait_for(lambda: pump() or len(changes) > before, f"{key}: no description-changed event")
        self.assertIsNone(program.poll())


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    TARVIK, SOLUTION = sys.argv[1], sys.argv[2]
    del sys.argv[1:3]
    # pyatspi's own deprecation notes are not this test's.
    unittest.main(warnings="ignore")
