# The two commands of the README wrap CMake and CTest.
BUILD ?= build
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 300

.PHONY: run test fuzz deps configure build clean replay-refresh

deps:
	scripts/deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./driftfang

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Each fuzz target (PNG, image font, WAV) for FUZZ_SECONDS (5 minutes by default, at most an
# hour), the three side by side; an input that fails is left in $(BUILD)/fuzz-runs/<target>.
fuzz: build
	cd $(BUILD) && FUZZ_RUN_SECONDS=$(FUZZ_SECONDS) ctest --output-on-failure -V -L fuzz -j 3

clean:
	rm -rf $(BUILD)

# After a deliberate change of the rules: store every recorded game's state hashes anew.
replay-refresh: build
	cd $(BUILD) && for f in $(CURDIR)/tests/replay/recordings/*.replay; do ./replay refresh "$$f" || exit 1; done
