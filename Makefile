# The README's commands wrap CMake, CTest and CPack.
BUILD ?= build
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
PORT ?= 8415
FUZZ_SECONDS ?= 300
# emscripten's tools run on Node.js and need Debian's node modules (acorn) from here.
NODE_PATH ?= /usr/share/nodejs
export NODE_PATH

.PHONY: run test fuzz deps configure build game install package capture clean web web-zip serve-web bench-web replay-refresh

deps:
	scripts/deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRIFTFANG_WEB_BUILD=$(abspath $(WEB_BUILD))

# Everything: the game, the tests under the sanitizers, the benchmarks.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what playing needs: the game and its pictures and sounds.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target driftfang

run: game
	cd $(BUILD) && ./driftfang

test: build web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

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
	cmake --build $(BUILD) --target assets desktop_files -j $(JOBS)
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DDRIFTFANG_ASSETS=$(abspath $(BUILD))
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

clean:
	rm -rf $(BUILD) $(WEB_BUILD)

# After a deliberate change of the rules: store every recorded game's state hashes anew.
replay-refresh: build
	cd $(BUILD) && for f in $(CURDIR)/tests/replay/recordings/*.replay; do ./replay refresh "$$f" || exit 1; done
