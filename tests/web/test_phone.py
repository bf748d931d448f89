#!/usr/bin/python3
"""The page as a phone meets it, in headless Chromium against the built site, served here.

Usage: test_phone.py --site build-web/site --bin build/bin [unittest options]
The lab that costs nothing until it is wanted (and its figures against the native evaluation),
live regions that stay calm while the walker and the race play, the race's lanes at the screen's
pixels, print and forced colours, disabled controls, dark mode, and the page installed and offline.
"""
import argparse
import base64
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_page  # noqa: E402
from page_session import ROOT, Browser, Server  # noqa: E402
from test_page import PageTest, Pixels, device  # noqa: E402

# The lab's worker and its WebAssembly; the lab's own modules come earlier, once its place nears.
WORKER_RESOURCES = ("solver-worker.js", "tarvik-lab.js", "tarvik-lab.wasm")
# The lab's place comes this far into the viewport before the lab loads.
LAB_INSIDE = 0.15
# Every Worker the page makes, counted from before its first script runs.
COUNT_WORKERS = """
    window.workersMade = 0;
    const BrowserWorker = window.Worker;
    window.Worker = class extends BrowserWorker {
        constructor(...args) { super(...args); ++window.workersMade; }
    };"""
# Every change of every live region's text, from before the page's first script runs: elements
# with aria-live, and those whose role makes them live (status, log, alert, output's implicit one).
WATCH_LIVE_REGIONS = """
    window.liveChanges = [];
    const live = (node) => node.nodeType === 1 && (node.hasAttribute('aria-live') || node.tagName === 'OUTPUT'
        || ['status', 'log', 'alert', 'marquee', 'timer'].includes(node.getAttribute('role')));
    new MutationObserver((records) => {
        for (const record of records) {
            let node = record.target.nodeType === 1 ? record.target : record.target.parentElement;
            while (node && !live(node))
                node = node.parentElement;
            if (node && node.getAttribute('aria-live') !== 'off')
                window.liveChanges.push({ region: node.id || node.className || node.tagName, at: performance.now(),
                                          text: node.textContent });
        }
    }).observe(document, { subtree: true, childList: true, characterData: true });"""


def native_evaluation(solution):
    output = subprocess.run([os.path.join(test_page.BIN, "tarvik-strategy"), "evaluate", solution, "--json"],
                            check=True, capture_output=True, text=True).stdout
    return json.loads(output)


class PhoneSession(PageTest):
    """One browser for the class, with scripts of the test's own run before the page's."""

    browser_options = {"phone": (390, 844, 3)}
    before_page = ()

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        for script in cls.before_page:
            cls.browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": script})

    def scroll_to_lab(self):
        self.browser.run("document.getElementById('lab-place').scrollIntoView()")
        self.wait_for(lambda: self.browser.run("return !!(tarvik.lab && tarvik.lab.instance)"), "no lab after scrolling")


class LazyLabTest(PhoneSession):
    before_page = (COUNT_WORKERS, """
        window.shifts = [];
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries())
                if (!entry.hadRecentInput) window.shifts.push(entry.value);
        }).observe({ type: 'layout-shift', buffered: true });""")

    def resources(self):
        return self.browser.run("return performance.getEntriesByType('resource').map((entry) => entry.name)")

    def fetched(self, name):
        return [url for url in self.resources() if url.endswith("/" + name)]

    def test_no_worker_until_it_is_wanted_and_the_built_figures(self):
        self.open("?beans=100,800&walker=400&help=0")
        self.wait_ticks(30)
        for name in WORKER_RESOURCES:
            self.assertEqual(self.fetched(name), [], f"{name} was fetched")
        self.assertEqual(self.browser.run("return window.workersMade"), 0)
        top, height = self.browser.run("return [document.getElementById('lab-place').getBoundingClientRect().top, innerHeight]")
        self.assertGreater(top, (1 - LAB_INSIDE) * height, "a phone's first screen shows only the top of the lab's place")
        self.assertEqual(self.fetched("lab/lab.js"), [])
        self.assertFalse(self.browser.run("return !!tarvik.lab.instance"))

        self.scroll_to_lab()
        native = native_evaluation(os.path.join(test_page.SITE, "solution.txt"))
        figures = self.browser.run("return tarvik.lab.figures()")
        self.assertEqual(figures["kind"], "bundled")
        self.assertEqual([figures["lower"], figures["upper"]], native["bounds"])
        self.assertEqual(figures["sweeps"], native["iterations"])
        mean = (native["bounds"][0] + native["bounds"][1]) / 2
        shown = self.browser.run("return document.getElementById('lab-exact-mean').textContent")
        decimals = len(shown.split(".")[1])
        self.assertGreaterEqual(decimals, 6, shown)
        self.assertEqual(shown, f"{mean:.{decimals}f}")
        self.assertAlmostEqual(mean, native["mean_steps_per_bean"], delta=1e-9)
        # Shown without the worker: it comes only for the departures further down.
        self.assertEqual(self.browser.run("return window.workersMade"), 0)
        self.assertLess(sum(self.browser.run("return window.shifts")), 0.02, "the page moved as the lab came")

        self.browser.run("document.getElementById('lab-departures-title').scrollIntoView()")
        self.wait_for(lambda: self.browser.run("return tarvik.lab.departures() !== null"), "no departures")
        self.assertEqual(self.browser.run("return window.workersMade"), 1)
        self.assertEqual(self.browser.run("return tarvik.lab.figures().lower"), native["bounds"][0],
                         "the worker's evaluation leaves the built figures as they were")


class TallScreenLabTest(PhoneSession):
    """A screen tall enough to show the lab's place at once starts without the lab: it comes with
    the reader's first scroll, or with the place's button."""

    browser_options = {"phone": (390, 1800, 3)}
    before_page = (COUNT_WORKERS,)

    def lab_fetched(self):
        return self.browser.run(
            "return performance.getEntriesByType('resource').some((entry) => entry.name.endsWith('/lab/lab.js'))")

    def test_the_lab_waits_for_a_scroll_or_the_button(self):
        for how in ("scroll", "button"):
            with self.subTest(how=how):
                self.open("?help=0")
                self.wait_ticks(30)
                top = self.browser.run("return document.getElementById('lab-place').getBoundingClientRect().top")
                self.assertLess(top, (1 - LAB_INSIDE) * 1800, "the lab's place is in view at the start")
                self.assertFalse(self.lab_fetched())
                self.assertFalse(self.browser.run("return !!tarvik.lab.instance"))
                if how == "scroll":
                    self.browser.run("scrollBy(0, 40)")
                else:
                    self.browser.driver.find_element(By.ID, "lab-open").click()
                self.wait_for(lambda: self.browser.run("return !!(tarvik.lab && tarvik.lab.instance)"),
                              f"no lab after the {how}")
                self.assertEqual(self.browser.run("return window.workersMade"), 0)


class LiveRegionTest(PhoneSession):
    """At speed 255 the counters change 30 times a second: a screen reader hears at most about one
    change a second, and on Stop one sentence with the beans eaten and the mean."""

    browser_options = {"window": (1200, 1400), "language": "en-US"}
    before_page = (WATCH_LIVE_REGIONS,)
    SECONDS = 5

    def changes_during(self, seconds):
        start = self.browser.run("return performance.now()")
        time.sleep(seconds)
        return [change for change in self.browser.run("return window.liveChanges") if change["at"] >= start]

    def assert_calm(self, changes, seconds, what):
        by_region = {}
        for change in changes:
            by_region.setdefault(change["region"], []).append(change["at"])
        for region, times in by_region.items():
            # Once a second, and one more at either end of the window.
            self.assertLessEqual(len(times), seconds + 2, f"{region} changed {len(times)} times in {seconds} s of {what}")

    def test_play_and_race_at_full_speed(self):
        self.open("?beans=100,800&walker=400&help=0")
        canvas = self.browser.driver.find_element(By.ID, "scene")
        canvas.click()
        # The speed changes while playing.
        canvas.send_keys(Keys.SPACE)
        self.wait_for(lambda: self.browser.state()["mode"] == test_page.PLAYING, "not playing")
        canvas.send_keys("++++++")
        self.wait_for(lambda: self.browser.state()["speed"] == 255, "not at speed 255")
        self.assert_calm(self.changes_during(self.SECONDS), self.SECONDS, "play")
        eaten_before = int(self.browser.run("return document.getElementById('eaten').textContent"))
        self.assertGreater(eaten_before, 0)

        start = self.browser.run("return performance.now()")
        canvas.send_keys(Keys.SPACE)
        self.wait_for(lambda: self.browser.state()["mode"] == test_page.IDLE, "still playing")
        stopped = self.browser.run("return performance.now()")
        time.sleep(1.5)
        said = [change for change in self.browser.run("return window.liveChanges") if change["at"] >= start]
        eaten = self.browser.run("return document.getElementById('eaten').textContent")
        mean = self.browser.run("return document.getElementById('mean').textContent")
        # Stop is said once, and then nothing more while nothing changes.
        announced = [change for change in said if "beans eaten" in change["text"]]
        self.assertEqual(len(announced), 1, said)
        self.assertEqual(announced[0], said[-1])
        self.assertEqual(announced[0]["region"], "scene-state")
        self.assertLessEqual(announced[0]["at"], stopped)
        self.assertTrue(announced[0]["text"].endswith(f"stopped; {eaten} beans eaten, {mean} steps per bean on average."),
                        announced[0]["text"])

        self.browser.run("tarvik.openLab()")
        self.wait_for(lambda: self.browser.run("return !!tarvik.lab.instance"), "no lab")
        self.browser.driver.find_element(By.ID, "lab-race-run").click()
        self.wait_for(lambda: min(lane["eaten"] for lane in self.browser.run("return tarvik.lab.race()")) >= 1,
                      "the race does not go on")
        self.assert_calm(self.changes_during(self.SECONDS), self.SECONDS, "race")


class RaceLaneTest(unittest.TestCase):
    """The race's lanes on whole device pixels at every ratio: each ruler tick as wide as the next
    on the screen itself, and on a phone the labels as tall as the scene's."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server(test_page.SITE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def lane_on_screen(self, page):
        """The first lane's first strip as the screen shows it, and the lane's layout."""
        browser = page.browser
        browser.run("document.getElementById('lab-race-0').scrollIntoView({ block: 'center' })")
        page.wait_for(lambda: browser.run("return tarvik.lab.instance.race.layout !== null"), "no layout")
        time.sleep(0.3)
        box = browser.run("""
            const box = document.getElementById('lab-race-0').getBoundingClientRect();
            return [box.left, box.top, box.width, box.height, devicePixelRatio];""")
        layout = browser.run("return tarvik.lab.instance.race.layout")
        ratio = box[4]
        crop = (round(box[0] * ratio), round(box[1] * ratio), device(layout["strips"][0]["width"], layout["scale"]),
                device(200, layout["scale"]))
        return Pixels.from_png_bytes(browser.screenshot_png(), crop), layout, box

    def test_ticks_even_at_each_ratio(self):
        for scale in (1.5, 2):
            with self.subTest(ratio=scale):
                browser = Browser(window=(1100, 900), scale=scale)
                try:
                    page = PageTest()
                    page.browser, page.server = browser, self.server
                    page.open("?beans=100,800&walker=400&help=0")
                    browser.run("tarvik.openLab()")
                    page.wait_for(lambda: browser.run("return !!(tarvik.lab && tarvik.lab.instance)"), "no lab")
                    shown, layout, box = self.lane_on_screen(page)
                    self.assertAlmostEqual(box[2] * scale, layout["canvasWidth"], delta=0.01,
                                           msg="a canvas pixel to a device pixel")
                    # Row 79 crosses every tick of the ruler, the short ones too.
                    row = device(79, layout["scale"])
                    widths = {width for _, width in shown.runs((0, 0, 0), row, range(shown.width))}
                    # A one-pixel line of the design is the scale rounded up, in device pixels, at every scale.
                    self.assertEqual(widths, {math.ceil(layout["scale"] - 1 / 1024)},
                                     "every tick the same width in device pixels")
                finally:
                    browser.stop()

    def test_labels_legible_on_a_phone(self):
        browser = Browser(phone=(390, 844, 3))
        try:
            page = PageTest()
            page.browser, page.server = browser, self.server
            page.open("?beans=100,800&walker=400&help=0")
            browser.run("tarvik.openLab()")
            page.wait_for(lambda: browser.run("return !!(tarvik.lab && tarvik.lab.instance)"), "no lab")
            browser.run("document.getElementById('lab-race-0').scrollIntoView()")
            page.wait_for(lambda: browser.run("return tarvik.lab.instance.race.layout !== null"), "no layout")
            layout = browser.run("return tarvik.lab.instance.race.layout")
            # The ruler's labels are 15 scene pixels tall.
            self.assertGreaterEqual(15 * layout["cssPerPixel"], 9)
            self.assertTrue(layout["exact"])
            width = browser.run("return document.getElementById('lab-race-0').getBoundingClientRect().right")
            self.assertLessEqual(width, 390)
        finally:
            browser.stop()


class PaperAndContrastTest(PhoneSession):
    browser_options = {"window": (1200, 1400), "language": "en-US"}

    def test_print_shows_the_scene_and_a_legend_in_words(self):
        self.open("?beans=100,800&walker=400&help=0")
        self.browser.run("tarvik.openLab()")
        self.wait_for(lambda: self.browser.run("return !!(tarvik.lab && tarvik.lab.instance)"), "no lab")
        pdf = self.browser.cdp("Page.printToPDF", {"printBackground": False})["data"]
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "page.pdf")
            with open(path, "wb") as file:
                file.write(base64.b64decode(pdf))
            subprocess.run(["pdftoppm", "-png", "-r", "96", "-f", "1", "-l", "1", path, os.path.join(directory, "page")],
                           check=True)
            first = sorted(name for name in os.listdir(directory) if name.endswith(".png"))[0]
            printed = Pixels.from_png(os.path.join(directory, first))
        reds = sum(1 for i in range(0, len(printed.rgb), 3)
                   if printed.rgb[i] > 200 and printed.rgb[i + 1] < 60 and printed.rgb[i + 2] < 60)
        self.assertGreater(reds, 10, "the scene's red line is on paper")
        self.browser.cdp("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            self.assert_legend_in_words()
            self.assertEqual(self.browser.run("return getComputedStyle(document.getElementById('scene')).display"), "block")
        finally:
            self.browser.cdp("Emulation.setEmulatedMedia", {"media": ""})

    def assert_legend_in_words(self):
        labels = self.browser.run("""
            return [...document.querySelectorAll('.lab-legend-labels span')].map((label) => {
                const box = label.getBoundingClientRect();
                return [label.textContent, box.width > 0 && box.height > 0];
            });""")
        self.assertGreater(len(labels), 2)
        for text, shown in labels:
            self.assertRegex(text, r"\d")
            self.assertTrue(shown, text)

    def test_forced_colours_keep_the_legend(self):
        self.open("?beans=100,800&walker=400&help=0")
        self.browser.run("tarvik.openLab()")
        self.wait_for(lambda: self.browser.run("return !!(tarvik.lab && tarvik.lab.instance)"), "no lab")
        self.browser.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "forced-colors", "value": "active"}]})
        try:
            self.assertTrue(self.browser.run("return matchMedia('(forced-colors: active)').matches"))
            bar = self.browser.run("return getComputedStyle(document.querySelector('.lab-legend-bar')).backgroundImage")
            self.assertIn("gradient", bar)
            self.assert_legend_in_words()
        finally:
            self.browser.cdp("Emulation.setEmulatedMedia", {"features": []})

    def test_disabled_controls_look_disabled(self):
        self.open("?beans=100,800&walker=400&help=0")
        self.browser.run("tarvik.openLab()")
        self.wait_for(lambda: self.browser.run("return !!(tarvik.lab && tarvik.lab.instance)"), "no lab")
        looks = self.browser.run("""
            const look = (id) => {
                const style = getComputedStyle(document.getElementById(id));
                return { disabled: document.getElementById(id).disabled, color: style.color,
                         background: style.backgroundColor, cursor: style.cursor, border: style.borderStyle };
            };
            return [look('lab-stop'), look('lab-solve')];""")
        disabled, enabled = looks
        self.assertTrue(disabled["disabled"])
        self.assertFalse(enabled["disabled"])
        for key in ("color", "background", "cursor", "border"):
            self.assertNotEqual(disabled[key], enabled[key], key)
        self.assertEqual(disabled["cursor"], "not-allowed")

    def test_dark_mode_keeps_the_scene_white(self):
        self.browser.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        try:
            self.open("?beans=100,800&walker=400&help=0")
            background = self.browser.run("return getComputedStyle(document.body).backgroundColor")
            channels = [int(value) for value in background[background.index("(") + 1:-1].split(",")[:3]]
            self.assertLess(max(channels), 64, background)
            self.assertIn((255, 255, 255), self.pixels().colours())
            self.assertEqual(self.pixels().at(5, 195), (255, 255, 255), "the scene's own white surface")
            # Dark, yet every text as readable as in light: axe-core over the page and the lab.
            self.browser.run("tarvik.openLab()")
            self.wait_for(lambda: self.browser.run("return !!(tarvik.lab && tarvik.lab.instance)"), "no lab")
            if os.path.exists(test_page.AXE):
                checker = test_page.AccessibilityTest()
                with open(test_page.AXE, encoding="utf-8") as file:
                    checker.axe = file.read()
                self.assertEqual(checker.violations(self.browser), [])
        finally:
            self.browser.cdp("Emulation.setEmulatedMedia", {"features": []})


class InstallTest(unittest.TestCase):
    """The manifest and the service worker: installable, and a second visit plays with no network;
    a new build's worker replaces the old one's cache."""

    def setUp(self):
        # A copy of the site, so that a new build can be made of it here.
        self.folder = tempfile.mkdtemp(prefix="tarvik-site-")
        self.site = os.path.join(self.folder, "site")
        shutil.copytree(test_page.SITE, self.site)
        self.server = Server(self.site)
        self.browser = Browser()

    def tearDown(self):
        try:
            self.browser.stop()
        finally:
            self.server.stop()
            shutil.rmtree(self.folder, ignore_errors=True)

    def page(self):
        page = PageTest()
        page.browser, page.server = self.browser, self.server
        return page

    def wait_controlled(self, page):
        page.wait_for(lambda: self.browser.run("return !!navigator.serviceWorker.controller"), "no service worker")

    def caches(self):
        return self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            caches.keys().then(done);""")

    def test_installable_and_offline(self):
        page = self.page()
        page.open("?help=0")
        self.wait_controlled(page)
        errors = self.browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
        self.assertEqual(errors, [])
        manifest = self.browser.cdp("Page.getAppManifest")
        self.assertEqual(manifest["errors"], [])
        self.assertEqual(len(self.caches()), 1)

        # No server at all now: the page comes from the cache and plays.
        self.server.stop()
        self.browser.driver.get(self.server.address + "?beans=100,800&walker=400&help=0")
        page.wait_for(lambda: self.browser.run("return !!(window.tarvik && tarvik.timing.firstFrame !== null)"),
                      "the page did not come offline")
        self.assertEqual(self.browser.state()["threshold"], page_threshold(test_page.SITE, 100, 800))
        self.browser.driver.find_element(By.ID, "scene").click()
        self.browser.driver.find_element(By.ID, "scene").send_keys(Keys.SPACE)
        page.wait_for(lambda: self.browser.state()["walker"] != 400, "the walker does not walk offline")
        self.server = Server(self.site)  # for tearDown, and unused

    def test_a_new_build_replaces_the_cache(self):
        page = self.page()
        page.open("?help=0")
        self.wait_controlled(page)
        before = self.caches()
        self.assertEqual(len(before), 1)
        with open(os.path.join(self.site, "tarvik.css"), "a", encoding="utf-8") as file:
            file.write("\n/* a new build */\n")
        subprocess.run([sys.executable, os.path.join(ROOT, "web", "make-service-worker.py"), self.site,
                        os.path.join(ROOT, "web", "service-worker.js"), os.path.join(self.site, "service-worker.js")],
                       check=True)
        self.browser.run("return navigator.serviceWorker.getRegistration().then((r) => r.update())")
        page.wait_for(lambda: self.caches() != before and len(self.caches()) == 1, "the old cache stayed")
        self.assertNotEqual(self.caches(), before)


def page_threshold(site, a, b):
    from test_lab import decode_table
    with open(os.path.join(site, "solution.txt"), "rb") as file:
        return int(decode_table(file.read())[a, b])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    parser.add_argument("--bin", required=True)
    options, rest = parser.parse_known_args()
    test_page.SITE, test_page.BIN = os.path.abspath(options.site), os.path.abspath(options.bin)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
