#!/usr/bin/python3
"""The web edition's figures, from the browser's own timing, beside the native benchmarks.

Usage: measure_page.py --site build-web/site [--bin build/bin] [--loads N] [--lab-runs N]
Prints the page's weight (raw and gzip), the time from navigation to the first frame, and the
medians of WalkTick at speed 255, a full repaint and a walker band redraw in WebAssembly, with
the native medians of the same benchmarks run in the same session. Then the strategy lab's: the
map drawn, a solve at 900 positions and the exact evaluation of three tables in the page's worker,
beside tarvik-strategy solve and evaluate run natively in the same session.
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

PAGE_FILES = ["index.html", "page-texts.js", "tarvik-translations.js", "page-layout.js", "tarvik-keys.js",
              "tarvik-page.js", "tarvik.css",
              "tarvik.js", "tarvik.wasm", "solution.txt", "tarvik.svg"]
LAB_FILES = ["lab.css", "solver-worker.js", "tarvik-lab.js", "tarvik-lab.wasm"]
POSITIONS = 900


def weights(site):
    rows = []
    modules = sorted(os.path.join("lab", name) for name in os.listdir(os.path.join(site, "lab")))
    for name in PAGE_FILES + LAB_FILES + modules:
        with open(os.path.join(site, name), "rb") as file:
            data = file.read()
        rows.append((name, len(data), len(gzip.compress(data, compresslevel=9))))
    return rows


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
        tarvik.lab.ready.then(() => tarvik.lab.measure({ runs: arguments[0] })).then(done);""", runs)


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
        ("evaluate the bundled optimum", "evaluateOptimal", "evaluateOptimal"),
        ("evaluate the midpoint rule", "evaluateMidpoint", "evaluateMidpoint"),
        ("evaluate every line all '0' (slow mixing)", "evaluateAllZero", "evaluateAllZero"),
    ]
    for label, key, native_key in rows:
        ours = lab[key]["wallMs"]
        theirs = native.get(native_key) if native_key else None
        ratio = f"{ours / theirs:6.2f}x" if theirs else ""
        theirs_text = f"{theirs:7.0f} ms" if theirs else ""
        label = f"{label} ({lab[key]['sweeps']} sweeps)" if not label.startswith(" ") else label
        print(f"  {label:60} {ours:7.0f} ms {lab[key]['workerMs']:7.0f} ms {lab[key]['firstWallMs']:7.0f} ms {theirs_text:>10} {ratio:>7}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--bin", default="build/bin")
    parser.add_argument("--loads", type=int, default=7)
    parser.add_argument("--lab-runs", type=int, default=5)
    options = parser.parse_args()

    print("Page weight (bytes):")
    rows = weights(options.site)
    for name, raw, packed in rows:
        print(f"  {name:16} {raw:9,d} raw {packed:9,d} gzip")
    print(f"  {'total':16} {sum(r[1] for r in rows):9,d} raw {sum(r[2] for r in rows):9,d} gzip")

    server = Server(options.site)
    browser = Browser()
    try:
        # Every load from the server, nothing from the browser's cache.
        browser.driver.execute_cdp_cmd("Network.enable", {})
        browser.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        first_frames = []
        for _ in range(options.loads):
            browser.open(server.address + "?seed=1&help=0")
            first_frames.append(browser.run("return tarvik.timing.firstFrame"))
        print(f"Navigation to first frame, local server, no cache, help=0: median {statistics.median(first_frames):.1f} ms"
              f" over {len(first_frames)} loads (min {min(first_frames):.1f}, max {max(first_frames):.1f})")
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

    print_lab(lab, native_lab_figures(os.path.join(options.bin, "tarvik-strategy"), options.lab_runs))


if __name__ == "__main__":
    main()
