# Entry point: make test, make demo, make gui.
JOBS  ?= $(shell nproc)
BUILD ?= build
SAN   ?= build-asan
FUZZ  ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_SMOKE_RUNS ?= 1500

.PHONY: all deps build test test-normal test-sanitize fuzz-build fuzz-smoke fuzz demo gui bench clean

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
	 echo "summary: $$((normal + sanitized + 1)) passed, 0 failed"

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

test-sanitize: deps
	cmake -S . -B $(SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSEL_SANITIZE=ON -DTESSEL_BENCH=OFF -DTESSEL_WERROR=ON
	cmake --build $(SAN) -j $(JOBS)
	cd $(SAN) && ctest --output-on-failure -j $(JOBS) --timeout 900

# The fuzzer: a short run with a fixed seed in `make test`, so that it does the
# same on every machine; `make fuzz` explores for FUZZ_SECONDS.
fuzz-build: deps
	CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTESSEL_FUZZ=ON -DTESSEL_GUI=OFF -DTESSEL_BENCH=OFF -DTESSEL_WERROR=ON
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz/all

fuzz-smoke: fuzz-build
	scripts/run-fuzz.sh $(FUZZ)/fuzz/tessel_fuzz -seed=1 -runs=$(FUZZ_SMOKE_RUNS)

fuzz: fuzz-build
	scripts/run-fuzz.sh $(FUZZ)/fuzz/tessel_fuzz -max_total_time=$(FUZZ_SECONDS)

demo: build
	@if [ -x scripts/demo.sh ]; then scripts/demo.sh $(BUILD); else echo "The demo is not ready yet."; fi

gui: build
	$(BUILD)/src/ui/tessel-gui

bench: build
	$(BUILD)/bench/tessel_bench

clean:
	rm -rf $(BUILD) $(SAN) $(FUZZ)
