# make run   builds and runs the example host on a built-in default configuration
# make test  builds everything and runs every test, plain and under sanitizers

BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test deps build build-asan build-tsan clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DKOCPU_SANITIZE=address,undefined
	cmake --build $(BUILD)-asan -j $(JOBS)

# The concurrency tests once more under ThreadSanitizer.
build-tsan: deps
	cmake -S . -B $(BUILD)-tsan -DCMAKE_BUILD_TYPE=Debug -DKOCPU_SANITIZE=thread
	cmake --build $(BUILD)-tsan -j $(JOBS) --target kocpu_tests

run: build
	$(BUILD)/examples/kocpu_example

test: build build-asan build-tsan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD)-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)
	$(BUILD)-tsan/tests/kocpu_tests --gtest_filter='*Concurrency*'

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan
