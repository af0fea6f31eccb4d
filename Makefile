# The README's commands wrap CMake, CTest and CPack.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
WEB_BUILD ?= build-web
WINDOWS_BUILD ?= build-windows
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
PORT ?= 8415
FUZZ_SECONDS ?= 300
# CI builds (CI=true, as CI services set it) make every compiler warning an error.
ifeq ($(CI),true)
WERROR ?= ON
endif
WERROR ?= OFF
# emscripten's tools run on Node.js and need Debian's node modules (acorn) from here.
NODE_PATH ?= /usr/share/nodejs
export NODE_PATH

VERSION := $(shell awk -F '[()]' 'NR == 1 { print $$2 }' packaging/changelog)
# What `make dist` makes, each by its own target.
LINUX_TARBALL = $(BUILD)/driftfang-$(VERSION)-linux-x86_64.tar.gz
WINDOWS_ZIP = build-windows/driftfang-$(VERSION)-windows-x64.zip
WEB_ZIP = $(WEB_BUILD)/driftfang-web.zip

.PHONY: run test test-tools check sanitize fuzz deps configure build game install package capture clean web web-zip \
	serve-web bench-web replay-refresh linux-dist dist windows windows-configure windows-tests

# The packages building and playing need; `scripts/deps --test` adds what the tests need.
deps:
	scripts/deps

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRIFTFANG_WEB_BUILD=$(abspath $(WEB_BUILD)) \
		-DDRIFTFANG_WINDOWS_BUILD=$(abspath $(WINDOWS_BUILD)) -DDRIFTFANG_WERROR=$(WERROR)

# Everything: the game, the tests, the benchmarks.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what playing needs: the game and its pictures and sounds.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target driftfang

run: game
	cd $(BUILD) && ./driftfang

# Before anything is built: every tool the tests need must be there (CMake lists the missing ones).
test-tools: configure
	@if [ -s $(BUILD)/missing-test-tools.txt ]; then cat $(BUILD)/missing-test-tools.txt >&2; exit 1; fi

test: test-tools build web windows-tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) sanitize

# A build of its own with everything under AddressSanitizer and UndefinedBehaviorSanitizer: the
# whole unit suite (label unit), the soak runs and the end-to-end journey (label sanitize).
sanitize: configure
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRIFTFANG_SANITIZE=ON \
		-DDRIFTFANG_WERROR=$(WERROR) -DDRIFTFANG_WEB_BUILD=$(abspath $(WEB_BUILD))
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target unit_tests soak driftfang
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS) -L '^(unit|sanitize)$$' -LE '^web$$'

# The quick loop, seconds on a built tree: the unit tests, the replays, the layering, the layout of
# the C++ files and shellcheck. It builds only the two programs these need.
check: configure
	cmake --build $(BUILD) -j $(JOBS) --target unit_tests replay
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L '^(unit|replay|layering|format|shellcheck)$$' -LE '^web$$'

# Each fuzz target (PNG, image font, WAV) for FUZZ_SECONDS (5 minutes by default, at most an
# hour), the three side by side; an input that fails is left in $(BUILD)/fuzz-runs/<target>.
fuzz: build
	cd $(BUILD) && FUZZ_RUN_SECONDS=$(FUZZ_SECONDS) ctest --output-on-failure -V -L fuzz -j 3

# The game, its data, launcher, menu entry and icons under PREFIX (DESTDIR is honoured).
install: game
	cmake --build $(BUILD) -j $(JOBS) --target desktop_files
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package, build/driftfang_VERSION_ARCH.deb.
package: game
	cmake --build $(BUILD) -j $(JOBS) --target desktop_files
	cd $(BUILD) && cpack -G DEB

# docs/capture.png: ten seconds of a scripted game, recorded under Xvfb.
capture: game
	cmake --build $(BUILD) --target capture

# The browser build: a folder of static files, $(WEB_BUILD)/web, with the assets the native
# build's assetgen draws.
web: configure
	@command -v emcmake >/dev/null || { echo "make web: emscripten is missing; \`scripts/deps --test\` installs it" >&2; exit 1; }
	cmake --build $(BUILD) --target assets desktop_files -j $(JOBS)
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DDRIFTFANG_ASSETS=$(abspath $(BUILD)) \
		-DDRIFTFANG_WERROR=$(WERROR)
	cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "The page is in $(WEB_BUILD)/web/"

# The page in one zip for game portals, index.html at its top.
web-zip: web
	@echo "The page's zip is $(WEB_BUILD)/driftfang-web.zip"

serve-web: web
	python3 scripts/serve_web.py $(WEB_BUILD)/web $(PORT)

# What a frame costs in the browser: typical play and a full pool, timed by the page.
bench-web: web
	tests/web/run.sh bench_web.py $(WEB_BUILD) $(abspath $(BUILD))/gfx

# The portable Linux build, $(LINUX_TARBALL): the game with its own SDL2 and OpenAL Soft.
linux-dist: game
	cmake --build $(BUILD) -j $(JOBS) --target linux-dist

# Every download: the Linux tarball, the Windows zip and the web zip, then their paths and sizes.
dist: linux-dist windows web-zip
	@for f in $(LINUX_TARBALL) $(WINDOWS_ZIP) $(WEB_ZIP); do \
		[ -f "$$f" ] || { echo "make dist: $$f was not made" >&2; exit 1; }; \
		echo "$$f  $$(du -h "$$f" | cut -f 1)"; \
	done

# The Windows edition, cross-compiled by MinGW-w64: $(WINDOWS_BUILD)/driftfang-VERSION-windows-x64.zip
# with the game, SDL2.dll, OpenAL32.dll, gfx/ and sfx/ (drawn by the native build's assetgen).
# scripts/windows-deps builds the two libraries from Debian's sources once, into a cache folder.
windows-configure: configure
	cmake --build $(BUILD) --target assets -j $(JOBS)
	deps=$$(scripts/windows-deps $(JOBS)) && cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake -DDRIFTFANG_WINDOWS_DEPS="$$deps" \
		-DDRIFTFANG_ASSETS=$(abspath $(BUILD))

windows: windows-configure
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target windows_zip
	@ls $(WINDOWS_BUILD)/driftfang-*-windows-x64.zip

# The zip and the game's unit tests built for Windows, for the tests under wine.
windows-tests: windows-configure
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD) $(WEB_BUILD) $(SANITIZE_BUILD) $(WINDOWS_BUILD)

# After a deliberate change of the rules: store every recorded game's state hashes anew.
replay-refresh: build
	cd $(BUILD) && for f in $(CURDIR)/tests/replay/recordings/*.replay; do ./replay refresh "$$f" || exit 1; done
