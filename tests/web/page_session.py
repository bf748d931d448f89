"""A static server and a headless Chromium for the page, both started here and stopped by PID."""
import base64
import os
import shutil
import signal
import subprocess
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHROMEDRIVER = "/usr/bin/chromedriver"
# Long enough for a loaded machine; waits end as soon as their condition holds.
WAIT_SECONDS = 30


class Server:
    """scripts/serve-web on a free port of 127.0.0.1."""

    def __init__(self, site):
        self.process = subprocess.Popen([os.path.join(ROOT, "scripts", "serve-web"), site, "0"],
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if not line.strip():
            self.stop()
            raise RuntimeError(f"the server for {site} did not start")
        self.address = line.split()[-1]

    def stop(self):
        if self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGTERM)
            self.process.wait()
        self.process.stdout.close()


class Browser:
    """Headless Chromium through chromedriver, with its own empty profile."""

    def __init__(self, window=(1200, 800), scale=None, language="zh-CN", phone=None):
        """A browser whose user reads `language` (its languages in order, comma-separated); with
        `phone` (width, height, device pixel ratio) a touch screen of that size instead of a window."""
        self.profile = tempfile.mkdtemp(prefix="tarvik-chromium-")
        options = webdriver.ChromeOptions()
        for argument in ("--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update", "--disable-sync",
                         "--disable-dev-shm-usage", f"--user-data-dir={self.profile}",
                         f"--window-size={window[0]},{window[1]}", f"--lang={language.split(',')[0]}"):
            options.add_argument(argument)
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        if scale:
            options.add_argument(f"--force-device-scale-factor={scale}")
        if phone:
            options.add_experimental_option("mobileEmulation", {
                "deviceMetrics": {"width": phone[0], "height": phone[1], "pixelRatio": phone[2], "touch": True,
                                  "mobile": True}})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.service = Service(CHROMEDRIVER)
        self.driver = webdriver.Chrome(service=self.service, options=options)

    def stop(self):
        try:
            self.driver.quit()
        finally:
            process = self.service.process
            if process and process.poll() is None:
                os.kill(process.pid, signal.SIGTERM)
                process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def wait(self, condition, message):
        return WebDriverWait(self.driver, WAIT_SECONDS, poll_frequency=0.05).until(
            lambda driver: condition(), message)

    def run(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def open(self, address):
        """Loads the page and waits for its first frame (help=0) or its help dialog."""
        self.driver.get(address)
        self.wait(lambda: self.run(
            "return !!(window.tarvik && (tarvik.timing.firstFrame !== null"
            " || document.getElementById('message').open))"), f"{address} shows nothing")

    def state(self):
        return self.run("return tarvik.state()")

    def canvas_pixels(self):
        """The canvas as (width, height, RGBA bytes)."""
        encoded = self.run("""
            const canvas = document.getElementById('scene');
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let text = '';
            for (let i = 0; i < data.length; i += 0x8000)
                text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
            return [canvas.width, canvas.height, btoa(text)];""")
        return encoded[0], encoded[1], base64.b64decode(encoded[2])

    def console(self):
        return self.driver.get_log("browser")

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def screenshot_png(self):
        """The viewport in device pixels, as PNG bytes."""
        return base64.b64decode(self.cdp("Page.captureScreenshot", {"format": "png"})["data"])

    # Pointer input at fractional CSS pixels of the viewport, as a real mouse or finger gives it.
    def mouse(self, kind, x, y, clicks=1):
        """kind: mouseMoved, mousePressed or mouseReleased, with the left button."""
        parameters = {"type": kind, "x": x, "y": y}
        if kind != "mouseMoved":
            parameters.update(button="left", clickCount=clicks)
        else:
            parameters.update(button="none")
        self.cdp("Input.dispatchMouseEvent", parameters)

    def touch(self, kind, x=None, y=None):
        """kind: touchStart, touchMove or touchEnd, with one finger."""
        points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
