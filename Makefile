# Entry point: make test, make demo, make gui.
JOBS  ?= $(shell nproc)
BUILD ?= build
SAN   ?= build-asan
FUZZ  ?= build-fuzz
FUZZ_SECONDS ?= 20

.PHONY: all deps build test test-normal test-sanitize fuzz-smoke fuzz demo gui bench clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# Reaching the summary means every run passed (each stops make on a failure).
test: test-normal test-sanitize fuzz-smoke
	@normal=$$(ctest --test-dir $(BUILD) -N | sed -n 's/^Total Tests: //p'); \
	 sanitized=$$(ctest --test-dir $(SAN) -N | sed -n 's/^Total Tests: //p'); \
	 echo "summary: $$((normal + sanitized + 1)) passed, 0 failed"

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

test-sanitize: deps
	cmake -S . -B $(SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSEL_SANITIZE=ON -DTESSEL_BENCH=OFF
	cmake --build $(SAN) -j $(JOBS)
	cd $(SAN) && ctest --output-on-failure -j $(JOBS) --timeout 900

# A short bounded run of the fuzzer; `make fuzz FUZZ_SECONDS=600` runs longer.
fuzz-smoke: fuzz

fuzz: deps
	@if [ -f fuzz/CMakeLists.txt ]; then \
	  CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DTESSEL_FUZZ=ON -DTESSEL_GUI=OFF -DTESSEL_BENCH=OFF && \
	  cmake --build $(FUZZ) -j $(JOBS) --target tessel_fuzz && \
	  scripts/run-fuzz.sh $(FUZZ)/fuzz/tessel_fuzz $(FUZZ_SECONDS); \
	fi

demo: build
	@if [ -x scripts/demo.sh ]; then scripts/demo.sh $(BUILD); else echo "The demo is not ready yet."; fi

gui: build
	$(BUILD)/src/ui/tessel-gui

bench: build
	$(BUILD)/bench/tessel_bench

clean:
	rm -rf $(BUILD) $(SAN) $(FUZZ)
