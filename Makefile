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
	@if [ -d $(WEB_DEPS) ]; then $(MAKE) --no-print-directory test-web; else \
	  echo "make test: no WebAssembly tests until scripts/install-web-deps has run (make web-deps)"; fi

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

# The headless game in WebAssembly under node; its libraries come from scripts/install-web-deps
# (built once into $(WEB_DEPS)). Its tests compare it with this build's prankhouse.
WEB      := build/web-headless
WEB_DEPS := build/web-deps

.PHONY: web-deps web-headless web test-web

web-deps:
	@scripts/install-web-deps

web-headless: web-deps build
	@cmake --preset web-headless \
	  -DPRANKHOUSE_NATIVE_PRANKHOUSE=$(CURDIR)/$(BUILD)/app/prankhouse >/dev/null
	@cmake --build $(WEB) -j $(JOBS)

# The browser's page: build/web/index.html with prankhouse.js, .wasm and .data beside it.
# (web-deps runs scripts/install-deps first.)
PAGE := build/web
web: web-deps
	@cmake --preset web >/dev/null
	@cmake --build $(PAGE) -j $(JOBS)

test-web: web-headless web
	@ctest --test-dir $(WEB) --output-on-failure -j $(JOBS)
	@ctest --test-dir $(PAGE) --output-on-failure -j $(JOBS)
