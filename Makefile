# Quentil.dll: build, test and demo commands. Each one bootstraps what it needs first.
BUILD ?= build
JOBS ?= $(shell nproc)
# The build's own make runs below this one: keep it from announcing every directory.
MAKEFLAGS += --no-print-directory

.PHONY: all bootstrap configure build test demo clean stress bench

all: build

bootstrap:
	@scripts/bootstrap.sh

configure: bootstrap
	@cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake --no-warn-unused-cli >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure

# Plays the library's story with favo.exe in the build's Wine prefix (see scripts/demo.sh).
demo: build
	@scripts/demo.sh $(BUILD)

# Programs run by hand get the build's own Wine environment, started and stopped around them.
WINE_FIXTURE = tests/wine-fixture.sh
WINE_PREFIX = $(abspath $(BUILD))/wineprefix
STRESS_ARGS ?=
BENCH_ARGS ?=

stress: build
	@$(WINE_FIXTURE) start $(WINE_PREFIX) </dev/null >/dev/null 2>&1
	@$(BUILD)/wine-run $(BUILD)/bin/stress.exe $(STRESS_ARGS); rc=$$?; \
	 $(WINE_FIXTURE) stop $(WINE_PREFIX) </dev/null >/dev/null 2>&1; exit $$rc

bench: build
	@$(WINE_FIXTURE) start $(WINE_PREFIX) </dev/null >/dev/null 2>&1
	@$(BUILD)/wine-run $(BUILD)/bin/bench.exe $(BENCH_ARGS); rc=$$?; \
	 $(WINE_FIXTURE) stop $(WINE_PREFIX) </dev/null >/dev/null 2>&1; exit $$rc

clean:
	@rm -rf $(BUILD)
