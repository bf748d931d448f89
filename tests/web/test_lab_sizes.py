#!/usr/bin/python3
"""The strategy lab's race far ahead and its own line length, in headless Chromium.

Usage: test_lab_sizes.py --site build-web/site --bin build/bin [unittest options]
The fast-forward's counts against tarvik-strategy simulate and its interval against the exact
difference; the race's lanes without the scene's buttons; at other lengths the lab's table and
figures against tarvik-strategy solve and evaluate, its departures and its map; the gain plot
against the native figures; axe-core and the keyboard in the new states.
"""
import base64
import json
import os
import subprocess
import sys
import tempfile

import numpy
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_lab  # noqa: E402
import test_page  # noqa: E402

BEANS = 100000
# The exact steps per bean that the optimum saves over the nearer bean.
EXACT_SAVING = test_lab.MIDPOINT_MEAN - test_lab.OPTIMUM
SCENE_BUTTON_ROWS = 54
TOLERANCE = 1e-9


def tool(*arguments):
    result = subprocess.run([os.path.join(test_page.BIN, "tarvik-strategy"), *arguments], check=True,
                            capture_output=True, text=True)
    return json.loads(result.stdout)


def decode_table(text, positions):
    """A solution file's thresholds at `positions`, [a][b], as the world's reader gives them."""
    lines = text.split(b"\n")
    table = numpy.zeros((positions, positions), dtype=numpy.int64)
    for j in range(1, positions):
        steps = numpy.frombuffer(lines[j - 1][:j], dtype=numpy.int8).astype(numpy.int64) - ord("0")
        table[j, 0] = table[j - 1, 0] + steps[0]
        table[j, 1:j] = table[j, 0] + numpy.cumsum(steps[1:])
        table[j, j] = j
    return numpy.tril(table) + numpy.tril(table, -1).T


def native_solution(positions):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "solution.txt")
        tool("solve", "--positions", str(positions), "-o", path, "--json")
        with open(path, "rb") as file:
            text = file.read()
        figures = tool("evaluate", path, "--positions", str(positions), "--json")
    return decode_table(text, positions), figures


class SizesTest(test_lab.LabTest):
    def fast_forward(self, seed):
        field = self.browser.driver.find_element(By.ID, "lab-race-seed")
        field.clear()
        field.send_keys(str(seed))
        before = self.browser.run("return tarvik.lab.fastForward()")
        self.click_id("lab-race-fast-forward")
        self.wait_for(lambda: (self.browser.run("return tarvik.lab.fastForward()") or {}) != (before or {})
                      and self.browser.run("return tarvik.lab.fastForward()")["seed"] == seed, "no fast-forward")
        return self.browser.run("return tarvik.lab.fastForward()")

    def set_length(self, positions):
        field = self.browser.driver.find_element(By.ID, "lab-length")
        field.clear()
        field.send_keys(str(positions), Keys.ENTER)
        self.wait_for(lambda: self.browser.run("return tarvik.lab.positions()") == positions, f"the lab is not at {positions}")

    def lab_table(self, positions):
        encoded = self.browser.run("""
            const table = tarvik.lab.instance.table();
            const bytes = new Uint8Array(table.buffer, table.byteOffset, table.byteLength);
            let text = '';
            for (let i = 0; i < bytes.length; i += 0x8000)
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            return btoa(text);""")
        return numpy.frombuffer(base64.b64decode(encoded), dtype=numpy.int32).reshape(positions, positions).astype(numpy.int64)

    def text(self, element_id):
        return self.browser.run(f"return document.getElementById('{element_id}').textContent")


class FastForwardTest(SizesTest):
    browser_options = {"window": (1200, 1400), "language": "en-US"}

    def test_counts_equal_native_runs_and_the_interval_holds_the_exact_difference(self):
        self.open_lab()
        solution = os.path.join(test_page.SITE, "solution.txt")
        # A 95 % interval leaves out the true value now and then: over seeds 100 to 299 this one held
        # it 195 times, and of seeds 1 to 8 it misses at 3 and at 5 (by 0.1 and 0.01 steps).
        for seed in (1, 2, 4, 6, 8):
            with self.subTest(seed=seed):
                result = self.fast_forward(seed)
                for lane, table in zip(result["lanes"], ([solution], ["--midpoint"])):
                    native = tool("simulate", *table, "--beans", str(BEANS), "--seed", str(seed), "--json")
                    self.assertEqual((lane["beans"], lane["steps"]), (native["beans"], native["steps"]))
                difference = result["difference"]
                saved = (result["lanes"][1]["steps"] - result["lanes"][0]["steps"]) / BEANS
                self.assertAlmostEqual(difference["mean"], saved, delta=1e-9)
                self.assertLess(difference["lower"], EXACT_SAVING)
                self.assertGreater(difference["upper"], EXACT_SAVING)
                self.assertGreater(difference["lower"], 0)
                self.assertAlmostEqual(result["exact"], EXACT_SAVING, delta=2e-9)
                self.assertEqual(self.text("lab-ff-difference"),
                                 f"The table in use takes {difference['mean']:.3f} fewer steps per bean than the nearer bean")
                self.assertIn("excludes 0: the table in use does save steps", self.text("lab-ff-interval"))
                self.assertIn(f"{EXACT_SAVING:.4f}", self.text("lab-ff-exact"))
        self.assertEqual(self.errors(), [])

    def test_a_worse_table_reads_as_more_steps(self):
        self.open_lab()
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as file:
            file.write(test_lab.all_zero_text())
        try:
            self.browser.driver.find_element(By.ID, "table-file").send_keys(file.name)
            self.wait_figures("loaded")
            result = self.fast_forward(3)
            native = tool("simulate", file.name, "--beans", str(BEANS), "--seed", "3", "--json")
        finally:
            os.unlink(file.name)
        lane = result["lanes"][0]
        self.assertEqual((lane["beans"], lane["steps"]), (native["beans"], native["steps"]))
        difference = result["difference"]
        self.assertLess(difference["upper"], 0)
        self.assertEqual(self.text("lab-ff-difference"),
                         f"The table in use takes {-difference['mean']:.3f} more steps per bean than the nearer bean")
        self.assertIn("does take more steps", self.text("lab-ff-interval"))
        self.assertAlmostEqual(result["exact"], test_lab.MIDPOINT_MEAN - test_lab.ALL_ZERO_MEAN, delta=2e-9)

    def test_a_failed_job_or_a_lost_worker_gives_the_controls_back(self):
        self.open_lab()
        # A job that throws inside the worker is answered, and the worker goes on with the next.
        reason = self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            tarvik.lab.instance.worker.run({ job: 'no such job' }, [], { failed: done });""")
        self.assertIn("no such job", reason)
        self.assertEqual(self.text("lab-note"), "The computation went wrong and did not finish.")
        # The worker lost in the middle of a fast-forward: its button back, and a fresh worker after.
        self.click_id("lab-race-fast-forward")
        self.browser.run("tarvik.lab.instance.worker.worker.dispatchEvent(new ErrorEvent('error', { message: 'lost' }))")
        self.wait_for(lambda: self.browser.run("return !document.getElementById('lab-race-fast-forward').disabled"),
                      "the fast-forward's button stays disabled")
        self.assertEqual(self.text("lab-ff-status"), "The computation went wrong and did not finish.")
        self.assertEqual(self.text("lab-note"), "The computing module could not start.")
        result = self.fast_forward(1)
        self.assertEqual([lane["beans"] for lane in result["lanes"]], [BEANS, BEANS])
        # Both failures reported on the console, and nothing else.
        self.assertEqual([("no such job" in entry["message"], "(lost)" in entry["message"]) for entry in self.errors()],
                         [(True, False), (False, True)])

    def test_the_lanes_draw_none_of_the_scenes_buttons(self):
        self.open_lab()
        self.click_id("lab-race-run")
        self.wait_for(lambda: min(lane["eaten"] for lane in self.browser.run("return tarvik.lab.race()")) >= 2,
                      "the race does not go on")
        self.click_id("lab-race-run")
        for lane in (0, 1):
            top = self.browser.run("""
                const canvas = document.getElementById(arguments[0]);
                const rows = tarvik.sceneLayout.dev(arguments[1], tarvik.lab.instance.race.layout.scale);
                const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, rows).data;
                return [data.every((value) => value === 255), rows, canvas.height];""", f"lab-race-{lane}", SCENE_BUTTON_ROWS)
            self.assertTrue(top[0], f"lane {lane}'s top {top[1]} rows are not all white")
            # The rest of the lane is still the scene: its ruler, beans and walker below.
            self.assertFalse(self.canvas_rgba(f"lab-race-{lane}").row(80 * top[1] // SCENE_BUTTON_ROWS).count(255)
                             == 3 * self.canvas_rgba(f"lab-race-{lane}").width)
        self.assertNotIn("-", self.text("lab-race-difference").replace("fewer", "").replace("more", ""))


class LengthTest(SizesTest):
    browser_options = {"window": (1200, 1400), "language": "en-US"}

    def test_the_lab_at_other_lengths_equals_the_native_tools(self):
        self.open_lab()
        for positions in (10, 100, 2048):
            with self.subTest(positions=positions):
                self.set_length(positions)
                midpoint = self.wait_figures("midpoint")
                native_midpoint = tool("evaluate", "--midpoint", "--positions", str(positions), "--json")
                self.assertAlmostEqual((midpoint["lower"] + midpoint["upper"]) / 2, native_midpoint["mean_steps_per_bean"],
                                       delta=TOLERANCE)
                self.assertEqual(self.browser.run("return [document.getElementById('lab-map').width, document.getElementById('lab-map').height]"),
                                 [positions, positions])

                self.click_id("lab-solve")
                figures = self.wait_figures("solved")
                table, native = native_solution(positions)
                numpy.testing.assert_array_equal(self.lab_table(positions), table)
                self.assertAlmostEqual((figures["lower"] + figures["upper"]) / 2, native["mean_steps_per_bean"], delta=TOLERANCE)
                # Only the digits the bounds guarantee, each of them the mean's.
                shown = self.text("lab-exact-mean")
                decimals = len(shown.split(".")[1])
                self.assertGreaterEqual(decimals, 6, shown)
                self.assertEqual(shown, f"{(figures['lower'] + figures['upper']) / 2:.{decimals}f}")
                self.assertRegex(self.text("lab-optimum-gap"), r"^0(?![.\d])", "the solved table is the optimum")

                # The departures at this length: every pair whose threshold is not its midpoint.
                self.want_departures()
                count = self.browser.run("return tarvik.lab.departures().savings.length")
                a, b = numpy.triu_indices(positions, 2)
                self.assertEqual(count, int(numpy.count_nonzero(numpy.clip(table[a, b], a + 1, b) != (a + b + 1) >> 1)))
        self.assertEqual(self.errors(), [])

    def test_the_scene_keeps_its_line_and_its_table(self):
        self.open_lab()
        state = self.browser.state()
        self.set_length(10)
        self.wait_figures("midpoint")
        # The map and the departures leave the scene alone and say why.
        self.browser.run("document.getElementById('lab-map-frame').focus()")
        ActionChains(self.browser.driver).send_keys(Keys.ARROW_RIGHT).send_keys(Keys.ENTER).perform()
        self.assertIn("900 positions", self.text("lab-note"))
        self.assertEqual(self.browser.state(), state)
        # A length the lab does not take changes nothing.
        for wrong in ("1", "2049", "2.5"):
            field = self.browser.driver.find_element(By.ID, "lab-length")
            field.clear()
            field.send_keys(wrong, Keys.ENTER)
            self.assertEqual(self.browser.run("return tarvik.lab.positions()"), 10)
            self.assertEqual(self.browser.run("return document.getElementById('lab-length').getAttribute('aria-invalid')"), "true")
        self.click_id("lab-length-scene")
        self.assertEqual(self.browser.run("return tarvik.lab.positions()"), 900)
        self.assertAlmostEqual(self.exact_mean_of(self.wait_figures("bundled")), test_lab.OPTIMUM, delta=TOLERANCE)
        self.assertEqual(self.browser.run("return [document.getElementById('lab-map').width, document.getElementById('lab-map').height]"),
                         [900, 900])

    @staticmethod
    def exact_mean_of(figures):
        return (figures["lower"] + figures["upper"]) / 2

    def test_the_gain_plot_equals_the_native_figures_and_stops(self):
        self.open_lab()
        field = self.browser.driver.find_element(By.ID, "lab-gain-lengths")
        field.clear()
        field.send_keys("100, 10 10")
        self.click_id("lab-gain-compute")
        self.wait_for(lambda: len(self.browser.run("return tarvik.lab.gains()")) == 2, "no gains")
        for point in self.browser.run("return tarvik.lab.gains()"):
            positions = point["positions"]
            optimum = tool("solve", "--positions", str(positions), "--json")["mean_steps_per_bean"]
            midpoint = tool("evaluate", "--midpoint", "--positions", str(positions), "--json")["mean_steps_per_bean"]
            self.assertAlmostEqual(point["optimum"], optimum, delta=TOLERANCE)
            self.assertAlmostEqual(point["midpoint"], midpoint, delta=TOLERANCE)
            self.assertAlmostEqual(point["percent"], (midpoint - optimum) / midpoint * 100, delta=1e-6)
        self.assertEqual(self.browser.run("return document.querySelectorAll('#lab-gain-table tbody tr').length"), 2)

        # The longest line, stopped at once: nothing half done is kept, and the plot takes more.
        field.clear()
        field.send_keys("2048")
        self.click_id("lab-gain-compute")
        self.click_id("lab-gain-stop")
        self.assertFalse(self.browser.run("return document.getElementById('lab-gain-compute').disabled"))
        self.assertEqual([point["positions"] for point in self.browser.run("return tarvik.lab.gains()")], [10, 100])
        for wrong in ("1", "abc", ""):
            field.clear()
            field.send_keys(wrong)
            self.click_id("lab-gain-compute")
            self.assertEqual(self.browser.run("return document.getElementById('lab-gain-lengths').getAttribute('aria-invalid')"), "true")
        self.assertEqual(self.errors(), [])


class SizesAccessibilityTest(SizesTest, test_lab.LabAccessibilityTest):
    def test_no_violations_in_either_language_in_every_state(self):
        for language in ("zh", "en"):
            with self.subTest(language=language):
                self.open_lab(f"?beans=100,800&walker=400&help=0&lang={language}")
                self.fast_forward(2)
                self.assertEqual(self.violations(), [], "after a fast-forward")
                self.set_length(10)
                self.click_id("lab-solve")
                self.wait_figures("solved")
                self.browser.run("document.getElementById('lab-map-frame').focus()")
                ActionChains(self.browser.driver).send_keys(Keys.ENTER).perform()
                field = self.browser.driver.find_element(By.ID, "lab-gain-lengths")
                field.clear()
                field.send_keys("5 10")
                self.click_id("lab-gain-compute")
                self.wait_for(lambda: len(self.browser.run("return tarvik.lab.gains()")) == 2, "no gains")
                self.want_departures()
                self.assertEqual(self.violations(), [], "at another length, solved, with a note and the gain plot")
                field = self.browser.driver.find_element(By.ID, "lab-length")
                field.clear()
                field.send_keys("1", Keys.ENTER)
                self.assertEqual(self.violations(), [], "with a length refused")

    def test_every_stop_in_the_lab_shows_the_keyboard(self):
        self.open_lab()
        self.set_length(20)
        field = self.browser.driver.find_element(By.ID, "lab-gain-lengths")
        field.clear()
        field.send_keys("2048")
        self.click_id("lab-gain-compute")  # Stop is a stop only while it computes
        self.browser.run("document.getElementById('lab-length').focus()")
        ActionChains(self.browser.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).send_keys(Keys.TAB).perform()
        stops = []
        for _ in range(80):
            focused = self.browser.run("""
                const element = document.activeElement;
                if (!element.closest('#lab'))
                    return null;
                const style = getComputedStyle(element);
                return {id: element.id, outline: style.outlineStyle, outlineWidth: parseFloat(style.outlineWidth)};""")
            if focused is None:
                break
            stops.append(focused)
            ActionChains(self.browser.driver).send_keys(Keys.TAB).perform()
        ids = [stop["id"] for stop in stops]
        for control in ("lab-length", "lab-length-use", "lab-length-scene", "lab-race-fast-forward", "lab-gain-lengths",
                        "lab-gain-stop"):
            self.assertIn(control, ids)
        for stop in stops:
            if stop["id"].startswith(("lab-length", "lab-race-fast", "lab-gain")):
                self.assertNotEqual(stop["outline"], "none", stop)
                self.assertGreaterEqual(stop["outlineWidth"], 2, stop)
        self.click_id("lab-gain-stop")


if __name__ == "__main__":
    test_lab.main()
