# The README's commands wrap CMake, CTest and CPack.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 300

.PHONY: run test fuzz deps configure build game install package capture clean replay-refresh

deps:
	scripts/deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Everything: the game, the tests under the sanitizers, the benchmarks.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what playing needs: the game and its pictures and sounds.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target driftfang

run: game
	cd $(BUILD) && ./driftfang

test: build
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

clean:
	rm -rf $(BUILD)

# After a deliberate change of the rules: store every recorded game's state hashes anew.
replay-refresh: build
	cd $(BUILD) && for f in $(CURDIR)/tests/replay/recordings/*.replay; do ./replay refresh "$$f" || exit 1; done
