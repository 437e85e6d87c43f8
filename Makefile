# Two entry points: `make run` plays the game, `make test` builds and passes every test.
# Both install the Debian packages they need first (quickly skipped when present).

BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
PACKAGE_BUILD ?= build-package
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all build run test deps test-deps package-deps format assets demo package clean

all: build

deps:
	@scripts/install-deps.sh run

test-deps:
	@scripts/install-deps.sh test

package-deps:
	@scripts/install-deps.sh package

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target marble-meadow

run: build
	@scripts/run-game.sh $(BUILD)/marble-meadow

test: test-deps
	@scripts/run-tests.sh $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

# Regenerates Assets/ and the icon from tools/; the output is committed.
assets: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target asset-generator
	$(BUILD)/tools/asset-generator Assets packaging/marble-meadow.png

# A Debian package of the game alone (no tests, no benchmarks), in $(PACKAGE_BUILD)/.
package: package-deps
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DMM_BUILD_TESTS=OFF -DMM_BUILD_BENCH=OFF
	cmake --build $(PACKAGE_BUILD) --target package

# Records demos/ again with the scripted players of tools/: the meadow's demo and a tour of
# every other shipped arena, and a Waves game. The output is committed.
TOURED_ARENAS = terraces hedge-maze causeways night-court
demo: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target demo-maker
	$(BUILD)/tools/demo-maker demos/meadow.demo
	for arena in $(TOURED_ARENAS); do $(BUILD)/tools/demo-maker demos/$$arena.demo $$arena; done
	$(BUILD)/tools/demo-maker --waves demos/waves.demo

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) out
