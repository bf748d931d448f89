#!/usr/bin/python3
"""How the strategy lab explains itself, in headless Chromium against the built site.

Usage: test_lab_guide.py --site build-web/site --bin build/bin [unittest options]
The chart of why a red line lies where it does against the table's thresholds, the figures with
only their guaranteed digits (against tarvik-strategy evaluate), the departures in families, the
lab's state in the link, the note beside a control while the scene plays, the help naming the
lab, and axe-core and the keyboard in each new state.
With TARVIK_SCREENSHOTS=FOLDER the chart's picture is left there as lab-why.png.
"""
import base64
import json
import math
import os
import re
import subprocess
import sys
import tempfile

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_page  # noqa: E402
import test_lab  # noqa: E402
from test_lab import POSITIONS, LabTest  # noqa: E402

TIE_MARGIN = 1e-9


def line_of_values(lo, hi, value_at_lo, value_at_hi):
    """The red line that two orders' values place, by the solver's rule (left iff the right bean
    costs more by over the tie margin), clamped as every walker between the beans reads a cell."""
    x = lo + hi + value_at_hi - value_at_lo - TIE_MARGIN
    line = math.ceil(min(2 * hi + 2, max(2 * lo, x)) / 2)
    return min(hi, max(lo + 1, line))


def near_optimum_text(rows=30):
    """The bundled table with `rows` rows raised by one from their middle on: a little above the optimum."""
    with open(os.path.join(test_page.SITE, "solution.txt"), "rb") as file:
        lines = file.read().split(b"\n")
    raised = 0
    for j in range(450, POSITIONS):
        line = bytearray(lines[j - 1])
        if line[j // 2] < ord("9"):
            line[j // 2] += 1
            lines[j - 1] = bytes(line)
            raised += 1
        if raised == rows:
            break
    return b"\n".join(lines)


class GuideTest(LabTest):
    def click(self, x, y):
        """A click on the scene, which lies above the lab: brought into view first."""
        self.browser.run("window.scrollTo(0, 0)")
        super().click(x, y)

    def drag(self, path, **options):
        self.browser.run("window.scrollTo(0, 0)")
        super().drag(path, **options)

    def show_pairs(self, pairs):
        """Each pair put in the scene through the lab's drag, and what the chart then says of it."""
        return self.browser.run("""
            const lab = tarvik.lab.instance;
            return arguments[0].map(([a, b]) => { lab.dragBeans(a, b); return tarvik.lab.why(); });""", pairs)

    def wait_why(self):
        self.browser.run("document.getElementById('lab-why').scrollIntoView()")
        self.wait_for(lambda: (self.browser.run("return tarvik.lab.why()") or {}).get("difference") is not None,
                      "the chart has no values")

    def run_module(self, name, body, *arguments):
        """`body(module, ...arguments)` run in the page on one of the lab's modules."""
        return self.browser.driver.execute_async_script(f"""
            const done = arguments[arguments.length - 1];
            import('./lab/{name}').then((module) => done(({body})(module, ...Array.from(arguments).slice(0, -1))),
                (error) => done({{ error: String(error) }}));""", *arguments)


class WhyChartTest(GuideTest):
    # Wide and narrow pairs, at the ends, near the diagonal, both orders of the beans.
    PAIRS = [(0, 300), (100, 800), (800, 100), (0, 899), (1, 898), (3, 7), (440, 460), (10, 12), (600, 899),
             (250, 330)] + [(a, b) for a in range(0, POSITIONS, 97) for b in range(a + 2, POSITIONS, 89)]

    def check_reasons(self, reasons, table):
        for (a, b), reason in zip(self.PAIRS, reasons):
            lo, hi = min(a, b), max(a, b)
            threshold = min(hi, max(lo + 1, int(table[lo, hi])))
            midpoint = (lo + hi + 1) >> 1
            with self.subTest(pair=(a, b)):
                self.assertEqual((reason["lo"], reason["hi"], reason["threshold"], reason["midpoint"]),
                                 (lo, hi, threshold, midpoint))
                # The two lines, |w - lo| + value at lo and |w - hi| + value at hi, cross where the
                # table's rule puts the line.
                crossing = (lo + hi + reason["valueAtHi"] - reason["valueAtLo"]) / 2
                self.assertAlmostEqual(reason["crossing"], crossing, delta=1e-9)
                self.assertEqual(line_of_values(lo, hi, reason["valueAtLo"], reason["valueAtHi"]), threshold)
                self.assertEqual(reason["line"], threshold)
                shift = threshold - midpoint
                self.assertEqual(reason["shift"], shift)
                sentence = reason["sentence"]
                numbers = [int(n) for n in re.findall(r"(?<![\d.])\d+(?![\d.])", sentence)]
                self.assertIn(threshold, numbers, sentence)
                self.assertIn(midpoint, numbers, sentence)
                if shift == 0:
                    self.assertIn("on the midpoint", sentence)
                else:
                    self.assertIn(f"{abs(shift)} positions {'right' if shift > 0 else 'left'} of the midpoint", sentence)
                    # Half the difference of the two orders' values, rounded by the line's rule, is the shift.
                    half = abs(reason["valueAtHi"] - reason["valueAtLo"]) / 2
                    self.assertIn(f"{half:.2f} positions", sentence)

    def test_the_lines_cross_at_the_threshold_of_the_bundled_and_the_solved_table(self):
        self.open_lab("?beans=100,800&walker=400&help=0&lang=en")
        self.wait_why()
        self.check_reasons(self.show_pairs(self.PAIRS), self.bundled)
        self.click_id("lab-solve")
        self.wait_figures("solved")
        self.wait_why()
        self.check_reasons(self.show_pairs(self.PAIRS), self.bundled)

    def test_a_table_that_is_not_the_optimum_is_told_apart(self):
        self.open_lab("?beans=0,300&walker=150&help=0&lang=en")
        self.click_id("lab-midpoint")
        self.wait_figures("midpoint")
        self.wait_why()
        reason = self.browser.run("return tarvik.lab.why()")
        self.assertEqual(reason["threshold"], 150)
        # By the midpoint rule's own values heading left past the midpoint pays: the lines cross far right of it.
        self.assertGreater(reason["line"], 200)
        self.assertEqual(reason["line"], line_of_values(0, 300, reason["valueAtLo"], reason["valueAtHi"]))
        self.assertIn("lies at 150", reason["sentence"])
        self.assertIn(f"better at {reason['line']}", reason["sentence"])
        no_choice = self.show_pairs([(450, 451), (5, 5)])
        self.assertEqual([r["choice"] for r in no_choice], [False, False])
        self.assertIn("nothing to choose", no_choice[0]["sentence"])

    def test_it_follows_the_scene_and_the_map_in_both_languages(self):
        for language, word in (("en", "right of the midpoint"), ("zh", "靠右")):
            with self.subTest(language=language):
                self.open_lab(f"?beans=100,800&walker=400&help=0&lang={language}")
                self.wait_why()
                self.drag([(800 + test_page.ORIGIN_X, 79), (300 + test_page.ORIGIN_X, 79)])
                reason = self.browser.run("return tarvik.lab.why()")
                self.assertEqual((reason["lo"], reason["hi"]), (100, 300))
                self.browser.run("document.getElementById('lab-map-frame').focus()")
                ActionChains(self.browser.driver).send_keys(Keys.ARROW_LEFT).perform()
                reason = self.browser.run("return tarvik.lab.why()")
                self.assertEqual((reason["lo"], reason["hi"]), (99, 300), "pointing moves the chart")
                self.browser.run("tarvik.lab.instance.map.point({ a: 0, b: 300 })")
                reason = self.browser.run("return tarvik.lab.why()")
                self.assertIn(word, reason["sentence"])
                self.assertIn(str(int(self.bundled[0, 300])), reason["sentence"])
                label = self.browser.run("return document.getElementById('lab-why-chart').getAttribute('aria-label')")
                self.assertIn(f"{reason['crossing']:.2f}", label)

        folder = os.environ.get("TARVIK_SCREENSHOTS")
        if folder:
            self.open_lab("?beans=0,300&walker=150&help=0&lang=en")
            self.wait_why()
            box = self.browser.run("""
                const box = document.getElementById('lab-why').getBoundingClientRect();
                return { x: box.left + scrollX, y: box.top + scrollY, width: box.width, height: box.height };""")
            shot = self.browser.cdp("Page.captureScreenshot", {"captureBeyondViewport": True,
                                                               "clip": {**box, "scale": 1}})
            with open(os.path.join(folder, "lab-why.png"), "wb") as file:
                file.write(base64.b64decode(shot["data"]))


class DigitsTest(GuideTest):
    def test_only_the_guaranteed_digits(self):
        self.open_lab(evaluated=False)
        # (lower, upper) of a mean and what is shown: the digits every number in the bounds,
        # widened by 1e-9 for rounding, has alike.
        cases = [
            ((199.36650574506, 199.36650574506), "199.3665057"),   # two evaluations 3.9e-10 apart agree on it
            ((199.366505745447, 199.366505745447), "199.3665057"),
            ((198.00619628100463, 198.0061962815284), "198.00619628"),
            ((2.4999999995, 2.5000000005), "2.50000000"),
            ((0.9999999996, 1.0000000004), "1.00000000"),
        ]
        shown = self.run_module("figure-digits.js", "(m, cases) => cases.map(([l, u]) => m.meanText(l, u))",
                                [list(bounds) for bounds, _ in cases])
        self.assertEqual(shown, [text for _, text in cases])
        # A longer line rounds more: its allowance grows with the square of its length.
        self.assertEqual(self.run_module("figure-digits.js", "(m) => m.meanText(198.00619628100463, 198.0061962815284, 2048)"),
                         "198.0061963")
        optimum = {"lower": 198.00619628100463, "upper": 198.0061962815284}
        gaps = self.run_module("figure-digits.js", "(m, means, optimum) => means.map((mean) => m.gapFigures(mean, optimum))",
                               [{"lower": 198.0063522813, "upper": 198.0063522818}, {"lower": 198.0061962812, "upper": 198.0061962814}],
                               optimum)
        self.assertFalse(gaps[0]["zero"])
        self.assertAlmostEqual(float(gaps[0]["steps"]), 0.000156, delta=1e-8)
        self.assertNotEqual(float(gaps[0]["percent"]), 0)
        self.assertTrue(gaps[1]["zero"])

    def test_a_table_a_little_above_the_optimum_shows_its_gap(self):
        self.open_lab("?beans=100,800&walker=400&help=0&lang=en")
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "near.txt")
            with open(path, "wb") as file:
                file.write(near_optimum_text())
            native = json.loads(subprocess.run([os.path.join(test_page.BIN, "tarvik-strategy"), "evaluate", path, "--json"],
                                               check=True, capture_output=True, text=True).stdout)
            optimum = json.loads(subprocess.run([os.path.join(test_page.BIN, "tarvik-strategy"), "evaluate",
                                                 os.path.join(test_page.SITE, "solution.txt"), "--json"],
                                                check=True, capture_output=True, text=True).stdout)
            self.browser.driver.find_element(By.ID, "table-file").send_keys(path)
            self.wait_figures("loaded")
        gap = native["mean_steps_per_bean"] - optimum["mean_steps_per_bean"]
        self.assertGreater(gap, 1e-6)
        mean = self.browser.run("return document.getElementById('lab-exact-mean').textContent")
        self.assertAlmostEqual(float(mean), native["mean_steps_per_bean"], delta=0.6 * 10 ** -len(mean.split(".")[1]) + 2e-9)
        text = self.browser.run("return document.getElementById('lab-optimum-gap').textContent")
        steps, percent = re.match(r"([\d.]+) steps \(([\d.]+) %\)", text).groups()
        self.assertAlmostEqual(float(steps), gap, delta=max(5e-9, 0.6 * 10 ** -len(steps.split(".")[1])))
        self.assertNotEqual(float(percent), 0, text)
        self.assertAlmostEqual(float(percent), gap / optimum["mean_steps_per_bean"] * 100, delta=1e-8)


class FamiliesTest(GuideTest):
    def test_a_small_list_in_families(self):
        self.open_lab(evaluated=False)
        # (a, b, threshold, midpoint), largest departures first as the worker lists them: a run of
        # b for a = 0 leaving right, its neighbour (0, 13) leaving left (a family of its own), a
        # run of a for b = 20, and a lone pair.
        rows = [(0, 10, 9, 5), (0, 11, 9, 6), (0, 9, 8, 5), (0, 13, 5, 7), (3, 20, 14, 12), (4, 20, 14, 12),
                (2, 20, 13, 11), (7, 9, 9, 8)]
        fields = [value for a, b, t, m in rows for value in (a, b, t, m, min(t, m), max(t, m) - 1)]
        savings = [5.0, 4.0, 3.5, 1.0, 2.0, 2.5, 1.5, 0.5]
        families = self.run_module("departure-families.js", """(m, fields, savings) =>
            m.departureFamilies(Int16Array.from(fields), Float32Array.from(savings), 30).map((f) =>
                [m.rangeText(f.a), m.rangeText(f.b), f.count, f.right, f.size, f.saved, f.lead.index])""", fields, savings)
        self.assertEqual(families, [
            ["0", "9–11", 3, True, 4, 5.0, 0],
            ["0", "13", 1, False, 2, 1.0, 3],
            ["2–4", "20", 3, True, 2, 2.5, 4],
            ["7", "9", 1, True, 1, 0.5, 7],
        ])
        # A neighbour that leaves the midpoint by much less than the lead is not of its family.
        rows = [(0, 300, 241, 150), (0, 301, 240, 151), (0, 302, 160, 151)]
        fields = [value for a, b, t, m in rows for value in (a, b, t, m, min(t, m), max(t, m) - 1)]
        families = self.run_module("departure-families.js", """(m, fields) =>
            m.departureFamilies(Int16Array.from(fields), Float32Array.from([3, 2, 1]), 900).map((f) => m.rangeText(f.b))""",
                                   fields)
        self.assertEqual(families, ["300–301", "302"])

    def test_the_bundled_tables_families(self):
        self.open_lab("?beans=100,800&walker=400&help=0&lang=en")
        self.want_departures()
        summary = self.browser.run("""
            const families = tarvik.lab.families();
            const covered = families.reduce((sum, family) => sum + family.count, 0);
            return { covered, count: tarvik.lab.departures().savings.length, first: families[0].lead,
                     firstText: document.querySelector('#lab-departures li').textContent,
                     shown: document.querySelectorAll('#lab-departures li').length };""")
        self.assertEqual(summary["covered"], summary["count"], "every departure in one family")
        self.assertLess(summary["shown"], 30)
        lead = summary["first"]
        self.assertEqual((lead["a"], lead["index"]), (0, 0))
        # "beans 0 and 250–370": one line for the pairs whose line stands furthest from the midpoint.
        self.assertRegex(summary["firstText"], r"^beans 0 and \d+–\d+ \(\d+ pairs\): the red line up to 91 positions right")
        self.assertIn("saving up to 180.5", summary["firstText"])


class PlayNoteTest(GuideTest):
    def note_place(self):
        return self.browser.run("""
            const note = document.getElementById('lab-play-note');
            return note.checkVisibility() ? note.parentElement.closest('section, li').id
                || note.parentElement.closest('section, li').tagName : null;""")

    def test_the_map_and_the_departures_while_playing(self):
        self.open_lab("?beans=100,800&walker=400&help=0&lang=en")
        self.want_departures()
        self.click(360, 25)  # Go
        self.browser.run("document.getElementById('lab-map-frame').focus()")
        ActionChains(self.browser.driver).send_keys(Keys.ARROW_RIGHT).send_keys(Keys.ENTER).perform()
        self.assertEqual(self.browser.state()["mode"], 1)
        self.assertEqual(self.browser.run("return document.getElementById('lab-play-note').previousElementSibling.id"),
                         "lab-map-info", "the note beside the map")
        self.click_id("lab-play-stop")
        state = self.browser.state()
        self.assertEqual((state["mode"], state["beanA"], state["beanB"]), (0, 101, 800))
        self.assertIsNone(self.note_place())
        self.assertEqual(self.browser.run("return document.activeElement.id"), "lab-map-frame")

        self.click(360, 25)  # Go again
        button = self.browser.driver.find_element(By.CSS_SELECTOR, "#lab-departures li:nth-child(2) button")
        button.click()
        self.assertEqual(self.browser.state()["mode"], 1)
        self.assertEqual(self.note_place(), "LI")
        self.assertTrue(self.browser.run("""
            const box = document.getElementById('lab-play-note').getBoundingClientRect();
            return box.top >= 0 && box.bottom <= innerHeight;"""), "the note where the reader looks")
        # Stopped in the scene, the note goes.
        self.click(600, 25)
        self.assertEqual(self.browser.state()["mode"], 0)
        self.assertIsNone(self.note_place())
        self.click(360, 25)
        button.click()
        self.click_id("lab-play-stop")
        lead = self.browser.run("return tarvik.lab.families()[1].lead")
        walker = lead["first"] if lead["threshold"] > lead["midpoint"] else lead["last"]
        state = self.browser.state()
        self.assertEqual((state["mode"], state["beanA"], state["beanB"], state["walker"]), (0, lead["a"], lead["b"], walker))


class AddressTest(GuideTest):
    def link(self):
        return self.browser.run("return document.getElementById('state-link').href")

    def test_the_table_and_the_race_seed_in_the_link(self):
        self.open_lab("?beans=100,800&walker=400&help=0&lang=en")
        self.assertNotIn("table=", self.link())
        self.assertNotIn("race=", self.link(), "no race run yet")
        self.click_id("lab-midpoint")
        self.wait_for(lambda: "table=midpoint" in self.link(), "the table is not in the link")
        seed = self.browser.driver.find_element(By.ID, "lab-race-seed")
        seed.clear()
        seed.send_keys("77")
        self.click_id("lab-race-run")
        self.wait_for(lambda: "race=77" in self.link(), "the race's seed is not in the link")
        self.click_id("lab-race-run")

        # The link opens the lab at once in that state, without scrolling to it.
        link = self.link()
        self.browser.open(link)
        self.wait_for(lambda: self.browser.run("return !!tarvik.lab.instance"), "the link does not open the lab")
        self.wait_figures("midpoint")
        self.assertEqual(self.browser.run("return document.getElementById('lab-race-seed').value"), "77")
        self.assertEqual(self.browser.state()["threshold"], 450)
        self.assertEqual(self.link(), link)

        self.browser.open(link.replace("table=midpoint", "table=solved"))
        self.wait_for(lambda: self.browser.run("return !!tarvik.lab.instance"), "the link does not open the lab")
        self.wait_figures("solved")
        self.assertIn("table=solved", self.link())

    def test_values_not_understood_are_left_out(self):
        self.open("?beans=100,800&walker=400&help=0&table=best&race=-3")
        self.wait_for(lambda: self.browser.run("return !!(tarvik.lab && tarvik.lab.instance)"), "no lab")
        self.wait_figures("bundled")
        notes = " ".join(entry["message"] for entry in self.browser.console())
        self.assertIn("table=best", notes)
        self.assertIn("race=-3", notes)
        self.assertNotIn("table=", self.link())
        self.assertIsNone(self.message())


class GuideAccessibilityTest(GuideTest):
    """axe-core in each new state, in both languages, and every new control by the keyboard."""

    browser_options = test_lab.LabAccessibilityTest.browser_options
    violations = test_lab.LabAccessibilityTest.violations

    def test_no_violations_in_the_new_states(self):
        for language in ("zh", "en"):
            with self.subTest(language=language):
                self.open_lab(f"?beans=0,300&walker=150&help=0&lang={language}")
                self.wait_why()
                self.want_departures()
                self.assertEqual(self.violations(), [], "the chart, the figures, the families")
                self.click(360, 25)  # Go
                self.browser.run("document.getElementById('lab-map-frame').focus()")
                ActionChains(self.browser.driver).send_keys(Keys.ENTER).perform()
                self.assertEqual(self.violations(), [], "the note beside the map")
                self.browser.driver.find_element(By.CSS_SELECTOR, "#lab-departures button").click()
                self.assertEqual(self.violations(), [], "the note beside a family")
                self.click_id("lab-play-stop")
                self.click_id("lab-midpoint")
                self.wait_figures("midpoint")
                self.wait_why()
                self.assertEqual(self.violations(), [], "a table that is not the optimum")

    def test_the_new_controls_by_the_keyboard(self):
        self.open_lab("?beans=0,300&walker=150&help=0")
        self.want_departures()
        self.click(360, 25)  # Go
        self.browser.driver.find_element(By.CSS_SELECTOR, "#lab-departures button").click()
        self.browser.run("document.getElementById('lab-map-frame').focus()")
        reached = []
        for _ in range(60):
            ActionChains(self.browser.driver).send_keys(Keys.TAB).perform()
            reached.append(self.browser.run("return document.activeElement.id || document.activeElement.className"))
            if reached[-1] == "lab-play-stop":
                break
        self.assertEqual(reached[-1], "lab-play-stop")
        ActionChains(self.browser.driver).send_keys(Keys.ENTER).perform()
        self.assertEqual(self.browser.state()["mode"], 0)
        self.assertEqual(self.browser.run("return document.activeElement.className"), "lab-link")

    def test_the_help_names_the_lab(self):
        for language, name in (("en", "strategy lab"), ("zh", "策略实验室")):
            with self.subTest(language=language):
                self.open(f"?seed=1&lang={language}")
                self.assertIn(name, self.message()[1])


if __name__ == "__main__":
    test_lab.main()
