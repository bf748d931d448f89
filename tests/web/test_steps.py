#!/usr/bin/python3
"""The strategy lab's step by step view in a real browser: headless Chromium against the built site.

Usage: test_steps.py --site build-web/site --bin build/bin [unittest options]
Each sweep's map and table against the solver's strategy after that many sweeps (step_table, a
native run of the solver), the bounds against the solve's own, the keyboard on its controls,
policy iteration from the nearer bean to the bundled table, and axe-core in its states.
"""
import base64
import os
import subprocess
import sys
import unittest

import numpy
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_lab  # noqa: E402
import test_page  # noqa: E402
from test_lab import POSITIONS, LabTest  # noqa: E402

# A changed pair's colour: its departure's colour at this share of its brightness.
CHANGED_SHADE = 0.4


def departure_colours(table, scale_end):
    """The strategy map's colours for a table, [row][column] with b upwards, as the plot colours it."""
    a, b = numpy.meshgrid(numpy.arange(POSITIONS), numpy.arange(POSITIONS))  # [b][a]
    s = numpy.clip((table[a, b] - ((a + b + 1) >> 1)) / scale_end, -1.0, 1.0)
    fade = numpy.floor(255.0 * (1.0 - numpy.abs(s)) + 0.5)
    rgb = numpy.stack([numpy.where(s >= 0, 255.0, fade), fade, numpy.where(s >= 0, fade, 255.0)], axis=2)
    return rgb[::-1]


def scale_end(table):
    return max(1.0, float(numpy.abs(table - ((numpy.add.outer(numpy.arange(POSITIONS), numpy.arange(POSITIONS)) + 1) >> 1)).max()))


class StepsHelpers:
    def steps(self):
        return self.browser.run("return tarvik.lab.steps()")

    def wait_shown(self, sweep):
        self.wait_for(lambda: (self.steps()["shown"] or {}).get("sweep") == sweep and self.steps()["sweep"] == sweep,
                      f"sweep {sweep} is not shown")
        return self.steps()["shown"]


class StepsTest(StepsHelpers, LabTest):
    def native_table(self, sweep):
        result = subprocess.run([os.path.join(test_page.BIN, "step_table"), str(POSITIONS), str(sweep)],
                                check=True, capture_output=True, text=True)
        return numpy.array([row.split() for row in result.stdout.splitlines()], dtype=numpy.int64)

    def page_table(self, sweep):
        encoded = self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            tarvik.lab.stepTable(arguments[0]).then((table) => {
                const bytes = new Uint8Array(table.buffer);
                let text = '';
                for (let i = 0; i < bytes.length; i += 0x8000)
                    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
                done(btoa(text));
            });""", sweep)
        return numpy.frombuffer(base64.b64decode(encoded), dtype=numpy.int32).reshape(POSITIONS, POSITIONS).astype(numpy.int64)

    def step_map(self):
        page = self.canvas_rgba("lab-step-map")
        self.assertEqual((page.width, page.height), (POSITIONS, POSITIONS))
        return numpy.frombuffer(bytes(page.rgb), dtype=numpy.uint8).reshape(POSITIONS, POSITIONS, 3).astype(numpy.int64)

    def test_each_sweep_shows_the_solvers_strategy_after_that_many_sweeps(self):
        self.open_lab()
        self.click_id("lab-midpoint")
        self.wait_figures("midpoint")
        # "One sweep" before any solve: a solve first, then its first sweep.
        self.click_id("lab-one-sweep")
        self.wait_figures("solved")
        shown = self.wait_shown(1)
        sweeps = self.steps()["sweeps"]
        log = self.browser.run("return tarvik.lab.solveLog()")
        self.assertEqual(sweeps, len(log))
        self.assertEqual(shown["changed"], 0)

        # Then by the button, the slider's keys and the slider's end.
        self.click_id("lab-one-sweep")
        self.wait_shown(2)
        slider = self.browser.driver.find_element(By.ID, "lab-step-slider")
        slider.send_keys(Keys.ARROW_RIGHT)
        self.wait_shown(3)
        slider.send_keys(Keys.END)
        self.wait_shown(sweeps)
        slider.send_keys(Keys.HOME)
        self.wait_shown(1)

        # Every sweep's map on the scale of the solve's own table (the last sweep's).
        end = scale_end(self.native_table(sweeps))
        previous = None
        for sweep in (1, 2, 3, 4, 6, sweeps):
            with self.subTest(sweep=sweep):
                expected = self.native_table(sweep)
                numpy.testing.assert_array_equal(self.page_table(sweep), expected)
                self.browser.run("tarvik.lab.instance.steps.choose(arguments[0])", sweep)
                shown = self.wait_shown(sweep)
                # The bounds are the solve's own at that sweep.
                self.assertEqual((shown["lower"], shown["upper"]), (log[sweep - 1]["lower"], log[sweep - 1]["upper"]))
                self.assertEqual(shown["range"], end)
                before = self.native_table(sweep - 1) if sweep > 1 else expected
                changed = before != expected
                self.assertEqual(shown["changed"], int(numpy.triu(changed, 1).sum()))
                colours = departure_colours(expected, end)
                shaded = numpy.floor(colours * CHANGED_SHADE + 0.5)
                # The map, pixel for pixel: the changed pairs (both ways round) shaded.
                wanted = numpy.where(changed.T[::-1][:, :, None], shaded, colours).astype(numpy.int64)
                mismatched = numpy.argwhere(numpy.any(self.step_map() != wanted, axis=2))
                self.assertEqual(len(mismatched), 0, f"pixels (row, column) {mismatched[:5].tolist()}")
                self.assertIn(str(sweep), self.browser.run("return document.getElementById('lab-step-position').textContent"))
                previous = expected
        self.assertGreater(self.steps()["shown"]["high"], self.steps()["shown"]["low"])
        # The last sweep's strategy is the solve's table, which is the bundled one.
        a, b = numpy.triu_indices(POSITIONS, 1)
        numpy.testing.assert_array_equal(previous[a, b], numpy.clip(self.bundled[a, b], a + 1, b))

    def test_a_slow_play_goes_a_sweep_at_a_time_and_pauses(self):
        # In a low window the view lies far below: a solve keeps no sweeps; once it nears, the
        # next solve keeps them.
        self.browser.driver.set_window_size(1200, 400)
        try:
            self.open_lab()
            self.browser.run("window.scrollTo(0, 0)")
            self.assertFalse(self.steps()["wanted"])
            self.click_id("lab-solve")
            self.wait_figures("solved")
            self.assertEqual(self.steps()["sweeps"], 0)
            self.assertIsNone(self.steps()["shown"])
            self.click_id("lab-midpoint")
            self.wait_figures("midpoint")
        finally:
            self.browser.driver.set_window_size(*self.browser_options["window"])
        self.browser.run("document.getElementById('lab-steps').scrollIntoView()")
        self.wait_for(lambda: self.steps()["wanted"], "the view is not wanted in view")
        self.click_id("lab-solve")
        self.wait_figures("solved")
        self.wait_shown(1)
        self.click_id("lab-step-play")
        self.assertTrue(self.steps()["playing"])
        self.assertEqual(self.browser.run("return document.getElementById('lab-step-play').getAttribute('aria-pressed')"), "true")
        # One after the other, none skipped, however long the worker takes for one.
        seen = []
        def advanced():
            shown = self.steps()["shown"]["sweep"]
            if not seen or seen[-1] != shown:
                seen.append(shown)
            return shown >= 3
        self.wait_for(advanced, "the play does not go on")
        self.assertEqual(seen, list(range(seen[0], seen[-1] + 1)))
        self.click_id("lab-step-play")
        self.assertFalse(self.steps()["playing"])
        sweep = self.steps()["sweep"]
        self.browser.run("return new Promise((resolve) => setTimeout(resolve, 1500))")
        self.assertEqual(self.steps()["sweep"], sweep, "paused")

    def test_policy_iteration_from_the_nearer_bean_ends_on_the_bundled_table(self):
        self.open_lab()
        self.click_id("lab-midpoint")
        self.wait_figures("midpoint")
        self.click_id("lab-policy-run")
        self.wait_for(lambda: not self.steps()["improving"] and self.steps()["rounds"], "policy iteration did not end")
        figures = self.wait_figures("solved")
        rounds = self.steps()["rounds"]
        self.assertEqual([entry["round"] for entry in rounds], list(range(1, len(rounds) + 1)))
        self.assertEqual(rounds[-1]["improved"], 0)
        self.assertTrue(all(entry["improved"] > 0 for entry in rounds[:-1]))
        means = [(entry["lower"] + entry["upper"]) / 2 for entry in rounds]
        self.assertAlmostEqual(means[0], test_lab.MIDPOINT_MEAN, delta=1e-9)
        self.assertAlmostEqual(means[-1], test_lab.OPTIMUM, delta=1e-9)
        self.assertTrue(all(later <= earlier + 1e-9 for earlier, later in zip(means, means[1:])))
        self.assertAlmostEqual((figures["lower"] + figures["upper"]) / 2, test_lab.OPTIMUM, delta=1e-9)
        self.assertEqual(len(self.browser.driver.find_elements(By.CSS_SELECTOR, "#lab-policy-rounds tbody tr")), len(rounds))
        encoded = self.browser.run("""
            const bytes = tarvik.lab.instance.steps.solution;
            let text = '';
            for (let i = 0; i < bytes.length; i += 0x8000)
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            return btoa(text);""")
        self.assertTrue(base64.b64decode(encoded) == self.bundled_text, "the file differs from the bundled solution.txt")
        self.assertEqual(self.browser.state()["threshold"], int(self.bundled[100, 800]))

    def test_every_new_control_is_reached_and_worked_with_the_keyboard(self):
        self.open_lab()
        self.browser.run("document.getElementById('lab-solve').focus()")
        reached = set()
        for _ in range(12):
            ActionChains(self.browser.driver).send_keys(Keys.TAB).perform()
            reached.add(self.browser.run("return document.activeElement.id"))
        # Before a solve the slider and the play wait; "One sweep" and policy iteration are there.
        self.assertIn("lab-one-sweep", reached)
        self.assertIn("lab-policy-run", reached)
        self.browser.run("document.getElementById('lab-one-sweep').focus()")
        ActionChains(self.browser.driver).send_keys(Keys.ENTER).perform()
        self.wait_figures("solved")
        self.wait_shown(1)
        ActionChains(self.browser.driver).send_keys(Keys.SPACE).perform()
        self.wait_shown(2)
        self.browser.run("document.getElementById('lab-one-sweep').focus()")
        stops = []
        for _ in range(3):
            ActionChains(self.browser.driver).send_keys(Keys.TAB).perform()
            stops.append(self.browser.run("return document.activeElement.id"))
        self.assertEqual(stops, ["lab-step-play", "lab-step-slider", "lab-policy-run"])
        ActionChains(self.browser.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        ActionChains(self.browser.driver).send_keys(Keys.ARROW_RIGHT).perform()
        self.wait_shown(3)


class StepsAccessibilityTest(StepsHelpers, test_lab.LabAccessibilityTest):
    """axe-core finds nothing in the step by step view in either language: before a solve, with a
    sweep shown while playing, and with policy iteration's rounds."""

    # The lab's own accessibility tests run from test_lab.py; this class borrows their browser and
    # their axe-core.
    test_no_violations_in_either_language_in_every_state = None
    test_every_stop_in_the_lab_shows_the_keyboard = None

    def test_no_violations_in_the_steps_states(self):
        for language in ("zh", "en"):
            with self.subTest(language=language):
                self.open_lab(f"?beans=100,800&walker=400&help=0&lang={language}")
                self.browser.run("document.getElementById('lab-steps').scrollIntoView()")
                self.assertEqual(self.violations(), [], "before a solve")
                self.click_id("lab-one-sweep")
                self.wait_figures("solved")
                self.wait_shown(1)
                self.click_id("lab-step-play")
                self.wait_shown(2)
                self.assertEqual(self.violations(), [], "a sweep shown while playing")
                self.click_id("lab-step-play")
                self.click_id("lab-policy-run")
                self.wait_for(lambda: not self.steps()["improving"] and self.steps()["rounds"], "policy iteration did not end")
                self.assertEqual(self.violations(), [], "with policy iteration's rounds")


if __name__ == "__main__":
    test_lab.main()
