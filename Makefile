# The two commands of the README wrap CMake and CTest.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test deps configure build clean replay-refresh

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

clean:
	rm -rf $(BUILD)

# After a deliberate change of the rules: store every recorded game's state hashes anew.
replay-refresh: build
	cd $(BUILD) && for f in $(CURDIR)/tests/replay/recordings/*.replay; do ./replay refresh "$$f" || exit 1; done
