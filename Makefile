# Quick start: `make run` and `make test`. Both install the Debian packages
# that are missing, configure and build first.
#
# `make test` builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer in $(TEST_BUILD_DIR) and runs the tests there,
# as many at once as the machine has cores. `make run` and `make bench` use
# the optimised build in $(BUILD_DIR); only that one builds the benchmarks.
# `make test-sanitizers` is another name for `make test`.

PACKAGES := build-essential cmake ninja-build ccache pkg-config qt6-base-dev qt6-pdf-dev \
            libsqlcipher-dev libqpdf-dev libpugixml-dev libgtest-dev libgmock-dev \
            libbenchmark-dev fonts-dejavu-core poppler-utils qpdf qt6-translations-l10n \
            clang-format lld python3

BUILD_DIR ?= build
TEST_BUILD_DIR ?= build-test
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)

export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true
# The targets precompile their common headers; ccache caches the files that
# use them only when it may ignore the header's own defines and times.
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: all deps configure configure-test build build-test run test test-sanitizers bench \
        format-check clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

$(BUILD_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(TEST_BUILD_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(TEST_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMERIX_SANITIZE=ON

configure: deps $(BUILD_DIR)/build.ninja

configure-test: deps $(TEST_BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/merix

# A sanitizer report ends the program with an error, so it fails the run.
# Leaks are reported too; only those inside fontconfig and OpenSSL are suppressed
# (tests/sanitizer/lsan.supp). The build runs the test programs as well, to
# list their tests, so it gets the same settings.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

build-test: configure-test
	$(SANITIZER_ENV) cmake --build $(TEST_BUILD_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_BUILD_DIR) && QT_QPA_PLATFORM=offscreen $(SANITIZER_ENV) \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

test-sanitizers: test

# Every program runs, whatever the one before it found. A program exits with 2
# when it missed its goal (its figure is printed) and with anything else but
# 0 when it could not measure; only the latter fails the target.
bench: build
	@gefehlt=""; verfehlt=""; for b in $(BUILD_DIR)/bench/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; \
	  QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} "$$b"; rc=$$?; \
	  if [ $$rc -eq 2 ]; then verfehlt="$$verfehlt $$(basename $$b)"; \
	  elif [ $$rc -ne 0 ]; then gefehlt="$$gefehlt $$(basename $$b)"; fi; \
	done; \
	[ -z "$$verfehlt" ] || echo "Goal missed:$$verfehlt"; \
	[ -z "$$gefehlt" ] || { echo "Could not measure:$$gefehlt"; exit 1; }

# Every C++ file of ours as clang-format (the repository's .clang-format)
# would leave it; the folders of src/ including each other only downwards,
# in no cycle, every include readable off its own line, no folder below a
# core area and no writing SQL in a window floor (check_include_floors.py);
# every picture the sources name a resource, every source UTF-8
# (check_bildnamen.py).
format-check: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
	python3 tools/check_include_floors.py
	python3 tools/check_bildnamen.py

clean:
	rm -rf $(BUILD_DIR) $(TEST_BUILD_DIR)
