#!/usr/bin/python3
"""The web edition's figures, from the browser's own timing, beside the native benchmarks.

Usage: measure_page.py --site build-web/site [--bin build/bin] [--loads N] [--lab-runs N] [--lighthouse-runs N]
Prints the page's weight (raw and gzip) and what of it comes before the first frame, the time from
navigation to the first frame, the renderer's memory against a blank page's, play at speed 255
under 4x CPU throttling (ticks run, long tasks, frame intervals), and the medians of WalkTick at
speed 255, a full repaint and a walker band redraw in WebAssembly, with the native medians of the
same benchmarks run in the same session. Then Lighthouse's performance (mobile and desktop, with
and without the help dialog; bench/web's Lighthouse, when npm ci has been run there), and the
strategy lab's: the map drawn, solves at 900 and 2048 positions, the exact evaluation of three
tables and the race's fast-forward in the page's worker, beside tarvik-strategy solve, evaluate and
simulate run natively in the same session.
"""
import argparse
import gzip
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import Browser, Server  # noqa: E402

PAGE_FILES = ["index.html", "tarvik-page.js", "page-texts.js", "tarvik-translations.js", "page-layout.js",
              "tarvik-keys.js", "tarvik-constants.js", "tarvik.css", "lab.css", "tarvik.js", "tarvik.wasm",
              "solution.txt", "tarvik.svg", "manifest.webmanifest", "service-worker.js"]
LAB_FILES = ["bundled-figures.json", "solver-worker.js", "tarvik-lab.js", "tarvik-lab.wasm"]
POSITIONS = 900
MAX_POSITIONS = 2048
FAST_FORWARD_BEANS = 100000
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LIGHTHOUSE = os.path.join(ROOT, "bench", "web", "node_modules", "lighthouse", "cli", "index.js")
THROTTLED_SECONDS = 20
TICK_MS = 30


def weights(site):
    rows = []
    modules = sorted(os.path.join("lab", name) for name in os.listdir(os.path.join(site, "lab")))
    for name in PAGE_FILES + LAB_FILES + modules:
        with open(os.path.join(site, name), "rb") as file:
            data = file.read()
        rows.append((name, len(data), len(gzip.compress(data, compresslevel=9))))
    return rows


def packed_size(path):
    with open(path, "rb") as file:
        data = file.read()
    return len(data), len(gzip.compress(data, compresslevel=9))


def before_first_frame(browser, site):
    """The site's files the page fetched before its first frame: (count, raw bytes, gzip bytes)."""
    names = browser.run("""
        const first = tarvik.timing.firstFrame;
        return performance.getEntriesByType('resource').filter((entry) => entry.responseEnd <= first)
            .map((entry) => new URL(entry.name).pathname.slice(1));""")
    sizes = [packed_size(os.path.join(site, name or "index.html")) for name in names + ["index.html"]]
    return len(sizes), sum(raw for raw, _ in sizes), sum(packed for _, packed in sizes)


def renderer_kb(profile):
    """The resident memory of the browser's renderers, in kB."""
    total = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as file:
                command = file.read()
            if b"--type=renderer" not in command or profile.encode() not in command:
                continue
            with open(f"/proc/{pid}/status", encoding="ascii") as file:
                total += next(int(line.split()[1]) for line in file if line.startswith("VmRSS:"))
        except (OSError, StopIteration):
            continue
    return total


def memory_figures(browser, address):
    browser.driver.get("about:blank")
    time.sleep(2)
    blank = renderer_kb(browser.profile)
    browser.open(address)
    time.sleep(3)
    return blank, renderer_kb(browser.profile)


def throttled_play(browser, address):
    """Play at speed 255 for THROTTLED_SECONDS with the processor slowed 4 times."""
    browser.cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
    try:
        browser.open(address)
        browser.run("""
            window.benchLongTasks = [];
            new PerformanceObserver((list) => window.benchLongTasks.push(...list.getEntries().map((e) => e.duration)))
                .observe({ type: 'longtask' });
            window.benchFrames = [];
            let last = null;
            const frame = (now) => { if (last !== null) window.benchFrames.push(now - last); last = now;
                                     requestAnimationFrame(frame); };
            requestAnimationFrame(frame);
            const canvas = document.getElementById('scene');
            canvas.focus();
            // Go first: the speed changes while playing.
            for (const key of [' ', '+', '+', '+', '+', '+', '+'])
                canvas.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
            window.benchTicks = tarvik.ticks;""")
        time.sleep(THROTTLED_SECONDS)
        result = browser.run("""
            return { ticks: tarvik.ticks - window.benchTicks, longTasks: window.benchLongTasks,
                     frames: window.benchFrames, speed: tarvik.state().speed, mode: tarvik.state().mode };""")
    finally:
        browser.cdp("Emulation.setCPUThrottlingRate", {"rate": 1})
    frames = sorted(result["frames"])
    p95 = frames[int(0.95 * (len(frames) - 1))] if frames else float("nan")
    return result, p95


def lighthouse(address, desktop, runs):
    """Medians of Lighthouse's performance score, LCP, TBT and CLS over `runs` runs."""
    if not os.path.exists(LIGHTHOUSE):
        return None
    results = []
    for _ in range(runs):
        command = ["node", LIGHTHOUSE, address, "--output=json", "--output-path=stdout", "--quiet",
                   "--only-categories=performance", "--chrome-flags=--headless --no-sandbox --disable-gpu"]
        if desktop:
            command.append("--preset=desktop")
        output = subprocess.run(command, check=True, capture_output=True, text=True,
                                env={**os.environ, "CHROME_PATH": "/usr/bin/chromium"}).stdout
        report = json.loads(output)
        audits = report["audits"]
        results.append((report["categories"]["performance"]["score"] * 100,
                        audits["largest-contentful-paint"]["numericValue"] / 1000,
                        audits["total-blocking-time"]["numericValue"],
                        audits["cumulative-layout-shift"]["numericValue"]))
    return [statistics.median(values) for values in zip(*results)]


def native_medians(binary, pattern):
    """Median real time per iteration in ms, by benchmark name."""
    if not os.path.exists(binary):
        return {}
    output = subprocess.run([binary, f"--benchmark_filter={pattern}", "--benchmark_repetitions=5",
                             "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                            check=True, capture_output=True, text=True,
                            env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).stdout
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    return {b["run_name"]: b["real_time"] * scale[b["time_unit"]]
            for b in json.loads(output)["benchmarks"] if b.get("aggregate_name") == "median"}


def native_command_ms(arguments, runs):
    """Median wall time of a tarvik-strategy run, process start included."""
    times = []
    for _ in range(runs):
        begin = time.perf_counter()
        subprocess.run(arguments, check=True, capture_output=True)
        times.append((time.perf_counter() - begin) * 1000)
    return statistics.median(times)


def lab_figures(browser, runs):
    browser.driver.set_script_timeout(1800)
    return browser.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        tarvik.ready.then(() => tarvik.openLab()).then(() => tarvik.lab.measure({ runs: arguments[0] })).then(done);""", runs)


def native_lab_figures(binary, runs):
    with tempfile.TemporaryDirectory() as directory:
        all_zero = os.path.join(directory, "all-zero.txt")
        with open(all_zero, "w", encoding="ascii") as file:
            file.write("".join("0" * j + "\n" for j in range(1, POSITIONS)))
        solution = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "solution.txt")
        solve = [binary, "solve", "--json"]
        return {
            "solve": native_command_ms(solve, runs),
            # The page's worker has one thread: the native solve on one core too.
            "solveOneCore": native_command_ms(["taskset", "-c", "0"] + solve, runs),
            "evaluateOptimal": native_command_ms([binary, "evaluate", solution, "--json"], runs),
            "evaluateMidpoint": native_command_ms([binary, "evaluate", "--midpoint", "--json"], runs),
            "evaluateAllZero": native_command_ms([binary, "evaluate", all_zero, "--json"], runs),
            "solveLongest": native_command_ms(solve + ["--positions", str(MAX_POSITIONS)], runs),
            "solveLongestOneCore": native_command_ms(["taskset", "-c", "0"] + solve + ["--positions", str(MAX_POSITIONS)], runs),
            # The race far ahead is both worlds: the table's run and the midpoint rule's, one after the other.
            "fastForward": native_command_ms([binary, "simulate", solution, "--beans", str(FAST_FORWARD_BEANS), "--json"], runs)
            + native_command_ms([binary, "simulate", "--midpoint", "--beans", str(FAST_FORWARD_BEANS), "--json"], runs),
        }


def print_lab(lab, native):
    print(f"Strategy lab, medians of {lab['runs']} runs in the same session. Browser: WebAssembly in a Web Worker, one"
          " thread, from the request to the answer on the page; in worker: the job alone; 1st run: the first of the"
          " runs, which meets the engine's first compile. Native: tarvik-strategy, process start included:")
    print(f"  {'':60} {'browser':>10} {'in worker':>10} {'1st run':>10} {'native':>10} {'ratio':>7}")
    print(f"  {'map drawn (computed and put on the canvas)':60} {lab['mapMs']:7.1f} ms")
    rows = [
        ("solve, 900 positions", "solve", "solve"),
        ("  the same, native on one core", "solve", "solveOneCore"),
        ("solve shown live (maps 200 ms apart, as the page)", "solveShown", None),
        ("solve with a map every 4 sweeps", "solveEveryMap", None),
        ("solve keeping every sweep (the sweep by sweep view)", "solveKeepingSweeps", None),
        ("policy iteration from the midpoint rule", "improveMidpoint", None),
        ("evaluate the bundled optimum", "evaluateOptimal", "evaluateOptimal"),
        ("evaluate the midpoint rule", "evaluateMidpoint", "evaluateMidpoint"),
        ("evaluate every line all '0' (slow mixing)", "evaluateAllZero", "evaluateAllZero"),
        (f"solve, {MAX_POSITIONS} positions", "solveLongest", "solveLongest"),
        ("  the same, native on one core", "solveLongest", "solveLongestOneCore"),
        (f"race fast-forward, {FAST_FORWARD_BEANS:,} beans in each world", "fastForward", "fastForward"),
    ]
    for label, key, native_key in rows:
        ours = lab[key]["wallMs"]
        theirs = native.get(native_key) if native_key else None
        ratio = f"{ours / theirs:6.2f}x" if theirs else ""
        theirs_text = f"{theirs:7.0f} ms" if theirs else ""
        sweeps = lab[key].get("sweeps")
        label = f"{label} ({sweeps} sweeps)" if sweeps and not label.startswith(" ") else label
        print(f"  {label:60} {ours:7.0f} ms {lab[key]['workerMs']:7.0f} ms {lab[key]['firstWallMs']:7.0f} ms {theirs_text:>10} {ratio:>7}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--bin", default="build/bin")
    parser.add_argument("--loads", type=int, default=7)
    parser.add_argument("--lab-runs", type=int, default=5)
    parser.add_argument("--lighthouse-runs", type=int, default=3)
    options = parser.parse_args()
    print(f"Load average: {' '.join(f'{value:.2f}' for value in os.getloadavg())}")

    print("Page weight (bytes):")
    rows = weights(options.site)
    for name, raw, packed in rows:
        print(f"  {name:16} {raw:9,d} raw {packed:9,d} gzip")
    print(f"  {'total':16} {sum(r[1] for r in rows):9,d} raw {sum(r[2] for r in rows):9,d} gzip")

    server = Server(options.site)
    browser = Browser()
    try:
        # Every load from the server, nothing from the browser's cache nor from the page's own.
        browser.driver.execute_cdp_cmd("Network.enable", {})
        browser.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        browser.driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        first_frames = []
        for _ in range(options.loads):
            browser.open(server.address + "?seed=1&help=0")
            first_frames.append(browser.run("return tarvik.timing.firstFrame"))
        count, raw, packed = before_first_frame(browser, options.site)
        print(f"Before the first frame: {count} requests, {raw:,d} bytes raw, {packed:,d} gzip")
        print(f"Navigation to first frame, local server, no cache, help=0: median {statistics.median(first_frames):.1f} ms"
              f" over {len(first_frames)} loads (min {min(first_frames):.1f}, max {max(first_frames):.1f})")
        blank, page = memory_figures(browser, server.address + "?seed=1&help=0")
        print(f"Renderer memory (resident): blank page {blank / 1024:.0f} MB, Tarvik {page / 1024:.0f} MB")
        played, p95 = throttled_play(browser, server.address + "?seed=1&help=0&beans=100,800&walker=400")
        expected = THROTTLED_SECONDS * 1000 / TICK_MS
        long_tasks = played["longTasks"]
        print(f"Play at speed {played['speed']} for {THROTTLED_SECONDS} s under 4x CPU throttling: {played['ticks']} ticks run"
              f" of about {expected:.0f}, {len(long_tasks)} long tasks"
              + (f" ({min(long_tasks):.0f}-{max(long_tasks):.0f} ms)" if long_tasks else "")
              + f", frame interval p95 {p95:.1f} ms")
        browser_figures = browser.run("return tarvik.measure({ ticks: 20000, repaints: 100 })")
        user_agent = browser.run("return navigator.userAgent")
        lab = lab_figures(browser, options.lab_runs)
        lab["runs"] = options.lab_runs
    finally:
        browser.stop()
        server.stop()

    native = native_medians(os.path.join(options.bin, "world_bench"), "WalkTickFullSpeed")
    native.update(native_medians(os.path.join(options.bin, "scene_bench"), "FullRepaint|WalkerBandRedraw"))
    pairs = [
        ("WalkTick, speed 255", "walkTickMs", "BM_WalkTickFullSpeed"),
        ("Full repaint, idle", "repaintIdleMs", "FullRepaint/mode:0/manual_time"),
        ("Full repaint, playing", "repaintPlayingMs", "FullRepaint/mode:1/manual_time"),
        ("Walker band redraw", "walkerBandMs", "WalkerBandRedraw/manual_time"),
        ("Full repaint shown on canvas", "repaintShownMs", None),
    ]
    version = re.search(r"Chrome/([\d.]+)", user_agent)
    print(f"Medians per call (Chromium {version.group(1) if version else '?'}, headless; native from the same session):")
    print(f"  {'':30} {'browser':>12} {'native':>12} {'ratio':>7}")
    for label, key, native_name in pairs:
        ours = browser_figures[key]
        theirs = native.get(native_name) if native_name else None
        ratio = f"{ours / theirs:6.2f}x" if theirs else ""
        theirs_text = f"{theirs * 1000:9.2f} us" if theirs else ""
        print(f"  {label:30} {ours * 1000:9.2f} us {theirs_text:>12} {ratio:>7}")

    server = Server(options.site)
    try:
        print(f"Lighthouse performance, medians of {options.lighthouse_runs} runs (score, LCP, TBT, CLS):")
        for name, desktop, query in (("mobile, help dialog open", False, "?seed=1"), ("mobile, help=0", False, "?seed=1&help=0"),
                                     ("desktop, help dialog open", True, "?seed=1"), ("desktop, help=0", True, "?seed=1&help=0")):
            figures = lighthouse(server.address + query, desktop, options.lighthouse_runs)
            if figures is None:
                print("  (no Lighthouse: npm ci in bench/web)")
                break
            print(f"  {name:28} {figures[0]:4.0f}  LCP {figures[1]:5.2f} s  TBT {figures[2]:5.0f} ms  CLS {figures[3]:.3f}")
    finally:
        server.stop()

    print_lab(lab, native_lab_figures(os.path.join(options.bin, "tarvik-strategy"), options.lab_runs))


if __name__ == "__main__":
    main()
