# Quentil.dll: build, test and demo commands. Each one bootstraps what it needs first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all bootstrap configure build test demo clean

all: build

bootstrap:
	@scripts/bootstrap.sh

configure: bootstrap
	@cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure

# Plays the library's story with favo.exe in the build's Wine prefix (see scripts/demo.sh).
demo: build
	@scripts/demo.sh $(BUILD)

clean:
	@rm -rf $(BUILD)
