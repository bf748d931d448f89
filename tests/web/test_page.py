#!/usr/bin/python3
"""The web edition in a real browser: headless Chromium against the built site, served here.

Usage: test_page.py --site build-web/site --bin build/bin [unittest options]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import Browser, Server  # noqa: E402

SITE = None
BIN = None
RED = (255, 0, 0)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
ORIGIN_X = 42
HELP_TEXT = ("说明:\n\n用鼠标拖动小豆子，就可以查看不同状态下的最佳策略。\n\n最佳策略是用一条红线表示的。\n\n"
             "如果kovra在红线的左边，就吃左边的豆子；如果kovra在红线的右边，就吃右边的豆子。\n\n"
             "用鼠标点击“Go”按钮就可以播放吃豆子动画，点击“Stop”按钮就可以停止播放。\n\n"
             "按下快捷键“Alt”+“F4”就可以退出该程序。")
MISSING_TEXT = "找不到“solution.txt”，无法查看最佳策略。\n\n将为您演示默认的吃豆策略。"


def incomplete_text(row):
    return f"“solution.txt”不完整，从第 {row} 行起缺少数据。\n\n这些行将使用默认的吃豆策略。"


class Pixels:
    """An RGB image as rows of (r, g, b)."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @classmethod
    def from_rgba(cls, width, height, rgba):
        return cls(width, height, [tuple(rgba[i:i + 3]) for i in range(0, len(rgba), 4)])

    @classmethod
    def from_png(cls, path):
        """Through ImageMagick, which the other image tests use too."""
        size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True)
        width, height = map(int, size.stdout.split())
        raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
        return cls(width, height, [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)])

    def at(self, x, y):
        return self.rgb[y * self.width + x]

    def columns_of(self, colour, rows):
        return sorted({x for y in rows for x in range(self.width) if self.at(x, y) == colour})


def inside(cells, x, y):
    return any(c["x"] <= x < c["x"] + c["width"] and c["y"] <= y < c["y"] + c["height"] for c in cells)


def desktop_render(beans, walker, output, mode="idle"):
    subprocess.run([os.path.join(BIN, "tarvik-strategy"), "render", "--solution", os.path.join(SITE, "solution.txt"),
                    "--beans", str(beans[0]), str(beans[1]), "--walker", str(walker), "--mode", mode,
                    "-o", output], check=True, stderr=subprocess.DEVNULL)
    return Pixels.from_png(output)


def desktop_cells(beans, walker, playing=False):
    result = subprocess.run([os.path.join(BIN, "scene_text_cells"), str(beans[0]), str(beans[1]), str(walker),
                             "1" if playing else "0"], check=True, capture_output=True, text=True)
    cells = []
    for line in result.stdout.split("\n"):
        if line.strip():
            x, y, width, height = map(int, line.split())
            cells.append({"x": x, "y": y, "width": width, "height": height})
    return cells


class PageTest(unittest.TestCase):
    """One server and one browser for the whole class; each test loads the page afresh."""

    site = None

    @classmethod
    def setUpClass(cls):
        cls.server = Server(cls.site or SITE)
        try:
            cls.browser = Browser()
        except Exception:
            cls.server.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        try:
            cls.browser.stop()
        finally:
            cls.server.stop()

    def open(self, query):
        self.browser.open(self.server.address + query)
        return self.browser

    def errors(self):
        return [entry for entry in self.browser.console() if entry["level"] == "SEVERE"]

    def pixels(self):
        return Pixels.from_rgba(*self.browser.canvas_pixels())

    def viewport_point(self, x, y):
        """Where canvas pixel (x, y) lies in the window, whatever the canvas's scale."""
        return self.browser.run("""
            const canvas = document.getElementById('scene');
            const box = canvas.getBoundingClientRect();
            const scaleX = canvas.clientWidth / canvas.width, scaleY = canvas.clientHeight / canvas.height;
            return [Math.floor(box.left + canvas.clientLeft + (arguments[0] + 0.5) * scaleX),
                    Math.floor(box.top + canvas.clientTop + (arguments[1] + 0.5) * scaleY)];""", x, y)

    def pointer(self, kind=interaction.POINTER_MOUSE):
        builder = ActionBuilder(self.browser.driver, mouse=PointerInput(kind, kind))
        return builder, builder.pointer_action

    def click(self, x, y):
        builder, pointer = self.pointer()
        pointer.move_to_location(*self.viewport_point(x, y))
        pointer.pointer_down()
        pointer.pointer_up()
        builder.perform()

    def drag(self, path, kind=interaction.POINTER_MOUSE):
        builder, pointer = self.pointer(kind)
        pointer.move_to_location(*self.viewport_point(*path[0]))
        pointer.pointer_down()
        for point in path[1:]:
            pointer.move_to_location(*self.viewport_point(*point))
        pointer.pointer_up()
        builder.perform()

    def wait_for(self, condition, message):
        return self.browser.wait(condition, message)

    def wait_ticks(self, count):
        start = self.browser.run("return tarvik.ticks")
        self.wait_for(lambda: self.browser.run("return tarvik.ticks") >= start + count, "the timer stopped")

    def message(self):
        """The open dialog's caption and text, or None."""
        return self.browser.run("""
            const dialog = document.getElementById('message');
            return dialog.open ? [document.getElementById('message-caption').textContent,
                                  document.getElementById('message-text').textContent] : null;""")

    def wait_for_message(self):
        self.wait_for(lambda: self.message() is not None, "no message box came")
        return self.message()

    def close_message(self):
        self.browser.driver.find_element(By.ID, "message-ok").click()
        self.wait_for(lambda: self.message() is None, "the message box stayed open")


class StartTest(PageTest):
    def test_seed_gives_the_desktop_start_without_errors(self):
        self.open("?seed=1&help=0")
        self.assertEqual(self.errors(), [])
        state = self.browser.state()
        self.assertEqual((state["beanA"], state["beanB"], state["walker"]), (41, 127, 10))
        self.assertEqual((state["mode"], state["speed"]), (0, 7))
        self.assertIsNone(self.message(), "the bundled table loads without a message")
        pixels = self.pixels()
        # The bean glyphs' cyan centres and the walker's shaft, where the positions put them.
        for bean in (41, 127):
            self.assertEqual(pixels.at(bean + ORIGIN_X, 80), (0, 255, 255))
        self.assertEqual(pixels.at(10 + ORIGIN_X, 120), BLACK)
        self.assertEqual(self.browser.run("return document.getElementById('speed').textContent"), "7")

    def test_help_comes_first_and_closes_with_its_button(self):
        self.open("?seed=1")
        self.assertEqual(self.message(), ["Tarvik", HELP_TEXT])
        self.assertEqual(self.browser.driver.find_element(By.ID, "message-ok").text, "确定")
        self.assertIsNone(self.browser.run("return tarvik.timing.firstFrame"), "the scene came before the help")
        self.close_message()
        self.wait_for(lambda: self.browser.run("return tarvik.timing.firstFrame") is not None, "no scene")
        state = self.browser.state()
        self.assertEqual((state["beanA"], state["beanB"], state["walker"]), (41, 127, 10))
        self.assertEqual(self.errors(), [])

    def test_bad_parameters_are_noted_and_left_out(self):
        cases = ["?seed=-1&help=0", "?seed=99999999999&help=0", "?beans=1000,5&help=0", "?beans=5&help=0",
                 "?walker=900&help=0", "?walker=x&help=0", "?help=no&seed=1", "?colour=red&help=0"]
        for query in cases:
            with self.subTest(query=query):
                self.open(query)
                if self.message() is not None:  # help=no is not help=0
                    self.close_message()
                self.wait_for(lambda: self.browser.run("return tarvik.timing.firstFrame") is not None, "no scene")
                log = self.browser.console()
                self.assertEqual([e for e in log if e["level"] == "SEVERE"], [])
                self.assertTrue(any("is not understood" in e["message"] for e in log), log)
                state = self.browser.state()
                for name in ("beanA", "beanB", "walker"):
                    self.assertIn(state[name], range(900))
                self.assertNotEqual(state["beanA"], 5)

    def test_a_copied_link_reproduces_the_state(self):
        self.open("?seed=7&help=0")
        self.drag([(self.browser.state()["walker"] + ORIGIN_X, 150), (300 + ORIGIN_X, 150)])
        self.browser.driver.find_element(By.ID, "copy-link").click()
        link = self.browser.run("return document.getElementById('state-link').href")
        state = self.browser.state()
        self.assertEqual(state["walker"], 300)
        self.assertIn(f"beans={state['beanA']},{state['beanB']}", link)
        self.assertTrue(link.startswith(self.server.address), link)
        self.open(link[len(self.server.address):])
        again = self.browser.state()
        self.assertEqual((again["beanA"], again["beanB"], again["walker"]),
                         (state["beanA"], state["beanB"], state["walker"]))
        self.assertIsNone(self.message())


class SceneTest(PageTest):
    def test_pixels_outside_texts_equal_the_desktop_render(self):
        beans, walker = (100, 800), 400
        self.open(f"?beans={beans[0]},{beans[1]}&walker={walker}&help=0")
        page = self.pixels()
        page_cells = self.browser.run("return tarvik.cells()")
        with tempfile.TemporaryDirectory() as directory:
            desktop = desktop_render(beans, walker, os.path.join(directory, "scene.png"))
        cells = page_cells + desktop_cells(beans, walker)
        self.assertEqual((page.width, page.height), (desktop.width, desktop.height))
        self.assertGreaterEqual(len(page_cells), 13, "eleven labels, kovra and Go")

        # Texts too are plain black on white, without smoothing: every pixel is one of the scene's.
        self.assertLessEqual(set(page.rgb), {BLACK, WHITE, RED, (0, 255, 255), (0, 128, 255), (0, 0, 255)})
        self.assertGreater(page.rgb.count(BLACK), 1000)

        compared, different = 0, []
        for y in range(page.height):
            for x in range(page.width):
                if inside(cells, x, y):
                    continue
                compared += 1
                if page.at(x, y) != desktop.at(x, y):
                    different.append((x, y, page.at(x, y), desktop.at(x, y)))
        self.assertEqual(different[:10], [])
        self.assertGreater(compared, page.width * page.height // 2)
        # The comparison covered what matters: both beans, the red line and the arrow.
        red = page.columns_of(RED, range(54, 84))
        self.assertEqual(len(red), 1)
        self.assertEqual(red, desktop.columns_of(RED, range(54, 84)))
        self.assertFalse(inside(cells, red[0], 83))

    def test_go_moves_stop_halts_and_the_buttons_change_the_speed(self):
        self.open("?seed=1&help=0")
        start = self.browser.state()["walker"]
        self.click(360, 25)  # Go
        self.assertEqual(self.browser.state()["mode"], 1)
        self.wait_for(lambda: self.browser.state()["walker"] != start, "the walker did not move")

        speed = lambda: self.browser.run("return document.getElementById('speed').textContent")
        for x, expected in ((310, "15"), (420, "7"), (420, "3")):
            self.click(x, 25)
            self.assertEqual(speed(), expected)
            self.click(700, 190)  # elsewhere, so that the next press is no double click
        self.assertEqual(self.browser.state()["speed"], 3)
        text = lambda name: self.browser.run(f"return document.getElementById('{name}').textContent")
        self.wait_for(lambda: int(text("eaten")) >= 1, "no bean was eaten")

        self.click(600, 25)  # Stop
        self.assertEqual(self.browser.state()["mode"], 0)
        stopped = self.browser.state()
        self.wait_ticks(5)
        self.assertEqual(self.browser.state(), stopped)
        # Every tick while playing took its steps; each bean eaten placed one new bean.
        self.assertGreaterEqual(int(text("eaten")), 1)
        self.assertRegex(text("mean"), r"^\d+\.\d{3}$")
        self.assertGreater(float(text("mean")), 1.0)

    def test_a_double_click_on_plus_raises_the_speed_once(self):
        self.open("?seed=1&help=0")
        self.click(360, 25)  # Go
        builder, pointer = self.pointer()
        pointer.move_to_location(*self.viewport_point(310, 25))
        for _ in range(2):
            pointer.pointer_down()
            pointer.pointer_up()
        builder.perform()
        self.assertEqual(self.browser.state()["speed"], 15)

    def test_dragging_a_bean_puts_the_red_line_at_the_new_threshold(self):
        for kind in (interaction.POINTER_MOUSE, interaction.POINTER_TOUCH):
            with self.subTest(pointer=kind):
                self.open("?beans=100,800&walker=400&help=0")
                self.drag([(100 + ORIGIN_X, 79), (200 + ORIGIN_X, 79), (300 + ORIGIN_X, 79)], kind)
                state = self.browser.state()
                self.assertEqual((state["beanA"], state["beanB"], state["mode"]), (300, 800, 0))
                self.wait_for(lambda: self.pixels().at(300 + ORIGIN_X, 80) == (0, 255, 255), "no repaint")
                with tempfile.TemporaryDirectory() as directory:
                    desktop = desktop_render((300, 800), 400, os.path.join(directory, "scene.png"))
                line = desktop.columns_of(RED, range(54, 84))
                self.assertEqual(len(line), 1)
                self.assertEqual(self.pixels().columns_of(RED, range(54, 84)), line)
                self.assertEqual(state["threshold"] + ORIGIN_X, line[0])

    def test_nothing_outside_the_canvas_reaches_the_world(self):
        self.open("?beans=100,800&walker=400&help=0")
        builder, pointer = self.pointer()
        pointer.move_to_location(*self.viewport_point(100 + ORIGIN_X, 79))
        pointer.pointer_down()
        pointer.move_to_location(*self.viewport_point(150 + ORIGIN_X, 79))
        pointer.move_to_location(*self.viewport_point(300, 240))  # below the canvas
        pointer.pointer_up()
        builder.perform()
        state = self.browser.state()
        self.assertEqual(state["beanA"], 150, "moves outside the canvas belong to the page")
        self.assertEqual(state["mode"], 2, "so does the release")
        # Back over the canvas the drag goes on, as in the window, until a release there.
        self.click(250 + ORIGIN_X, 150)
        state = self.browser.state()
        self.assertEqual((state["beanA"], state["mode"]), (250, 0))


class DenseScreenTest(PageTest):
    """The canvas drawn on twice as many device pixels and narrowed by a small window."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)
        try:
            cls.browser = Browser(window=(700, 600), scale=2)
        except Exception:
            cls.server.stop()
            raise

    def test_pointer_maps_back_to_canvas_pixels(self):
        self.open("?beans=100,800&walker=400&help=0")
        width = self.browser.run("return document.getElementById('scene').clientWidth")
        self.assertLess(width, 1000)
        self.drag([(800 + ORIGIN_X, 79), (600 + ORIGIN_X, 79)])
        state = self.browser.state()
        # One CSS pixel covers more than one canvas pixel here.
        self.assertLessEqual(abs(state["beanB"] - 600), 2)
        self.assertEqual(state["beanA"], 100)
        self.assertEqual(self.browser.run("return getComputedStyle(document.getElementById('scene')).imageRendering"),
                         "pixelated")


class TableTest(PageTest):
    def load_table(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as file:
            file.write(text)
        try:
            self.browser.driver.find_element(By.ID, "table-file").send_keys(file.name)
            return self.wait_for_message()
        finally:
            os.unlink(file.name)

    def test_a_truncated_table_names_its_first_incomplete_row(self):
        with open(os.path.join(SITE, "solution.txt"), encoding="ascii") as file:
            lines = file.read().split("\n")
        for kept, partial, row in ((500, False, 501), (499, True, 500), (0, False, 1)):
            with self.subTest(kept=kept, partial=partial):
                self.open("?beans=100,800&walker=400&help=0")
                text = "\n".join(lines[:kept]) + ("\n" if kept else "")
                if partial:
                    text += lines[kept][: len(lines[kept]) // 2]
                self.assertEqual(self.load_table(text), ["Tarvik", incomplete_text(row)])
                self.close_message()
                self.assertIsNone(self.message(), "one message only")

    def test_a_dropped_table_is_read_the_same_way(self):
        self.open("?beans=100,800&walker=400&help=0")
        self.browser.run("""
            const transfer = new DataTransfer();
            transfer.items.add(new File(['1\\n10\\n'], 'solution.txt', { type: 'text/plain' }));
            document.getElementById('about').dispatchEvent(
                new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));""")
        self.assertEqual(self.wait_for_message(), ["Tarvik", incomplete_text(3)])
        self.close_message()
        self.assertEqual(self.browser.state()["threshold"], 450, "rows from 3 on take the midpoint rule")
        self.assertTrue(self.browser.driver.current_url.startswith(self.server.address))

    def test_a_complete_table_of_the_users_replaces_the_bundled_one(self):
        self.open("?beans=100,300&walker=400&help=0")
        before = self.browser.state()["threshold"]
        rows = ["1" * j for j in range(1, 900)]  # every cell one more than its left neighbour
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as file:
            file.write("\n".join(rows) + "\n")
        try:
            self.browser.driver.find_element(By.ID, "table-file").send_keys(file.name)
            self.wait_for(lambda: self.browser.state()["threshold"] != before, "the table did not change")
        finally:
            os.unlink(file.name)
        self.assertIsNone(self.message())
        threshold = self.browser.state()["threshold"]
        self.wait_for(lambda: self.pixels().columns_of(RED, range(54, 84)) == [threshold + ORIGIN_X],
                      f"the red line is not at {threshold}")


class KeyboardTest(PageTest):
    """Keyboard play on the canvas and the state in words for screen readers."""

    BEAN_A, BEAN_B, WALKER = 0, 1, 2

    def keys(self, *keys, shift=False):
        chain = ActionChains(self.browser.driver)
        if shift:
            chain.key_down(Keys.SHIFT)
        for key in keys:
            chain.send_keys(key)
        if shift:
            chain.key_up(Keys.SHIFT)
        chain.perform()

    def focused(self):
        return self.browser.run("const e = document.activeElement; return e ? e.id : null")

    def picked(self):
        return self.browser.run("return tarvik.keys.picked()")

    def said(self):
        return self.browser.run("return document.getElementById('scene-state').textContent")

    def sentence(self, state, speed=7, mode="已停止"):
        left, right = sorted((state["beanA"], state["beanB"]))
        line, walker = state["threshold"], state["walker"]
        heading = ("kovra 在豆子上" if walker in (left, right) else "kovra 朝两颗豆子走" if left == right
                   else "kovra 朝左边的豆子走" if walker < line else "kovra 朝右边的豆子走")
        return f"豆子在 {left} 和 {right}，kovra 在 {walker}，红线在 {line}：{heading}；速度 {speed}；{mode}"

    def test_keyboard_only_from_the_help_to_a_table_of_ones_own(self):
        self.open("?seed=1")
        self.assertEqual(self.focused(), "message-ok")
        self.keys(Keys.ENTER)
        self.wait_for(lambda: self.browser.run("return tarvik.timing.firstFrame") is not None, "no scene")
        # The first Tab stop is the scene, with bean A picked and its mark shown.
        self.keys(Keys.TAB)
        self.assertEqual(self.focused(), "scene")
        self.assertEqual(self.picked(), self.BEAN_A)
        self.assertTrue(self.browser.run("return tarvik.keys.showsMark()"))

        start = self.browser.state()
        self.keys(Keys.SPACE)
        self.assertEqual(self.browser.state()["mode"], 1)
        self.keys("+", "+", "+", "+", "+")
        self.assertEqual(self.browser.state()["speed"], 255)
        self.wait_for(lambda: self.browser.state()["walker"] != start["walker"], "the walker did not move")
        self.keys(Keys.SPACE)
        self.assertEqual(self.browser.state()["mode"], 0)
        self.assertEqual(self.browser.run("return document.documentElement.scrollTop"), 0, "Space scrolled the page")

        # Each item in turn: Right and Shift+Right, Home, End; Tab past the walker leaves the scene.
        before = self.browser.state()
        self.keys(Keys.ARROW_RIGHT)
        self.keys(Keys.ARROW_RIGHT, shift=True)
        self.assertEqual(self.browser.state()["beanA"], min(before["beanA"] + 11, 899))
        self.keys(Keys.TAB, Keys.HOME)
        self.assertEqual(self.picked(), self.BEAN_B)
        self.assertEqual(self.browser.state()["beanB"], 0)
        self.keys(Keys.TAB, Keys.END, Keys.ARROW_LEFT)
        self.assertEqual(self.picked(), self.WALKER)
        self.assertEqual(self.browser.state()["walker"], 898)
        state = self.browser.state()
        self.assertEqual(self.said(), self.sentence(state, speed=255))
        self.keys(Keys.TAB)
        self.assertEqual(self.focused(), "table-file")
        self.assertFalse(self.browser.run("return tarvik.keys.showsMark()"))
        # Shift+Tab comes back to the walker.
        self.keys(Keys.TAB, shift=True)
        self.assertEqual((self.focused(), self.picked()), ("scene", self.WALKER))
        self.keys(Keys.TAB)

        # The file control, reached by the keyboard, takes a table of the user's.
        rows = ["1" * j for j in range(1, 900)]
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as file:
            file.write("\n".join(rows) + "\n")
        try:
            self.browser.driver.switch_to.active_element.send_keys(file.name)
            self.wait_for(lambda: self.browser.state()["threshold"] == state["beanA"] + state["beanB"],
                          "the table of ones did not replace the bundled one")
        finally:
            os.unlink(file.name)
        self.assertEqual(self.errors(), [])

    def test_the_mark_shows_only_after_a_key(self):
        self.open("?beans=100,800&walker=400&help=0")
        plain = self.pixels()
        self.click(700, 60)  # nowhere: the focus, and no change
        self.assertEqual(self.focused(), "scene")
        self.wait_ticks(2)
        self.assertEqual(self.pixels().rgb, plain.rgb, "a click showed a mark")

        self.keys(Keys.ARROW_DOWN)  # bean B picked, nothing moved
        self.wait_for(lambda: self.pixels().rgb != plain.rgb, "no mark after a key")
        marked = self.pixels()
        left, top, size = 800 + ORIGIN_X - 5, 74, 12
        changed = [(x, y) for y in range(plain.height) for x in range(plain.width) if marked.at(x, y) != plain.at(x, y)]
        on_border = [(x, y) for x, y in changed if x in (left, left + size - 1) or y in (top, top + size - 1)]
        self.assertEqual(changed, on_border)
        self.assertGreater(len(changed), 10)
        self.assertTrue(all(x in range(left, left + size) and y in range(top, top + size) for x, y in changed))

        # The focus elsewhere in the page: the mark goes.
        self.browser.run("document.getElementById('copy-link').focus()")
        self.wait_for(lambda: self.pixels().rgb == plain.rgb, "the mark stayed without the focus")

    def test_the_canvas_is_named_and_the_live_region_says_the_state(self):
        self.open("?beans=100,800&walker=400&help=0")
        canvas = self.browser.run("""
            const c = document.getElementById('scene');
            return [c.tabIndex, c.getAttribute('role'), c.getAttribute('aria-label'), c.getAttribute('aria-describedby')];""")
        self.assertEqual(canvas[:2], [0, "application"])
        self.assertTrue(canvas[2])
        self.assertEqual(canvas[3], "scene-state")
        self.assertEqual(self.browser.run("return document.getElementById('scene-state').getAttribute('aria-live')"),
                         "polite")
        self.assertEqual(self.said(), self.sentence(self.browser.state()))

        # A key's change is said at once.
        self.browser.run("document.getElementById('scene').focus()")
        self.keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.said(), self.sentence(self.browser.state()))
        self.assertIn("豆子在 101 和 800", self.said())

        # Playing, the region changes about once a second, not with every tick.
        self.browser.run("""
            window.changes = 0;
            new MutationObserver(() => ++window.changes).observe(document.getElementById('scene-state'),
                { childList: true, characterData: true, subtree: true });""")
        self.keys(Keys.SPACE)
        start = self.browser.run("return performance.now()")
        self.wait_for(lambda: self.browser.run("return performance.now()") - start > 3500, "time stood still")
        self.keys(Keys.SPACE)
        changes = self.browser.run("return window.changes")
        ticks = self.browser.run("return tarvik.ticks")
        self.assertGreaterEqual(changes, 3, "Go, at least one change while playing, and Stop")
        self.assertLessEqual(changes, 2 + 4, f"{changes} changes in 3.5 s ({ticks} ticks so far)")
        self.assertTrue(self.said().endswith("已停止"))
        self.assertEqual(self.said(), self.sentence(self.browser.state()))


class MissingTableTest(PageTest):
    """A site without solution.txt: the desktop's missing-file message and the midpoint rule."""

    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.mkdtemp(prefix="tarvik-site-")
        for name in os.listdir(SITE):
            if name != "solution.txt":
                shutil.copy(os.path.join(SITE, name), cls.directory)
        cls.site = cls.directory
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.directory, ignore_errors=True)

    def test_missing_file_message_and_midpoint(self):
        self.open("?beans=100,800&walker=400&help=0")
        self.assertEqual(self.wait_for_message(), ["Tarvik", MISSING_TEXT])
        self.close_message()
        self.assertEqual(self.browser.state()["threshold"], 450)
        # The fetch's 404 is the browser's own note; nothing of the page's fails.
        errors = [e for e in self.errors() if "solution.txt" not in e["message"]]
        self.assertEqual(errors, [])


def main():
    global SITE, BIN
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    parser.add_argument("--bin", required=True)
    options, rest = parser.parse_known_args()
    SITE, BIN = os.path.abspath(options.site), os.path.abspath(options.bin)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
