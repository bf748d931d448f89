#!/usr/bin/python3
"""The web edition in a real browser: headless Chromium against the built site, served here.

Usage: test_page.py --site build-web/site --bin build/bin [unittest options]
With TARVIK_SCREENSHOTS=FOLDER the phone tests leave their screenshots there.
"""
import argparse
import itertools
import json
import math
import os
import re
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
from page_session import ROOT, Browser, Server  # noqa: E402

SITE = None
BIN = None
AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", "axe-core", "axe.min.js")
RED = (255, 0, 0)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
CYAN = (0, 255, 255)
ORIGIN_X = 42
SCENE_WIDTH, SCENE_HEIGHT = 1000, 200
IDLE, PLAYING, DRAG_A, DRAG_B, DRAG_WALKER = 0, 1, 2, 3, 4
HELP_TEXT = ("说明:\n\n用鼠标、手指或触控笔拖动小豆子，就可以查看不同状态下的最佳策略；kovra 也可以拖动。\n\n"
             "最佳策略是用一条红线表示的。\n\n"
             "如果kovra在红线的左边，就吃左边的豆子；如果kovra在红线的右边，就吃右边的豆子。\n\n"
             "点击“Go”按钮就可以播放吃豆子动画，点击“Stop”按钮就可以停止播放；播放时点击“+”或“-”可以加快或减慢速度。\n\n"
             "用键盘：按 Tab 键进入画面，空格键或回车键播放或停止，“+”和“-”键改变速度；"
             "Tab 键（或上下方向键）依次选中豆子 A、豆子 B 和 kovra，左右方向键把选中的移动一格，按住 Shift 键移动十格，"
             "Home 和 End 键把它移到两端。\n\n"
             "画面下方的策略实验室显示整体策略，解释每条红线为什么在那里，还可以求解、精确计算平均步数、让两种策略比赛。\n\n"
             "关闭此页面就可以退出。")
MISSING_TEXT = "找不到“solution.txt”，无法查看最佳策略。\n\n将为您演示默认的吃豆策略。"
# Chinese characters and punctuation: none may be left in an English page.
CHINESE = re.compile("[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]")


def incomplete_text(name, row):
    return f"“{name}”不完整，从第 {row} 行起缺少数据。\n\n正在使用的策略表保持不变。"


def too_large_text(name):
    return f"“{name}”太大，不是策略表：策略表不超过 1 MB。\n\n正在使用的策略表保持不变。"


class Pixels:
    """An RGB image: three bytes a pixel, row after row."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    @classmethod
    def from_rgba(cls, width, height, rgba):
        rgb = bytearray(rgba)
        del rgb[3::4]
        return cls(width, height, rgb)

    @classmethod
    def from_png(cls, path):
        with open(path, "rb") as file:
            return cls.from_png_bytes(file.read())

    @classmethod
    def from_png_bytes(cls, png, crop=None):
        """Through ImageMagick, which the other image tests use too; crop: (left, top, width, height)."""
        region = ["-crop", "{2}x{3}+{0}+{1}".format(*crop), "+repage"] if crop else []
        size = subprocess.run(["convert", "png:-", *region, "-format", "%w %h", "info:-"], input=png, check=True,
                              capture_output=True)
        width, height = map(int, size.stdout.split())
        raw = subprocess.run(["convert", "png:-", *region, "-depth", "8", "rgb:-"], input=png, check=True,
                             capture_output=True).stdout
        return cls(width, height, raw)

    def at(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.rgb[at:at + 3])

    def row(self, y):
        return self.rgb[3 * y * self.width:3 * (y + 1) * self.width]

    def colours(self):
        return {tuple(self.rgb[i:i + 3]) for i in range(0, len(self.rgb), 3)}

    def count(self, colour):
        return sum(1 for i in range(0, len(self.rgb), 3) if tuple(self.rgb[i:i + 3]) == colour)

    def differences(self, other, skip=lambda x, y: False):
        """(x, y) of every pixel where the two images differ, leaving out those `skip` names."""
        found = []
        for y in range(self.height):
            if self.row(y) == other.row(y):
                continue
            found += [(x, y) for x in range(self.width) if self.at(x, y) != other.at(x, y) and not skip(x, y)]
        return found

    def columns_of(self, colour, rows):
        return sorted({x for y in rows for x in range(self.width) if self.at(x, y) == colour})

    def runs(self, colour, y, columns):
        """(first column, width) of every run of `colour` on row y within `columns`."""
        result, start = [], None
        for x in list(columns) + [None]:
            inside = x is not None and self.at(x, y) == colour
            if inside and start is None:
                start = x
            elif not inside and start is not None:
                result.append((start, (x if x is not None else columns[-1] + 1) - start))
                start = None
        return result


def inside(cells, x, y):
    return any(c["x"] <= x < c["x"] + c["width"] and c["y"] <= y < c["y"] + c["height"] for c in cells)


def device(units, scale):
    """The first device pixel of scene pixel `units` at `scale`: the scene's rounding rule."""
    return math.floor(units * scale + 0.5)


def desktop_render(beans, walker, output, mode="idle", scale=1):
    command = [os.path.join(BIN, "tarvik-strategy"), "render", "--solution", os.path.join(SITE, "solution.txt"),
               "--beans", str(beans[0]), str(beans[1]), "--walker", str(walker), "--mode", mode, "-o", output]
    if scale != 1:
        command += ["--scale", str(scale)]
    subprocess.run(command, check=True, stderr=subprocess.DEVNULL)
    return Pixels.from_png(output)


def desktop_cells(beans, walker, playing=False, scale=1):
    command = [os.path.join(BIN, "scene_text_cells"), str(beans[0]), str(beans[1]), str(walker),
               "1" if playing else "0"]
    if scale != 1:
        command.append(str(scale))
    result = subprocess.run(command, check=True, capture_output=True, text=True)
    cells = []
    for line in result.stdout.split("\n"):
        if line.strip():
            x, y, width, height = map(int, line.split())
            cells.append({"x": x, "y": y, "width": width, "height": height})
    return cells


class PageTest(unittest.TestCase):
    """One server and one browser for the whole class; each test loads the page afresh."""

    site = None
    browser_options = {}

    @classmethod
    def setUpClass(cls):
        cls.server = Server(cls.site or SITE)
        try:
            cls.browser = Browser(**cls.browser_options)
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

    def layout(self):
        return self.browser.run("return tarvik.layout")

    def pixels(self):
        """The scene as the canvas shows it, put together from its strips, at the scene's scale."""
        canvas = Pixels.from_rgba(*self.browser.canvas_pixels())
        layout = self.layout()
        scale = layout["scale"]
        pitch = device(SCENE_HEIGHT + 8, scale)
        width, height = device(SCENE_WIDTH, scale), device(SCENE_HEIGHT, scale)
        rgb = bytearray(3 * width * height)
        for index, strip in reversed(list(enumerate(layout["strips"]))):
            first = device(strip["offset"], scale)
            left, length = 3 * first, 3 * (device(strip["offset"] + strip["width"], scale) - first)
            for y in range(height):
                rgb[3 * y * width + left:3 * y * width + left + length] = canvas.row(index * pitch + y)[:length]
        return Pixels(width, height, rgb)

    def client_point(self, x, y):
        """Where the middle of scene pixel (x, y) lies in the viewport, in fractional CSS pixels, in
        the first strip that shows it; x and y may be fractional themselves."""
        return self.browser.run("""
            const [x, y] = arguments;
            const canvas = document.getElementById('scene');
            const layout = tarvik.layout;
            // Outside the scene: where the first strip would have it.
            const point = tarvik.sceneLayout.canvasPoint(layout, Math.floor(x), Math.floor(y))
                || { x: tarvik.sceneLayout.dev(Math.floor(x), layout.scale) - tarvik.sceneLayout.dev(layout.strips[0].offset, layout.scale),
                     y: tarvik.sceneLayout.dev(Math.floor(y), layout.scale) };
            const box = canvas.getBoundingClientRect();
            const along = (x - Math.floor(x) || 0.5) * layout.scale, down = (y - Math.floor(y) || 0.5) * layout.scale;
            if (layout.exact) {
                const ratio = devicePixelRatio;
                return [(Math.round(box.left * ratio) + point.x + along) / ratio,
                        (Math.round(box.top * ratio) + point.y + down) / ratio];
            }
            return [box.left + (point.x + along) * box.width / canvas.width,
                    box.top + (point.y + down) * box.height / canvas.height];""", x, y)

    def viewport_point(self, x, y):
        """The whole CSS pixel of the viewport nearest to scene pixel (x, y)."""
        return [int(value) for value in self.client_point(x, y)]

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

    def send_file(self, path):
        self.browser.driver.find_element(By.ID, "table-file").send_keys(path)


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
            self.assertEqual(pixels.at(bean + ORIGIN_X, 80), CYAN)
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
                 "?walker=900&help=0", "?walker=x&help=0", "?help=no&seed=1", "?colour=red&help=0",
                 "?lang=fr&help=0"]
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
                self.assertEqual(self.browser.run("return document.documentElement.lang"), "zh-CN")

    def test_a_copied_link_reproduces_the_state(self):
        self.open("?seed=7&help=0&lang=en")
        self.drag([(self.browser.state()["walker"] + ORIGIN_X, 150), (300 + ORIGIN_X, 150)])
        self.browser.driver.find_element(By.ID, "copy-link").click()
        link = self.browser.run("return document.getElementById('state-link').href")
        state = self.browser.state()
        self.assertEqual(state["walker"], 300)
        self.assertIn(f"beans={state['beanA']},{state['beanB']}", link)
        self.assertIn("lang=en", link, "the link keeps the language asked for")
        self.assertTrue(link.startswith(self.server.address), link)
        self.open(link[len(self.server.address):])
        again = self.browser.state()
        self.assertEqual((again["beanA"], again["beanB"], again["walker"]),
                         (state["beanA"], state["beanB"], state["walker"]))
        self.assertIsNone(self.message())


class LanguageTest(unittest.TestCase):
    """The page's texts in the browser's language, or in the one the address asks for."""

    # The page's texts, by element, in the two languages, while the help is open.
    TEXTS = {
        "zh": {"title": "Tarvik：吃豆子的最佳策略", "speed-text": "速度 -", "open-table": "打开 solution.txt",
               "copy-link": "复制此状态的链接", "state-link": "此状态的链接", "message-ok": "确定",
               "label": "Tarvik：豆子、kovra 和红线表示的最佳策略"},
        "en": {"title": "Tarvik: the best way to eat the beans", "speed-text": "Speed -",
               "open-table": "Open solution.txt", "copy-link": "Copy a link to this state",
               "state-link": "Link to this state", "message-ok": "OK",
               "label": "Tarvik: the beans, kovra, and the red line that shows the best strategy"},
    }
    HTML_LANG = {"zh": "zh-CN", "en": "en"}

    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def page_texts(self, browser):
        return browser.run("""
            const byId = (id) => document.getElementById(id);
            return {title: document.title, lang: document.documentElement.lang,
                    'speed-text': byId('speed-text').textContent, 'open-table': byId('open-table').textContent,
                    'copy-link': byId('copy-link').textContent, 'state-link': byId('state-link').textContent,
                    'message-ok': byId('message-ok').textContent, label: byId('scene').getAttribute('aria-label'),
                    heading: byId('page-heading').textContent, body: document.body.innerText,
                    description: document.querySelector('meta[name="description"]').content,
                    help: byId('message').open ? byId('message-text').textContent : null};""")

    def test_the_browsers_language_or_the_address_chooses(self):
        # browser languages, query, the page's language
        cases = [("en-US", "", "en"), ("de-DE", "", "en"), ("zh-CN", "", "zh"), ("zh-TW,en", "", "zh"),
                 ("de-DE,zh-CN", "", "zh"), ("zh-CN", "lang=en&", "en"), ("en-US", "lang=zh&", "zh"),
                 ("en-US", "lang=xx&", "en")]
        by_language = {}
        for languages, query, _ in cases:
            by_language.setdefault(languages, []).append(query)
        for languages, queries in by_language.items():
            browser = Browser(language=languages)
            try:
                for query in queries:
                    expected = next(page for (l, q, page) in cases if l == languages and q == query)
                    with self.subTest(languages=languages, query=query):
                        browser.open(f"{self.server.address}?{query}seed=1")
                        texts = self.page_texts(browser)
                        self.assertEqual(texts["lang"], self.HTML_LANG[expected])
                        for name, text in self.TEXTS[expected].items():
                            self.assertEqual(texts[name], text, name)
                        self.assertEqual(texts["heading"], self.TEXTS[expected]["title"])
                        self.assertIsNotNone(texts["help"], "the help comes first")
                        if expected == "zh":
                            self.assertEqual(texts["help"], HELP_TEXT)
                        else:
                            for text in texts.values():
                                self.assertIsNone(CHINESE.search(text or ""), text)
                            self.assertIn("finger", texts["help"])
                            self.assertIn("Tab", texts["help"])
                            self.assertNotIn("Alt", texts["help"])
            finally:
                browser.stop()

    def test_english_messages_and_status_have_no_chinese_left(self):
        browser = Browser(language="en-US")
        try:
            browser.open(f"{self.server.address}?seed=1&help=0")
            browser.wait(lambda: browser.run("return tarvik.timing.firstFrame !== null"), "no scene")
            with tempfile.TemporaryDirectory() as directory:
                path = os.path.join(directory, "short.txt")
                with open(path, "w", encoding="ascii") as file:
                    file.write("1\n")
                browser.driver.find_element(By.ID, "table-file").send_keys(path)
                browser.wait(lambda: browser.run("return document.getElementById('message').open"), "no message")
            texts = self.page_texts(browser)
            self.assertEqual(texts["help"], "“short.txt” is incomplete: data is missing from line 2 on.\n\n"
                                            "The table in use stays as it was.")
            browser.driver.find_element(By.ID, "message-ok").click()
            browser.run("document.getElementById('copy-note').textContent = tarvik.texts.linkNotCopied")
            texts = self.page_texts(browser)
            for name, text in texts.items():
                self.assertIsNone(CHINESE.search(text or ""), f"{name}: {text}")
            # Every text of the catalogue has its English.
            self.assertEqual(browser.run("""
                return Object.values(tarvik.texts).filter((text) => /[\\u3000-\\u303f\\u3400-\\u9fff\\uff00-\\uffef]/.test(text));"""),
                [])
        finally:
            browser.stop()


class CatalogueTest(unittest.TestCase):
    """Every text of the page has its translation in every catalogue, and the catalogues are what
    lupdate makes of the page's texts: nothing new, nothing gone, nothing unfinished."""

    def test_catalogues_are_complete_and_current(self):
        translations = os.path.join(ROOT, "web", "translations")
        catalogues = sorted(name for name in os.listdir(translations) if re.fullmatch(r"page_\w+\.ts", name))
        self.assertIn("page_en.ts", catalogues)
        for name in catalogues:
            with self.subTest(catalogue=name), tempfile.TemporaryDirectory() as directory:
                copy = os.path.join(directory, name)
                shutil.copy(os.path.join(translations, name), copy)
                subprocess.run([os.path.join(translations, "update-catalogues"), copy], check=True)
                with open(os.path.join(translations, name), encoding="utf-8") as file:
                    original = file.read()
                with open(copy, encoding="utf-8") as file:
                    updated = file.read()
                self.assertEqual(updated, original, "web/translations/update-catalogues changes the catalogue")
                self.assertNotIn("<translation type=", updated, "unfinished or vanished texts")
                self.assertNotIn("<translation></translation>", updated)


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
        self.assertLessEqual(page.colours(), {BLACK, WHITE, RED, CYAN, (0, 128, 255), (0, 0, 255)})
        self.assertGreater(page.count(BLACK), 1000)

        different = page.differences(desktop, skip=lambda x, y: inside(cells, x, y))
        self.assertEqual(different[:10], [])
        compared = sum(1 for y in range(page.height) for x in range(page.width) if not inside(cells, x, y))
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
                self.wait_for(lambda: self.pixels().at(300 + ORIGIN_X, 80) == CYAN, "no repaint")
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

    def test_a_finger_grabs_what_is_near_and_a_mouse_only_what_it_hits(self):
        self.open("?beans=100,800&walker=400&help=0")
        # 20 CSS pixels above bean A, whose top row is 77: too far for a mouse, near enough for a finger.
        x, y = self.client_point(142.5, 77 - 20)
        self.browser.mouse("mouseMoved", x, y)
        self.browser.mouse("mousePressed", x, y)
        self.assertEqual(self.browser.state()["mode"], IDLE)
        self.browser.mouse("mouseReleased", x, y)
        self.browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        try:
            self.browser.touch("touchStart", x, y)
            self.assertEqual(self.browser.state()["mode"], DRAG_A)
            # The bean goes as far as the finger, not to where the finger is.
            self.browser.touch("touchMove", x + 50, y)
            self.browser.touch("touchEnd")
        finally:
            self.browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
        state = self.browser.state()
        self.assertEqual((state["beanA"], state["mode"]), (150, IDLE))


class DensityTest(unittest.TestCase):
    """The canvas at devicePixelRatio 1, 1.25, 1.5, 1.75, 2 and 3 in a 1300 x 700 window: drawn at the
    ratio itself, 1000 CSS pixels wide; one canvas pixel on one device pixel, every tick as wide as
    every other, the desktop's pixels at the same scale outside the texts, and pointers on exact
    scene pixels."""

    # device pixel ratio: the scale the scene is drawn at in a 1300 x 700 window
    SCALES = {1: 1, 1.25: 1.25, 1.5: 1.5, 1.75: 1.75, 2: 2, 3: 3}

    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_each_ratio(self):
        for ratio, scale in self.SCALES.items():
            with self.subTest(ratio=ratio):
                browser = Browser(window=(1300, 700), scale=ratio)
                try:
                    self.check_ratio(browser, ratio, scale)
                finally:
                    browser.stop()

    def test_a_wide_low_window(self):
        """At 1.5 in a 1300 x 400 window the scene at the desktop's size (200 CSS pixels tall) would
        push the buttons off the bottom: it takes the largest scale between 1 and 1.5 at which it
        fits the height, still in one strip, still the desktop's pixels at that scale."""
        browser = Browser(window=(1300, 400), scale=1.5)
        try:
            page = PageTest()
            page.browser, page.server = browser, self.server
            beans, walker = (103, 706), 400
            page.open(f"?beans={beans[0]},{beans[1]}&walker={walker}&help=0")
            layout = page.layout()
            scale = layout["scale"]
            self.assertEqual((layout["exact"], len(layout["strips"])), (True, 1))
            self.assertTrue(1 < scale < 1.5, scale)
            # Room left below the buttons and their margin: none short, and less than a thousandth
            # more of scale would take.
            spare = browser.run("""
                const controls = document.getElementById('controls');
                return window.innerHeight - controls.getBoundingClientRect().bottom
                    - parseFloat(getComputedStyle(controls).marginBottom);""")
            self.assertGreaterEqual(spare, 0)
            larger = round(scale + 0.001, 3)
            self.assertGreater(device(SCENE_HEIGHT, larger) / 1.5 - layout["cssHeight"], spare)
            page.wait_for(lambda: page.pixels().at(device(beans[0] + ORIGIN_X, scale), device(80, scale)) == CYAN,
                          "no scene")
            canvas = page.pixels()
            with tempfile.TemporaryDirectory() as directory:
                desktop = desktop_render(beans, walker, os.path.join(directory, "scene.png"), scale=scale)
            cells = browser.run("return tarvik.cells()") + desktop_cells(beans, walker, scale=scale)
            self.assertEqual((desktop.width, desktop.height), (canvas.width, canvas.height))
            self.assertEqual(canvas.differences(desktop, skip=lambda x, y: inside(cells, x, y))[:10], [])
        finally:
            browser.stop()

    def check_ratio(self, browser, ratio, scale):
        page = PageTest()
        page.browser, page.server = browser, self.server
        # Beans whose boxes (columns p + 40..p + 45) keep two columns clear of every tick (42 + 9 i),
        # as a line may reach a pixel into the next column.
        beans, walker = (103, 706), 400
        page.open(f"?beans={beans[0]},{beans[1]}&walker={walker}&help=0")
        threshold = browser.state()["threshold"]
        layout = page.layout()
        self.assertEqual((layout["ratio"], layout["exact"], layout["scale"], len(layout["strips"])),
                         (ratio, True, scale, 1))
        self.assertAlmostEqual(layout["cssWidth"], SCENE_WIDTH, delta=1)
        # The browser's own count of the canvas's device pixels.
        device_box = browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            new ResizeObserver((entries) => {
                const box = entries[0].devicePixelContentBoxSize[0];
                done([box.inlineSize, box.blockSize]);
            }).observe(document.getElementById('scene'), { box: 'device-pixel-content-box' });""")
        self.assertEqual(device_box, [device(SCENE_WIDTH, scale), device(SCENE_HEIGHT, scale)])

        # What the screen shows is the canvas, pixel for pixel.
        page.wait_for(lambda: page.pixels().at(device(beans[0] + ORIGIN_X, scale), device(80, scale)) == CYAN,
                      "no scene")
        canvas = page.pixels()
        left, top = browser.run("""
            const box = document.getElementById('scene').getBoundingClientRect();
            return [Math.round(box.left * devicePixelRatio), Math.round(box.top * devicePixelRatio)];""")
        screen = Pixels.from_png_bytes(browser.screenshot_png(), crop=(left, top, canvas.width, canvas.height))
        different = screen.differences(canvas)
        self.assertEqual(different[:10], [], f"{len(different)} pixels differ")

        # Every tick of the ruler one width, ceil(s) device pixels, where the rounding rule puts its
        # column; the row just above the baseline. The red line may cover a tick beside it.
        width = math.ceil(scale)
        ticks = screen.runs(BLACK, device(79, scale), range(device(40, scale), device(945, scale)))
        expected = [(device(ORIGIN_X + 9 * i, scale), width) for i in range(101)
                    if abs(9 * i - threshold) > 1]
        self.assertEqual([tick for tick in ticks if abs(tick[0] - device(threshold + ORIGIN_X, scale)) > 2 * width],
                         expected)

        # The scene's pixels: the desktop's at the same scale, outside the texts.
        with tempfile.TemporaryDirectory() as directory:
            desktop = desktop_render(beans, walker, os.path.join(directory, "scene.png"), scale=scale)
        cells = browser.run("return tarvik.cells()") + desktop_cells(beans, walker, scale=scale)
        self.assertEqual((desktop.width, desktop.height), (canvas.width, canvas.height))
        self.assertEqual(canvas.differences(desktop, skip=lambda x, y: inside(cells, x, y))[:10], [])

        # Pointers: every device pixel of a scene pixel is that scene pixel. Bean A's corner pixel
        # (a + 40, 77) and the pixels beside its box miss; (a + 40, 78) and (a + 45, 79) hit.
        def unit_of(pixel):
            unit = math.ceil((pixel + 0.5) / scale) - 1
            while device(unit + 1, scale) <= pixel:
                unit += 1
            while device(unit, scale) > pixel:
                unit -= 1
            return unit

        def points_in(unit, start):
            """Viewport coordinates (CSS pixels) that lie in the scene pixel's device pixels. At a
            whole ratio its first and last device pixels, short of their middles (which a browser
            may round either way); at a fractional one, where the mouse reports whole CSS pixels,
            every whole CSS pixel whose device pixel belongs to the scene pixel (there may be none)."""
            first, end = device(unit, scale), device(unit + 1, scale)
            if scale == int(scale):
                return [(start + pixel + 0.4) / ratio for pixel in (first, end - 1)]
            lowest, highest = math.floor((start + first) / ratio) - 1, math.ceil((start + end) / ratio) + 1
            return [css for css in range(lowest, highest + 1) if unit_of(math.floor(css * ratio - start + 1e-6)) == unit]

        left, top = browser.run("""
            const box = document.getElementById('scene').getBoundingClientRect();
            return [Math.round(box.left * devicePixelRatio), Math.round(box.top * devicePixelRatio)];""")
        a = beans[0]
        tried = 0
        # The last four on scene pixels that are two device pixels wide and high at 1.5, so that
        # whole CSS pixels reach them wherever the canvas starts.
        for (x, y), hit in (((a + 40, 77), False), ((a + 40, 78), True), ((a + 45, 79), True), ((a + 39, 79), False),
                            ((a + 46, 79), False), ((a + 42, 82), True), ((a + 42, 83), False),
                            ((a + 41, 80), True), ((a + 43, 78), True), ((a + 47, 80), False), ((a + 41, 84), False)):
            pairs = zip(points_in(x, left), points_in(y, top)) if scale == int(scale) \
                else itertools.product(points_in(x, left), points_in(y, top))
            for point in pairs:
                tried += 1
                browser.mouse("mouseMoved", *point)
                browser.mouse("mousePressed", *point)
                mode = browser.state()["mode"]
                browser.mouse("mouseReleased", *point)
                self.assertEqual(mode, DRAG_A if hit else IDLE, f"({x}, {y}) at {point}")
        # The mouse reports whole CSS pixels, which at a fractional ratio reach only some device
        # pixels; the page's own mapping takes every device pixel of the canvas, across and down.
        self.assertGreaterEqual(tried, 4)
        columns, rows = browser.run("""
            const layout = tarvik.layout;
            const canvas = document.getElementById('scene');
            const columns = [], rows = [];
            for (let x = 0; x < canvas.width; ++x)
                columns.push(Math.floor(tarvik.sceneLayout.scenePoint(layout, x + 1e-6, 0).x));
            for (let y = 0; y < canvas.height; ++y)
                rows.push(Math.floor(tarvik.sceneLayout.scenePoint(layout, 0, y + 1e-6).y));
            return [columns, rows];""")
        self.assertEqual(columns, [unit_of(x) for x in range(device(SCENE_WIDTH, scale))])
        self.assertEqual(rows, [unit_of(y) for y in range(device(SCENE_HEIGHT, scale))])
        # A drag lands on the position under the pointer.
        for target in (0, 57, 899):
            start = page.client_point(browser.state()["beanA"] + 42, 79)
            end = page.client_point(target + ORIGIN_X, 79)
            browser.mouse("mouseMoved", *start)
            browser.mouse("mousePressed", *start, clicks=1)
            browser.mouse("mouseMoved", *end)
            browser.mouse("mouseReleased", *end)
            self.assertEqual(browser.state()["beanA"], target)
            browser.mouse("mouseMoved", 1, 1)  # away, so that the next press is no double click
        self.assertEqual([e for e in browser.console() if e["level"] == "SEVERE"], [])


class PhoneTest(unittest.TestCase):
    """A 390 x 844 phone, upright and on its side: every text at least 9 CSS pixels tall, nothing
    wider than the screen, and a finger 20 CSS pixels beside an item still grabs it."""

    PHONES = {"portrait": (390, 844, 3), "landscape": (844, 390, 3)}
    MIN_TEXT = 9

    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_phones(self):
        for name, phone in self.PHONES.items():
            with self.subTest(phone=name):
                browser = Browser(phone=phone)
                try:
                    page = PageTest()
                    page.browser, page.server = browser, self.server
                    self.check_help(page)
                    self.check_texts_and_room(page, name)
                    self.check_touch(page)
                finally:
                    browser.stop()

    def overflows(self, browser):
        """Every element that reaches past the screen's sides or has more content than room."""
        return browser.run("""
            const width = document.documentElement.clientWidth;
            const found = [];
            if (document.documentElement.scrollWidth > width)
                found.push(['page', document.documentElement.scrollWidth, width]);
            for (const element of document.querySelectorAll('body *')) {
                const style = getComputedStyle(element);
                const closed = element.closest('dialog:not([open])');
                if (closed || style.display === 'none' || element.closest('.visually-hidden')
                    || element.id === 'table-file')
                    continue;
                const box = element.getBoundingClientRect();
                if (box.width === 0 && box.height === 0)
                    continue;
                const name = element.id || element.tagName;
                if (box.left < -0.5 || box.right > width + 0.5)
                    found.push([name, box.left, box.right]);
                if (element.scrollWidth > element.clientWidth + 1 && style.overflowX !== 'visible')
                    found.push([name, 'clipped', element.scrollWidth, element.clientWidth]);
            }
            return found;""")

    def text_heights(self, browser):
        """(text, height in CSS pixels) of every line of the page's texts and of every text of the scene."""
        return browser.run("""
            const heights = [];
            const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
            for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                const parent = node.parentElement;
                if (!node.textContent.trim() || parent.closest('dialog:not([open]), .visually-hidden, script'))
                    continue;
                const range = document.createRange();
                range.selectNodeContents(node);
                for (const rect of range.getClientRects())
                    if (rect.width > 0)
                        heights.push([node.textContent.trim().slice(0, 20), rect.height]);
            }
            const layout = tarvik.layout;
            for (const cell of tarvik.cells ? tarvik.cells() : [])
                heights.push([`scene ${cell.x},${cell.y}`, cell.height / layout.scale * layout.cssPerPixel]);
            return heights;""")

    def check_help(self, page):
        page.open("?beans=100,700&walker=400")
        self.assertEqual(self.overflows(page.browser), [], "with the help open")
        small = [(t, h) for t, h in self.text_heights(page.browser) if h < self.MIN_TEXT and not t.startswith("scene")]
        self.assertEqual(small, [])
        page.close_message()

    def check_texts_and_room(self, page, name):
        page.wait_for(lambda: page.browser.run("return tarvik.timing.firstFrame !== null"), "no scene")
        page.wait_for(lambda: len(page.browser.run("return tarvik.cells()")) >= 13, "no texts in the scene")
        heights = self.text_heights(page.browser)
        self.assertEqual([(t, h) for t, h in heights if h < self.MIN_TEXT], [])
        self.assertGreaterEqual(len([t for t, _ in heights if t.startswith("scene")]), 13)
        self.assertEqual(self.overflows(page.browser), [])
        layout = page.layout()
        # The whole scene shows, each column in some strip.
        covered = set()
        for strip in layout["strips"]:
            covered |= set(range(strip["offset"], strip["offset"] + strip["width"]))
        self.assertEqual(covered, set(range(SCENE_WIDTH)))
        # Each strip shows its part of the scene, pixel for pixel the desktop's at that scale.
        scale = layout["scale"]
        with tempfile.TemporaryDirectory() as directory:
            desktop = desktop_render((100, 700), 400, os.path.join(directory, "scene.png"), scale=scale)
        cells = page.browser.run("return tarvik.cells()") + desktop_cells((100, 700), 400, scale=scale)
        self.assertEqual(page.pixels().differences(desktop, skip=lambda x, y: inside(cells, x, y))[:10], [])
        folder = os.environ.get("TARVIK_SCREENSHOTS")
        if folder:
            with open(os.path.join(folder, f"phone-{name}.png"), "wb") as file:
                file.write(page.browser.screenshot_png())

    def check_touch(self, page):
        """Presses 20 CSS pixels from each item, away from the others: beans at 100 and 700, the
        walker at 400; while playing "+", "-" and "Stop"."""
        browser = page.browser
        page.open("?beans=100,700&walker=400&help=0")
        away = 20 / page.layout()["cssPerPixel"]  # 20 CSS pixels in scene pixels
        cases = [
            ("bean A from above", (142.5, 77 - away), IDLE, DRAG_A, None),
            ("bean B from below", (742.5, 83 + away), IDLE, DRAG_B, None),
            ("walker from the left", (415 - away, 150), IDLE, DRAG_WALKER, None),
            ("Go from below", (368, 50 + away), IDLE, PLAYING, None),
            ("+ from the left", (301 - away, 25), PLAYING, PLAYING, 15),
            ("- from the right", (436 + away, 25), PLAYING, PLAYING, 7),
            ("Stop from below", (616, 50 + away), PLAYING, IDLE, None),
        ]
        for item, point, before, after, speed in cases:
            with self.subTest(item=item):
                self.assertEqual(browser.state()["mode"], before)
                browser.touch("touchStart", *page.client_point(*point))
                state = browser.state()
                browser.touch("touchEnd")
                self.assertEqual(state["mode"], after)
                if speed is not None:
                    self.assertEqual(state["speed"], speed)
        # Too far: 30 CSS pixels above bean A.
        browser.touch("touchStart", *page.client_point(142.5, 77 - 30 / page.layout()["cssPerPixel"]))
        self.assertEqual(browser.state()["mode"], IDLE)
        browser.touch("touchEnd")


class AccessibilityTest(unittest.TestCase):
    """axe-core finds nothing on the page: with the help open, without it, after every control was
    used, with a message open; and the keyboard's place is visible on every control."""

    @classmethod
    def setUpClass(cls):
        if not os.path.exists(AXE):
            raise unittest.SkipTest(f"{AXE} is missing: npm ci in tests/web")
        with open(AXE, encoding="utf-8") as file:
            cls.axe = file.read()
        cls.server = Server(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def violations(self, browser):
        browser.run(self.axe)
        result = browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document).then((result) => done(result.violations.map((v) => ({
                id: v.id, nodes: v.nodes.map((n) => n.target.join(' ') + ': ' + n.failureSummary)}))),
                (error) => done([{ id: 'axe failed', nodes: [String(error)] }]));""")
        return result

    def test_no_violations_in_either_language(self):
        for language in ("zh-CN", "en-US"):
            with self.subTest(language=language):
                browser = Browser(language=language)
                try:
                    self.check_page(browser)
                finally:
                    browser.stop()

    def check_page(self, browser):
        page = PageTest()
        page.browser, page.server = browser, self.server
        page.open("?seed=1")
        self.assertEqual(self.violations(browser), [], "with the help open")
        page.close_message()
        page.wait_for(lambda: browser.run("return tarvik.timing.firstFrame !== null"), "no scene")
        self.assertEqual(self.violations(browser), [], "without the help")
        self.assertEqual(browser.run("return document.querySelectorAll('main h1').length"), 1)

        # Every control: the file chooser (caught, so that nothing opens), a table that is no
        # table (a message), the copy button (either note), the link, the scene's buttons.
        browser.cdp("Page.setInterceptFileChooserDialog", {"enabled": True})
        browser.driver.find_element(By.ID, "open-table").click()
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "empty.txt")
            open(path, "w").close()
            page.send_file(path)
            page.wait_for_message()
        self.assertEqual(self.violations(browser), [], "with a message open")
        page.close_message()
        browser.driver.find_element(By.ID, "copy-link").click()
        page.wait_for(lambda: browser.run("return document.getElementById('copy-note').textContent") != "",
                      "no note")
        self.assertEqual(self.violations(browser), [], "with the copy's note")
        for note in ("linkCopied", "linkNotCopied"):
            browser.run(f"document.getElementById('copy-note').textContent = tarvik.texts.{note}")
            self.assertEqual(self.violations(browser), [], note)
        page.click(360, 25)  # Go
        page.click(310, 25)  # +
        page.click(600, 25)  # Stop
        self.assertEqual(self.violations(browser), [], "after the scene's buttons")

        # Tab from the top of a fresh page: every stop is a visible control with a visible focus mark.
        page.open("?seed=1&help=0")
        stops = []
        for _ in range(12):
            ActionChains(browser.driver).send_keys(Keys.TAB).perform()
            focused = browser.run("""
                const element = document.activeElement;
                const style = getComputedStyle(element);
                const box = element.getBoundingClientRect();
                return {id: element.id || element.tagName, outline: style.outlineStyle,
                        outlineWidth: parseFloat(style.outlineWidth), width: box.width, height: box.height,
                        opacity: style.opacity};""")
            if stops and focused["id"] == stops[-1]["id"]:
                continue  # Tab picks the scene's items one by one before it leaves the scene
            if focused["id"] == "BODY" or (stops and focused["id"] == stops[0]["id"]):
                break
            focused["mark"] = browser.run("return tarvik.keys.showsMark()")
            stops.append(focused)
        ids = [stop["id"] for stop in stops]
        self.assertEqual(ids[:2], ["scene", "open-table"], "the file's stop is the visible button, not the file input")
        self.assertTrue(stops[0]["mark"], "the scene marks the picked item")
        for stop in stops:
            self.assertNotEqual(stop["outline"], "none", stop)
            self.assertGreaterEqual(stop["outlineWidth"], 2, stop)
            self.assertGreaterEqual(min(stop["width"], stop["height"]), 10, stop)
            self.assertEqual(stop["opacity"], "1", stop)
        self.assertIn("copy-link", ids)
        self.assertIn("state-link", ids)
        self.assertNotIn("table-file", ids)


class TableTest(PageTest):
    def load_table(self, text, name="table.txt"):
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, name)
            with open(path, "w", encoding="ascii") as file:
                file.write(text)
            self.send_file(path)
            return self.wait_for_message()

    def snapshot_table(self):
        self.browser.run("window.tableBefore = tarvik.table().slice()")

    def changed_pairs(self):
        """How many of the 404,550 pairs of positions have another threshold than at the snapshot."""
        return self.browser.run("""
            const table = tarvik.table(), before = window.tableBefore;
            let changed = 0;
            for (let a = 0; a < 900; ++a)
                for (let b = a + 1; b < 900; ++b)
                    changed += table[a * 900 + b] !== before[a * 900 + b];
            return changed;""")

    def test_files_that_are_no_table_leave_the_table_in_use(self):
        self.open("?beans=100,800&walker=400&help=0")
        self.snapshot_table()
        # The bundled table is the optimal one, not the midpoint rule.
        self.assertGreater(self.browser.run("""
            const table = tarvik.table(); let away = 0;
            for (let a = 0; a < 900; ++a)
                for (let b = a + 1; b < 900; ++b)
                    away += table[a * 900 + b] !== ((a + b + 1) >> 1);
            return away;"""), 300000)
        with tempfile.TemporaryDirectory() as directory:
            empty = os.path.join(directory, "empty.txt")
            open(empty, "w").close()
            png = os.path.join(directory, "scene.png")
            shutil.copy(os.path.join(ROOT, "doc", "screenshots", "scene.png"), png)
            huge = os.path.join(directory, "random.bin")
            with open(huge, "wb") as file:
                file.write(os.urandom(1 << 20))
                file.truncate(50 * 1000 * 1000)
            just_too_large = os.path.join(directory, "solution-padded.txt")
            with open(os.path.join(SITE, "solution.txt"), "rb") as source, open(just_too_large, "wb") as file:
                file.write(source.read())
                file.truncate(1024 * 1024 + 1)
            for path, expected in ((empty, incomplete_text("empty.txt", 1)),
                                   (png, incomplete_text("scene.png", 2)),
                                   (huge, too_large_text("random.bin")),
                                   (just_too_large, too_large_text("solution-padded.txt"))):
                with self.subTest(file=os.path.basename(path)):
                    self.send_file(path)
                    self.assertEqual(self.wait_for_message(), ["Tarvik", expected])
                    self.close_message()
                    self.assertEqual(self.changed_pairs(), 0)
        self.assertEqual(self.errors(), [])

    def test_a_truncated_table_names_itself_and_its_first_incomplete_row(self):
        with open(os.path.join(SITE, "solution.txt"), encoding="ascii") as file:
            lines = file.read().split("\n")
        self.open("?beans=100,800&walker=400&help=0")
        self.snapshot_table()
        for kept, partial, row in ((500, False, 501), (499, True, 500), (0, False, 1)):
            with self.subTest(kept=kept, partial=partial):
                text = "\n".join(lines[:kept]) + ("\n" if kept else "")
                if partial:
                    text += lines[kept][: len(lines[kept]) // 2]
                name = f"cut-{kept}.txt"
                self.assertEqual(self.load_table(text, name), ["Tarvik", incomplete_text(name, row)])
                self.close_message()
                self.assertIsNone(self.message(), "one message only")
                self.assertEqual(self.changed_pairs(), 0)

    def test_a_dropped_table_is_read_the_same_way(self):
        self.open("?beans=100,800&walker=400&help=0")
        before = self.browser.state()["threshold"]
        self.browser.run("""
            const transfer = new DataTransfer();
            transfer.items.add(new File(['1\\n10\\n'], 'dropped.txt', { type: 'text/plain' }));
            document.getElementById('about').dispatchEvent(
                new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));""")
        self.assertEqual(self.wait_for_message(), ["Tarvik", incomplete_text("dropped.txt", 3)])
        self.close_message()
        self.assertEqual(self.browser.state()["threshold"], before)
        self.assertTrue(self.browser.driver.current_url.startswith(self.server.address))

    def test_a_complete_table_of_the_users_replaces_the_bundled_one(self):
        self.open("?beans=100,300&walker=400&help=0")
        before = self.browser.state()["threshold"]
        rows = ["1" * j for j in range(1, 900)]  # every cell one more than its left neighbour
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "mine.txt")
            with open(path, "w", encoding="ascii") as file:
                file.write("\n".join(rows) + "\n")
            self.send_file(path)
            self.wait_for(lambda: self.browser.state()["threshold"] != before, "the table did not change")
        self.assertIsNone(self.message())
        threshold = self.browser.state()["threshold"]
        self.assertEqual(threshold, 300 + 100)  # row 300 starts at 300 and climbs by one a column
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
        self.assertEqual(self.focused(), "open-table")
        self.assertFalse(self.browser.run("return tarvik.keys.showsMark()"))
        # Shift+Tab comes back to the walker.
        self.keys(Keys.TAB, shift=True)
        self.assertEqual((self.focused(), self.picked()), ("scene", self.WALKER))
        self.keys(Keys.TAB)

        # The file button, reached by the keyboard, opens the file chooser (caught here, so that
        # nothing opens), which takes a table of the user's.
        self.browser.cdp("Page.setInterceptFileChooserDialog", {"enabled": True})
        self.browser.run("""window.chooserOpened = false;
            document.getElementById('table-file').addEventListener('click', () => { window.chooserOpened = true; });""")
        self.keys(Keys.ENTER)
        self.assertTrue(self.browser.run("return window.chooserOpened"))
        rows = ["1" * j for j in range(1, 900)]
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as file:
            file.write("\n".join(rows) + "\n")
        try:
            self.send_file(file.name)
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
        # Stop is said once, with the beans eaten and the mean.
        eaten, mean = (self.browser.run(f"return document.getElementById('{name}').textContent") for name in ("eaten", "mean"))
        self.assertEqual(self.said(), f"{self.sentence(self.browser.state())}；已吃豆子 {eaten}，平均每颗豆子 {mean} 步。")
        self.assertTrue(self.sentence(self.browser.state()).endswith("已停止"))


class MissingTableTest(PageTest):
    """A site without solution.txt: the desktop's missing-file message and the midpoint rule."""

    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.mkdtemp(prefix="tarvik-site-")
        for name in os.listdir(SITE):
            source = os.path.join(SITE, name)
            if os.path.isdir(source):  # the strategy lab's modules
                shutil.copytree(source, os.path.join(cls.directory, name))
            elif name != "solution.txt":
                shutil.copy(source, cls.directory)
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

    def test_the_worlds_message_in_english(self):
        self.open("?beans=100,800&walker=400&help=0&lang=en")
        self.assertEqual(self.wait_for_message(), [
            "Tarvik", "Tarvik cannot find “solution.txt”, so it cannot show the best strategy.\n\n"
                      "It shows a simple default strategy instead: kovra heads for the nearer bean."])
        self.close_message()
        self.assertEqual(self.browser.state()["threshold"], 450)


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
