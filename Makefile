# make run   builds and runs the example host on a built-in default configuration
# make test  builds everything and runs every test, plain and under sanitizers

BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test deps build build-asan clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DKOCPU_SANITIZE=address,undefined
	cmake --build $(BUILD)-asan -j $(JOBS)

run: build
	$(BUILD)/examples/kocpu_example

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD)-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-asan
