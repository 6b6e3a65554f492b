# Quentil.dll: build, test and demo commands. Each one bootstraps what it needs first.
BUILD ?= build
JOBS ?= $(shell nproc)
# The build's own make runs below this one: keep it from announcing every directory.
MAKEFLAGS += --no-print-directory

.PHONY: all bootstrap configure build test test-loaded demo clean stress bench bench-window dist dist-check

all: build

bootstrap:
	@scripts/bootstrap.sh

configure: bootstrap
	@cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake --no-warn-unused-cli >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Every test runs in a Wine prefix of its own, so CTest runs as many side by side as there are cores.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The suite three times on two cores beside four busy processes (LOADED_RUNS=n for another count).
LOADED_RUNS ?= 3
test-loaded: build
	@scripts/test-loaded.sh $(BUILD) $(LOADED_RUNS)

# The release archives $(BUILD)/dist/Quentil-<version>-win32.zip and -win64.zip, the per-user
# packages Quentil-<version>-x86.msi and -x64.msi, and SHA256SUMS; signed when SIGN_CERT and
# SIGN_KEY name a code-signing certificate and its key (see docs/building.md).
export SIGN_CERT SIGN_KEY SIGN_PASSWORD_FILE SIGN_TIMESTAMP_URL SIGN_PKCS11_MODULE
dist: configure
	@cmake --build $(BUILD) -j $(JOBS) --target dist

# Two clean builds in two other directories must give the same bytes (takes a few minutes).
dist-check: bootstrap
	@scripts/dist-check.sh $(BUILD)/dist-check $(JOBS)

# Plays the library's story with favo.exe in the build's Wine prefix (see scripts/demo.sh).
# The build says one line; its log is shown only when it fails.
DEMO_BUILD_LOG = $(BUILD)/demo-build.log
demo:
	@mkdir -p $(BUILD); printf 'Building Quentil.dll and favo.exe into %s ... ' '$(BUILD)'; \
	 if $(MAKE) build >$(DEMO_BUILD_LOG) 2>&1; then echo done; \
	 else echo failed; cat $(DEMO_BUILD_LOG); exit 1; fi
	@scripts/demo.sh $(BUILD)

# Programs run by hand get the build's own Wine environment, started and stopped around them.
WINE_FIXTURE = tests/wine-fixture.sh
WINE_PREFIX = $(abspath $(BUILD))/wineprefix
STRESS_ARGS ?=
BENCH_ARGS ?=

# run_in_wine COMMANDS: runs programs of the build between a start and a stop of Wine,
# exiting with the first failing one's code. $(RUN) runs one program under Wine.
RUN = $(BUILD)/wine-run
define run_in_wine
	@$(WINE_FIXTURE) start $(WINE_PREFIX) </dev/null >/dev/null 2>&1
	@rc=0; $(1); $(WINE_FIXTURE) stop $(WINE_PREFIX) </dev/null >/dev/null 2>&1; exit $$rc
endef

# Stress: the x86 build, then half x86 and half x64 processes together (--mixed).
stress: build
	$(call run_in_wine,$(RUN) $(BUILD)/bin/stress.exe $(STRESS_ARGS) || rc=$$?; \
	  [ $$rc -ne 0 ] || $(RUN) $(BUILD)/bin/stress.exe --mixed $(STRESS_ARGS) || rc=$$?)

# The benchmark of each architecture.
bench: build
	$(call run_in_wine,echo "x86:"; $(RUN) $(BUILD)/bin/bench.exe $(BENCH_ARGS) || rc=$$?; \
	  [ $$rc -ne 0 ] || { echo "x64:"; $(RUN) $(BUILD)/x64/bin/bench.exe $(BENCH_ARGS) || rc=$$?; }; \
	  [ $$rc -ne 0 ] || { echo "favo (x86):"; $(RUN) $(BUILD)/bin/favo_bench.exe || rc=$$?; }; \
	  [ $$rc -ne 0 ] || { echo "favo against reg.exe (x86, 64-bit prefix):"; $(RUN) $(BUILD)/bin/favo_reg_bench.exe || rc=$$?; }; \
	  [ $$rc -ne 0 ] || { echo "favo against reg.exe (x64):"; $(RUN) $(BUILD)/x64/bin/favo_reg_bench.exe || rc=$$?; })

# The organizer window against notepad in the same prefix and run: start-up, idle CPU over
# 60 s alone and among 5,000 named objects, and the refresh after another program's change
# (takes about four minutes).
bench-window: build
	@scripts/organizer-bench.sh $(BUILD) $(BENCH_ARGS)

clean:
	@rm -rf $(BUILD)
