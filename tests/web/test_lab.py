#!/usr/bin/python3
"""The strategy lab in a real browser: headless Chromium against the built site, served here.

Usage: test_lab.py --site build-web/site --bin build/bin [unittest options]
The map against tarvik-strategy plot, the map's pointing and keyboard, solving in the page (the
download against the bundled table, the bounds, Stop, long tasks), the exact figures, the race
against native runs of the world, and the states where the nearer bean is wrong.
"""
import argparse
import base64
import os
import subprocess
import sys
import tempfile
import time
import unittest

import numpy
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_page  # noqa: E402
from page_session import Browser, Server  # noqa: E402
from test_page import ORIGIN_X, RED, PageTest, Pixels  # noqa: E402

POSITIONS = 900
OPTIMUM = 198.0061962813
MIDPOINT_MEAN = 199.3665057454
ALL_ZERO_MEAN = 299.8311840269
# The plot's margins: with this size its map is 900 pixels square, one per pair.
PLOT_SIZE = "1212x1012"
PLOT_MAP_LEFT, PLOT_MAP_TOP = 70, 56


def decode_table(text):
    """A solution file's thresholds, [a][b], as the world's reader gives them."""
    lines = text.split(b"\n")
    table = numpy.zeros((POSITIONS, POSITIONS), dtype=numpy.int64)
    for j in range(1, POSITIONS):
        steps = numpy.frombuffer(lines[j - 1][:j], dtype=numpy.int8).astype(numpy.int64) - ord("0")
        table[j, 0] = table[j - 1, 0] + steps[0]
        table[j, 1:j] = table[j, 0] + numpy.cumsum(steps[1:])
        table[j, j] = j
    return numpy.tril(table) + numpy.tril(table, -1).T


def all_zero_text():
    return "".join("0" * j + "\n" for j in range(1, POSITIONS))


class LabTest(PageTest):
    """A window tall enough for the scene and the map together, so that pointers reach both."""

    browser_options = {"window": (1200, 1400)}

    @classmethod
    def setUpClass(cls):
        cls.server = Server(test_page.SITE)
        try:
            cls.browser = Browser(**cls.browser_options)
        except Exception:
            cls.server.stop()
            raise
        with open(os.path.join(test_page.SITE, "solution.txt"), "rb") as file:
            cls.bundled_text = file.read()
        cls.bundled = decode_table(cls.bundled_text)

    def open_lab(self, query="?beans=100,800&walker=400&help=0", evaluated=True):
        self.open(query)
        # The lab comes when it nears the viewport; the tests ask for it at once.
        self.wait_for(lambda: self.browser.run("return !!(tarvik.openLab && (tarvik.openLab(), tarvik.lab.instance))"),
                      "no lab")
        if evaluated:
            self.wait_figures("bundled")

    def want_departures(self):
        """The departures come once their list nears the viewport: brought there and waited for."""
        self.browser.run("document.getElementById('lab-departures-title').scrollIntoView()")
        self.wait_for(lambda: self.browser.run("return tarvik.lab.departures() !== null"), "no departures")

    def wait_figures(self, kind):
        self.wait_for(lambda: (self.browser.run("return tarvik.lab.figures()") or {}).get("kind") == kind,
                      f"no exact figures for the {kind} table")
        return self.browser.run("return tarvik.lab.figures()")

    def canvas_rgba(self, canvas_id):
        encoded = self.browser.run("""
            const canvas = document.getElementById(arguments[0]);
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let text = '';
            for (let i = 0; i < data.length; i += 0x8000)
                text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
            return [canvas.width, canvas.height, btoa(text)];""", canvas_id)
        return Pixels.from_rgba(encoded[0], encoded[1], base64.b64decode(encoded[2]))

    def map_box(self):
        return self.browser.run("""
            const box = document.getElementById('lab-map').getBoundingClientRect();
            return [box.left, box.top, box.width, box.height];""")

    def map_point(self, a, b):
        """A viewport point inside pair (a, b)'s cell of the map, and the pair that holds it."""
        left, top, width, height = self.map_box()
        x = int(left + (a + 0.5) * width / POSITIONS)
        y = int(top + (POSITIONS - 1 - b + 0.5) * height / POSITIONS)
        held = (int((x - left) * POSITIONS // width), POSITIONS - 1 - int((y - top) * POSITIONS // height))
        return (x, y), held

    def wait_red_line(self, threshold):
        self.wait_for(lambda: self.pixels().columns_of(RED, range(54, 84)) == [threshold + ORIGIN_X],
                      f"the red line is not at {threshold}")

    def click_id(self, element_id):
        self.browser.driver.find_element(By.ID, element_id).click()


class MapTest(LabTest):
    def test_colours_equal_the_plots_at_sampled_pairs(self):
        self.open_lab()
        with tempfile.TemporaryDirectory() as directory:
            plot = os.path.join(directory, "plot.png")
            subprocess.run([os.path.join(test_page.BIN, "tarvik-strategy"), "plot", os.path.join(test_page.SITE, "solution.txt"),
                            "--size", PLOT_SIZE, "-o", plot], check=True)
            plotted = Pixels.from_png(plot)
        page = self.canvas_rgba("lab-map")
        self.assertEqual((page.width, page.height), (POSITIONS, POSITIONS))
        # The plot frames its map with a black line over the outermost pairs: those are left out.
        inner = (self.bundled - ((numpy.add.outer(numpy.arange(POSITIONS), numpy.arange(POSITIONS)) + 1) >> 1))[1:-1, 1:-1]
        extremes = [numpy.unravel_index(numpy.argmax(inner), inner.shape), numpy.unravel_index(numpy.argmin(inner), inner.shape)]
        samples = [(a, b) for a in range(1, POSITIONS - 1, 29) for b in range(3, POSITIONS - 1, 31)]
        samples += [(1, 1), (1, 898), (898, 1), (898, 898), (450, 451)] + [(int(a) + 1, int(b) + 1) for a, b in extremes]
        colours = set()
        for a, b in samples:
            expected = plotted.at(PLOT_MAP_LEFT + a, PLOT_MAP_TOP + POSITIONS - 1 - b)
            self.assertEqual(page.at(a, POSITIONS - 1 - b), expected, f"pair ({a}, {b})")
            colours.add(expected)
        self.assertGreater(len(colours), 50)

    def test_pressing_and_dragging_put_the_beans_on_the_pair(self):
        for kind in (interaction.POINTER_MOUSE, interaction.POINTER_TOUCH):
            with self.subTest(pointer=kind):
                self.open_lab(evaluated=False)
                path = [self.map_point(a, b) for a, b in ((300, 700), (250, 720), (212, 815))]
                builder, pointer = self.pointer(kind)
                pointer.move_to_location(*path[0][0])
                pointer.pointer_down()
                for point, _ in path[1:]:
                    pointer.move_to_location(*point)
                pointer.pointer_up()
                builder.perform()
                a, b = path[-1][1]
                state = self.browser.state()
                self.assertEqual((state["beanA"], state["beanB"], state["walker"], state["mode"]), (a, b, 400, 0))
                threshold = int(self.bundled[a, b])
                self.assertEqual(state["threshold"], threshold)
                self.wait_red_line(threshold)
                info = self.browser.run("return document.getElementById('lab-map-info').textContent")
                for number in (a, b, threshold, (a + b + 1) >> 1):
                    self.assertIn(str(number), info)

    def test_a_press_takes_beans_lying_together_and_waits_while_playing(self):
        self.open_lab("?beans=500,500&walker=400&help=0", evaluated=False)
        point, (a, b) = self.map_point(120, 500)
        self.click_at(point)
        self.assertEqual(self.browser.state()["beanA"], a)
        self.assertEqual(self.browser.state()["beanB"], b)
        # While playing the world takes no drags, from the map neither.
        self.click(360, 25)  # Go
        point, _ = self.map_point(600, 100)
        self.click_at(point)
        self.assertEqual(self.browser.state()["mode"], 1)
        self.assertTrue(self.browser.run("return document.getElementById('lab-play-note').checkVisibility()"))

    def click_at(self, point):
        builder, pointer = self.pointer()
        pointer.move_to_location(*point)
        pointer.pointer_down()
        pointer.pointer_up()
        builder.perform()

    def test_the_mark_follows_the_beans_dragged_in_the_scene(self):
        self.open_lab(evaluated=False)
        self.drag([(100 + ORIGIN_X, 79), (300 + ORIGIN_X, 79)])
        self.drag([(800 + ORIGIN_X, 79), (650 + ORIGIN_X, 79)])
        left, top, width, height = self.map_box()
        centre = self.browser.run("""
            const box = document.querySelector('.lab-map-mark').getBoundingClientRect();
            return [box.left + box.width / 2, box.top + box.height / 2];""")
        self.assertAlmostEqual(centre[0], left + 300.5 * width / POSITIONS, delta=1)
        self.assertAlmostEqual(centre[1], top + (POSITIONS - 1 - 650 + 0.5) * height / POSITIONS, delta=1)

    def test_the_keyboard_points_and_puts_the_beans(self):
        self.open_lab(evaluated=False)
        self.browser.run("document.getElementById('lab-map-frame').focus()")
        keys = ActionChains(self.browser.driver)
        for _ in range(3):
            keys.send_keys(Keys.ARROW_RIGHT)
        keys.key_down(Keys.SHIFT).send_keys(Keys.ARROW_UP).send_keys(Keys.ARROW_UP).key_up(Keys.SHIFT)
        keys.send_keys(Keys.ARROW_DOWN)
        keys.perform()
        self.assertEqual((self.browser.state()["beanA"], self.browser.state()["beanB"]), (100, 800), "pointing moves nothing")
        ActionChains(self.browser.driver).send_keys(Keys.ENTER).perform()
        state = self.browser.state()
        self.assertEqual((state["beanA"], state["beanB"]), (103, 819))
        self.wait_red_line(int(self.bundled[103, 819]))

    def test_every_control_is_reached_with_the_tab_key(self):
        self.open_lab()
        self.want_departures()
        reached = set()
        self.browser.run("document.activeElement.blur(); document.body.focus()")
        for _ in range(80):
            ActionChains(self.browser.driver).send_keys(Keys.TAB).perform()
            reached.add(self.browser.run("return document.activeElement.id || document.activeElement.className"))
        for control in ("lab-map-frame", "lab-midpoint", "lab-solve", "lab-race-seed", "lab-race-speed", "lab-race-run",
                        "lab-race-restart", "lab-link"):
            self.assertIn(control, reached)


class SolveTest(LabTest):
    def test_stop_stops_and_a_solve_downloads_the_bundled_table_byte_for_byte(self):
        self.open_lab()
        self.click_id("lab-midpoint")
        self.wait_figures("midpoint")

        # Stop from the second sweep's report on: nothing of that solve arrives after it.
        self.browser.run("""tarvik.lab.instance.onSweep = (message) => {
            if (message.sweeps === 2) document.getElementById('lab-stop').click(); };""")
        self.click_id("lab-solve")
        self.wait_for(lambda: self.browser.run("return document.getElementById('lab-solve').disabled") is False,
                      "Stop did not end the solve")
        time.sleep(1.5)
        self.assertEqual([entry["sweeps"] for entry in self.browser.run("return tarvik.lab.solveLog()")], [1, 2])
        self.assertIn("2", self.browser.run("return document.getElementById('lab-solve-status').textContent"))
        self.assertTrue(self.browser.run("return document.getElementById('lab-stop').disabled"))
        self.assertTrue(self.browser.run("return document.getElementById('lab-download').hidden"))
        self.assertEqual(self.browser.run("return tarvik.lab.instance.kind"), "midpoint")
        self.assertEqual(self.browser.state()["threshold"], 450)

        # A fresh worker solves to the end.
        self.browser.run("tarvik.lab.instance.onSweep = null")
        self.click_id("lab-solve")
        figures = self.wait_figures("solved")
        log = self.browser.run("return tarvik.lab.solveLog()")
        gaps = [entry["upper"] - entry["lower"] for entry in log]
        self.assertLess(gaps[-1], 1e-9)
        self.assertGreater(gaps[0], 1.0)
        self.assertEqual([entry["sweeps"] for entry in log], list(range(1, len(log) + 1)))
        self.assertAlmostEqual((figures["lower"] + figures["upper"]) / 2, OPTIMUM, delta=1e-9)
        self.assertEqual(self.browser.state()["threshold"], int(self.bundled[100, 800]))

        with tempfile.TemporaryDirectory() as directory:
            self.browser.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": directory})
            self.click_id("lab-download")
            target = os.path.join(directory, "solution.txt")
            self.wait_for(lambda: os.path.exists(target) and not any(n.endswith(".crdownload") for n in os.listdir(directory)),
                          "no download")
            with open(target, "rb") as file:
                self.assertEqual(file.read(), self.bundled_text)


    def solve_and_list_long_tasks(self):
        """Solves once; the long tasks the page's observer saw from the press to the table in use."""
        begin = self.browser.run("return performance.now()")
        self.click_id("lab-solve")
        self.wait_for(lambda: self.browser.run("return tarvik.lab.instance.kind") == "solved", "no solve")
        end = self.browser.run("return performance.now()")
        return [task for task in self.browser.run("return tarvik.lab.longTasks")
                if begin <= task["start"] <= end and task["duration"] > 50]

    def test_no_task_over_50_ms_while_solving(self):
        # On a machine shared with other work the scheduler can stretch any task past 50 ms while
        # the worker takes a core: a task of the page's own over 50 ms shows in every solve, such
        # a stretch rarely in three.
        self.open_lab()
        seen = []
        for _ in range(3):
            self.click_id("lab-midpoint")
            self.wait_figures("midpoint")
            seen.append(self.solve_and_list_long_tasks())
            if not seen[-1]:
                break
        self.assertEqual(seen[-1], [], f"long tasks in each of three solves: {seen}")


class FiguresTest(LabTest):
    def exact_mean(self, kind):
        figures = self.wait_figures(kind)
        mean = (figures["lower"] + figures["upper"]) / 2
        self.assertTrue(figures["converged"])
        self.assertLess(figures["upper"] - figures["lower"], 1e-9)
        # Only the digits that the bounds (widened by the rounding allowance) guarantee.
        shown = self.browser.run("return document.getElementById('lab-exact-mean').textContent")
        decimals = len(shown.split(".")[1])
        self.assertGreaterEqual(decimals, 6, shown)
        self.assertEqual(shown, f"{mean:.{decimals}f}")
        return mean

    def test_the_bundled_table_the_midpoint_rule_and_a_slow_mixing_table(self):
        self.open_lab(evaluated=False)
        self.assertAlmostEqual(self.exact_mean("bundled"), OPTIMUM, delta=1e-9)
        self.click_id("lab-midpoint")
        self.assertAlmostEqual(self.exact_mean("midpoint"), MIDPOINT_MEAN, delta=1e-9)
        self.assertEqual(self.browser.state()["threshold"], 450)
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as file:
            file.write(all_zero_text())
        try:
            self.browser.driver.find_element(By.ID, "table-file").send_keys(file.name)
            self.assertAlmostEqual(self.exact_mean("loaded"), ALL_ZERO_MEAN, delta=1e-9)
        finally:
            os.unlink(file.name)
        self.assertIsNone(self.message())


class RaceTest(LabTest):
    def native(self, seed, steps, table):
        result = subprocess.run([os.path.join(test_page.BIN, "race_counts"), str(seed), str(steps), table],
                                check=True, capture_output=True, text=True)
        return list(map(int, result.stdout.split()))

    def test_a_race_from_a_fixed_seed(self):
        self.open_lab()
        seed = self.browser.driver.find_element(By.ID, "lab-race-seed")
        seed.clear()
        seed.send_keys("7")
        Select(self.browser.driver.find_element(By.ID, "lab-race-speed")).select_by_value("63")
        self.click_id("lab-race-run")
        self.wait_for(lambda: min(lane["eaten"] for lane in self.browser.run("return tarvik.lab.race()")) >= 25,
                      "the race does not go on")
        self.click_id("lab-race-run")  # pause
        lanes = self.browser.run("return tarvik.lab.race()")
        time.sleep(0.2)
        self.assertEqual(self.browser.run("return tarvik.lab.race()"), lanes, "the race paused")

        steps = lanes[0]["steps"]
        self.assertEqual(lanes[1]["steps"], steps)
        self.assertEqual(steps % 63, 0)
        tables = (os.path.join(test_page.SITE, "solution.txt"), "midpoint")
        for lane, table in zip(lanes, tables):
            eaten, bean_a, bean_b, walker = self.native(7, int(steps), table)
            self.assertEqual((lane["eaten"], lane["beanA"], lane["beanB"], lane["walker"]), (eaten, bean_a, bean_b, walker))
            self.assertEqual(len(lane["placed"]), eaten)
        common = min(len(lane["placed"]) for lane in lanes)
        self.assertEqual(lanes[0]["placed"][:common], lanes[1]["placed"][:common])

        # Each world drawn by the scene's code: its red line at its own table's threshold.
        thresholds = (int(self.bundled[lanes[0]["beanA"], lanes[0]["beanB"]]), (lanes[1]["beanA"] + lanes[1]["beanB"] + 1) >> 1)
        for index, threshold in enumerate(thresholds):
            self.wait_for(lambda: self.canvas_rgba(f"lab-race-{index}").columns_of(RED, range(54, 84)) == [threshold + ORIGIN_X],
                          f"lane {index}'s red line is not at {threshold}")


class NearerBeanTest(LabTest):
    def listed(self):
        encoded = self.browser.run("""
            const fields = tarvik.lab.departures().fields;
            const bytes = new Uint8Array(fields.buffer, fields.byteOffset, fields.byteLength);
            let text = '';
            for (let i = 0; i < bytes.length; i += 0x8000)
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            return btoa(text);""")
        return numpy.frombuffer(base64.b64decode(encoded), dtype=numpy.int16).reshape(-1, 6).astype(numpy.int64)

    def test_exactly_the_states_where_the_table_leaves_the_nearer_bean(self):
        self.open_lab()
        self.want_departures()
        listed = self.listed()
        a, b = numpy.triu_indices(POSITIONS, 2)
        effective = numpy.clip(self.bundled[a, b], a + 1, b)
        midpoint = (a + b + 1) >> 1
        differ = effective != midpoint
        expected = numpy.stack([a, b, effective, midpoint, numpy.minimum(effective, midpoint),
                                numpy.maximum(effective, midpoint) - 1], axis=1)[differ]
        # Every state (a, b, walker) with a walker strictly between the beans that the table sends
        # elsewhere than the nearer bean, as pairs with their runs of walkers.
        self.assertEqual(len(listed), len(expected))
        order = lambda rows: rows[numpy.lexsort((rows[:, 1], rows[:, 0]))]
        numpy.testing.assert_array_equal(order(listed), order(expected))
        sizes = numpy.abs(listed[:, 2] - listed[:, 3])
        self.assertTrue(numpy.all(sizes[:-1] >= sizes[1:]), "the largest departures first")
        savings = self.browser.run("return Array.from(tarvik.lab.departures().savings.slice(0, 1000))")
        self.assertGreater(min(savings), 0, "the optimum's departures save steps")

        # Choosing the first shows it in the scene: its beans, its walker nearest the midpoint.
        self.browser.driver.find_element(By.CSS_SELECTOR, "#lab-departures button").click()
        top = listed[0]
        walker = top[4] if top[2] > top[3] else top[5]
        state = self.browser.state()
        self.assertEqual((state["beanA"], state["beanB"], state["walker"]), (top[0], top[1], walker))
        self.wait_red_line(int(self.bundled[top[0], top[1]]))

        self.click_id("lab-midpoint")
        self.wait_figures("midpoint")
        self.assertEqual(len(self.listed()), 0)
        self.assertEqual(self.browser.run("return document.querySelectorAll('#lab-departures li').length"), 0)


class LabAccessibilityTest(LabTest):
    """axe-core finds nothing in the lab in either language, in each state it shows (figures
    computed, the map pointed at, a note, a finished solve, a race paused, a departure chosen); and
    every stop of the keyboard's in the lab shows where it is."""

    browser_options = {"window": (1200, 1400), "language": "zh-CN"}

    def violations(self):
        if not os.path.exists(test_page.AXE):
            self.skipTest(f"{test_page.AXE} is missing: npm ci in tests/web")
        if not self.browser.run("return typeof axe !== 'undefined'"):
            with open(test_page.AXE, encoding="utf-8") as file:
                self.browser.run(file.read())
        return self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document.getElementById('lab')).then((result) => done(result.violations.map((v) => ({
                id: v.id, nodes: v.nodes.map((n) => n.target.join(' ') + ': ' + n.failureSummary)}))),
                (error) => done([{ id: 'axe failed', nodes: [String(error)] }]));""")

    def test_no_violations_in_either_language_in_every_state(self):
        for language in ("zh", "en"):
            with self.subTest(language=language):
                self.open_lab(f"?beans=100,800&walker=400&help=0&lang={language}", evaluated=False)
                self.assertEqual(self.violations(), [], "while computing")
                self.wait_figures("bundled")
                self.assertEqual(self.violations(), [], "with the figures and the departures")

                self.click(360, 25)  # Go: the map then only takes a note
                self.browser.run("document.getElementById('lab-map-frame').focus()")
                ActionChains(self.browser.driver).send_keys(Keys.ARROW_RIGHT).send_keys(Keys.ARROW_UP).send_keys(Keys.ENTER).perform()
                self.assertEqual(self.browser.state()["mode"], 1)
                self.assertTrue(self.browser.run("return document.getElementById('lab-play-note').checkVisibility()"))
                self.assertEqual(self.violations(), [], "with the map pointed at and a note")
                self.click(600, 25)  # Stop

                self.click_id("lab-solve")
                self.wait_figures("solved")
                self.click_id("lab-race-run")
                self.wait_for(lambda: min(lane["eaten"] for lane in self.browser.run("return tarvik.lab.race()")) >= 1,
                              "the race does not go on")
                self.click_id("lab-race-run")
                self.browser.driver.find_element(By.CSS_SELECTOR, "#lab-departures button").click()
                self.assertEqual(self.violations(), [], "after a solve, a race and a departure chosen")

    def test_every_stop_in_the_lab_shows_the_keyboard(self):
        self.open_lab()
        self.want_departures()
        # Onto the map by the keyboard, which is what makes a browser show its place.
        self.browser.run("document.getElementById('lab-map-frame').focus()")
        ActionChains(self.browser.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).send_keys(Keys.TAB).perform()
        stops = []
        for _ in range(40):
            focused = self.browser.run("""
                const element = document.activeElement;
                if (!element.closest('#lab'))
                    return null;
                const style = getComputedStyle(element);
                const box = element.getBoundingClientRect();
                return {id: element.id || element.className || element.tagName, outline: style.outlineStyle,
                        outlineWidth: parseFloat(style.outlineWidth), width: box.width, height: box.height};""")
            if focused is None:
                break
            stops.append(focused)
            ActionChains(self.browser.driver).send_keys(Keys.TAB).perform()
        ids = [stop["id"] for stop in stops]
        for control in ("lab-map-frame", "lab-midpoint", "lab-solve", "lab-race-seed", "lab-race-run", "lab-link"):
            self.assertIn(control, ids)
        for stop in stops:
            self.assertNotEqual(stop["outline"], "none", stop)
            self.assertGreaterEqual(stop["outlineWidth"], 2, stop)
            self.assertGreaterEqual(min(stop["width"], stop["height"]), 10, stop)


class PhoneTest(LabTest):
    """A phone's screen: 390 by 844 CSS pixels, three device pixels to one, touch."""

    browser_options = {"phone": (390, 844, 3), "language": "en-US"}
    WIDTH = 390

    def test_the_lab_fits_the_width_and_takes_touch(self):
        self.open_lab()
        width = self.browser.run("return document.documentElement.clientWidth")
        self.assertLessEqual(width, self.WIDTH)
        self.assertLessEqual(self.browser.run("return document.documentElement.scrollWidth"), width, "nothing wider than the screen")
        for element_id in ("lab-map-frame", "lab-race-0", "lab-gap-chart", "lab-departures"):
            box = self.browser.run(f"return document.getElementById('{element_id}').getBoundingClientRect().toJSON()")
            self.assertGreaterEqual(box["left"], 0, element_id)
            self.assertLessEqual(box["right"], width, element_id)
        # Every line of text inside its part's box: a part squeezed into a sliver lets its words
        # run out over its border and off the screen.
        spilt = self.browser.run("""
            const found = [];
            for (const part of document.querySelectorAll('#lab .lab-part')) {
                const box = part.getBoundingClientRect();
                const walker = document.createTreeWalker(part, NodeFilter.SHOW_TEXT);
                for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                    if (!node.textContent.trim() || node.parentElement.closest('.visually-hidden'))
                        continue;
                    const range = document.createRange();
                    range.selectNodeContents(node);
                    for (const line of range.getClientRects())
                        if (line.width > 0 && (line.left < box.left - 0.5 || line.right > box.right + 0.5))
                            found.push([node.textContent.trim().slice(0, 20), line.left, line.right, box.left, box.right]);
                }
            }
            return found;""")
        self.assertEqual(spilt, [])
        self.browser.run("document.getElementById('lab-map-frame').scrollIntoView()")
        point, (a, b) = self.map_point(640, 260)
        builder, pointer = self.pointer(interaction.POINTER_TOUCH)
        pointer.move_to_location(*point)
        pointer.pointer_down()
        pointer.pointer_up()
        builder.perform()
        self.assertEqual((self.browser.state()["beanA"], self.browser.state()["beanB"]), (a, b))


class PhoneOnItsSideTest(PhoneTest):
    """The same phone turned: 844 by 390 CSS pixels, wider than a small tablet but with a page no
    wider than the scene's strip."""

    browser_options = {"phone": (844, 390, 3), "language": "en-US"}
    WIDTH = 844


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    parser.add_argument("--bin", required=True)
    options, rest = parser.parse_known_args()
    test_page.SITE, test_page.BIN = os.path.abspath(options.site), os.path.abspath(options.bin)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
