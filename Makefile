# make run    installs what is missing, builds, and starts Tarvik on the bundled strategy
# make test   installs, builds, and runs every test (unit, sanitizer, fuzz, end to end)
# make bench  installs, builds, and runs the benchmarks
# make windows-package  cross-compiles the Windows edition and makes its installer and zip

# Each edition is a CMake preset (CMakePresets.json), with its build folder.
BUILD      := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 20
WINDOWS_BUILD := build-windows
WEB_BUILD  := build-web
WEB_TEST_BUILD := build-web-tests
WEB_PORT   ?= 8000
# Debian's Emscripten runs its JavaScript optimiser with the system's node and Debian's modules.
WEB_ENV    := NODE_PATH=/usr/share/nodejs

.PHONY: all deps build run test unit-test asan-test fuzz-test package-test bench package screenshots clean \
        web web-serve web-test web-world-test web-bench web-screenshots windows windows-package windows-test

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset desktop
	cmake --build --preset desktop -j $(JOBS)

run: build
	cd data && ../$(BUILD)/bin/tarvik

test: build
	$(MAKE) --no-print-directory unit-test asan-test fuzz-test package-test web-test web-world-test windows-test

unit-test:
	ctest --preset desktop -j $(JOBS)

# The world, the scene, the solver and the command-line tool under AddressSanitizer and
# UndefinedBehaviorSanitizer (the desktop's tests run in the plain build).
asan-test:
	cmake --preset sanitizers
	cmake --build --preset sanitizers -j $(JOBS)
	ctest --preset sanitizers -j $(JOBS)

fuzz-test:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	scripts/run-bench $(BUILD)

package: build
	cd $(BUILD) && cpack -G DEB

# The package made and checked with lintian, desktop-file-validate, appstreamcli, groff and an
# unpacked installation (tests/package), in its own folder under the build tree.
package-test:
	ctest --preset package -j $(JOBS)

# The pictures in the README and the AppStream metadata, made by the built tarvik-strategy, the
# desktop at 192 dpi under metacity (its frame, 2000 x 480 pixels from (0, 480)), and the help box
# of an English desktop.
screenshots: build
	mkdir -p doc/screenshots
	$(BUILD)/bin/tarvik-strategy render --solution data/solution.txt --beans 100 700 --walker 400 \
	    -o doc/screenshots/scene.png
	$(BUILD)/bin/tarvik-strategy plot data/solution.txt -o doc/screenshots/strategy.png
	tmp=$$(mktemp -d) && SCREENSHOTS=$$tmp SCREEN=2560x1200 XFT_DPI=192 SOLUTION=data/solution.txt \
	    tests/app/measure-desktops $(BUILD)/bin/tarvik metacity \
	    && convert $$tmp/metacity.png -crop 2000x480+0+480 +repage doc/screenshots/desktop-192dpi.png; rm -rf $$tmp
	scripts/screenshot-help $(BUILD)/bin/tarvik doc/screenshots/desktop-help-en.png en_US.UTF-8

# The web edition: the site in $(WEB_BUILD)/site, served on 127.0.0.1, tested in headless Chromium
# against the desktop renderer, and timed by the browser itself.
# The site takes the bundled table's exact figures from the native tarvik-strategy.
web: deps
	cmake --preset desktop
	cmake --build --preset desktop -j $(JOBS) --target tarvik-strategy
	$(WEB_ENV) emcmake cmake --preset web
	$(WEB_ENV) cmake --build --preset web -j $(JOBS)

web-serve: web
	scripts/serve-web $(WEB_BUILD)/site $(WEB_PORT)

# axe-core, which the page's tests load into it, from tests/web's package-lock.json.
web-test: web build
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	/usr/bin/python3 tests/web/test_page.py --site $(WEB_BUILD)/site --bin $(BUILD)/bin
	/usr/bin/python3 tests/web/test_lab.py --site $(WEB_BUILD)/site --bin $(BUILD)/bin
	/usr/bin/python3 tests/web/test_phone.py --site $(WEB_BUILD)/site --bin $(BUILD)/bin

# The phone screenshots of the README, from the page's own tests, and the strategy lab's.
web-screenshots: web build
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	TARVIK_SCREENSHOTS=$(CURDIR)/doc/screenshots /usr/bin/python3 tests/web/test_page.py --site $(WEB_BUILD)/site \
	    --bin $(BUILD)/bin PhoneTest
	scripts/screenshot-lab $(WEB_BUILD)/site doc/screenshots/lab.png

# The world's own tests compiled to WebAssembly, run under node.
web-world-test: deps
	$(WEB_ENV) emcmake cmake --preset web-tests
	$(WEB_ENV) cmake --build --preset web-tests -j $(JOBS)
	ctest --preset web-tests -j $(JOBS)

# Lighthouse from bench/web's package-lock.json, beside the browser's own timing.
web-bench: web build
	cd bench/web && npm ci --no-audit --no-fund --loglevel=error
	/usr/bin/python3 tests/web/measure_page.py --site $(WEB_BUILD)/site --bin $(BUILD)/bin

# The native Windows edition, cross-compiled with mingw-w64: tarvik.exe and its tests in
# $(WINDOWS_BUILD)/bin; windows-package adds the installer and the portable zip beside them.
windows: deps
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)

windows-package: windows
	cmake --build $(WINDOWS_BUILD) --target windows-package

# Under Wine: every test program once, in one fresh prefix that is removed afterwards, then the
# installer and the program end to end (against the Linux build's renderer).
windows-test: windows-package build
	rm -rf $(WINDOWS_BUILD)/wine
	ctest --preset windows; status=$$?; rm -rf $(WINDOWS_BUILD)/wine; exit $$status

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(WEB_TEST_BUILD) $(WINDOWS_BUILD)
