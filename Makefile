# The two commands of the README, and a few conveniences around the CMake presets.
PRESET ?= dev
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: deps configure build run test bench package format clean

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The window where there is a display; otherwise one line says so and the game plays itself
# here, from the main menu through every level.
run: build
	@$(BUILD)/app/prankhouse play --or-autoplay

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@build/release/bench/prankhouse_bench

# The Debian package, from the release build: build/release/prankhouse_VERSION_ARCH.deb.
package:
	@$(MAKE) --no-print-directory configure PRESET=release
	@cmake --build build/release -j $(JOBS) --target prankhouse prankhouse_data
	@cd build/release && cpack

format:
	@find engine game app tests bench packaging -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf build
