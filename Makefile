# Entry point: make test, make demo, make gui, make package.
JOBS  ?= $(shell nproc)
BUILD ?= build
SAN   ?= build-asan
FUZZ  ?= build-fuzz
PACKAGE ?= build-package
FUZZ_SECONDS ?= 600
FUZZ_SMOKE_RUNS ?= 1500

.PHONY: all deps build test test-normal test-sanitize fuzz-build fuzz-smoke fuzz demo gui bench package clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

# Reaching the summary means every run passed (each stops make on a failure).
test: test-normal test-sanitize fuzz-smoke
	@normal=$$(ctest --test-dir $(BUILD) -N | sed -n 's/^Total Tests: //p'); \
	 sanitized=$$(ctest --test-dir $(SAN) -N | sed -n 's/^Total Tests: //p'); \
	 fuzzers=$$(ls $(FUZZ)/fuzz/*_fuzz | wc -l); \
	 echo "summary: $$((normal + sanitized + fuzzers)) passed, 0 failed"

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

test-sanitize: deps
	cmake -S . -B $(SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSEL_SANITIZE=ON -DTESSEL_BENCH=OFF -DTESSEL_WERROR=ON
	cmake --build $(SAN) -j $(JOBS)
	cd $(SAN) && ctest --output-on-failure -j $(JOBS) --timeout 900

# The fuzzer: a short run with a fixed seed in `make test`, so that it does the
# same on every machine; `make fuzz` explores with each target for FUZZ_SECONDS.
fuzz-build: deps
	CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTESSEL_FUZZ=ON -DTESSEL_GUI=OFF -DTESSEL_BENCH=OFF -DTESSEL_WERROR=ON
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz/all

fuzz-smoke: fuzz-build
	@for target in $(FUZZ)/fuzz/*_fuzz; do \
	  scripts/run-fuzz.sh $$target -seed=1 -runs=$(FUZZ_SMOKE_RUNS) || exit 1; \
	done

# Every fuzz target gets its turn even when one before it fails.
fuzz: fuzz-build
	@status=0; for target in $(FUZZ)/fuzz/*_fuzz; do \
	  echo "== $$target"; \
	  scripts/run-fuzz.sh $$target -max_total_time=$(FUZZ_SECONDS) || status=1; \
	done; exit $$status

demo: build
	@if [ -x scripts/demo.sh ]; then scripts/demo.sh $(BUILD); else echo "The demo is not ready yet."; fi

gui: build
	$(BUILD)/src/ui/tessel-gui

bench: build
	$(BUILD)/bench/tessel_bench

# A Release build of its own, so that no test build's flags reach the package;
# lintian checks the package.
package:
	@scripts/install-deps.sh package
	cmake -S . -B $(PACKAGE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSEL_BENCH=OFF
	cmake --build $(PACKAGE) -j $(JOBS) --target package
	scripts/check-package.sh $(PACKAGE)

clean:
	rm -rf $(BUILD) $(SAN) $(FUZZ) $(PACKAGE)
