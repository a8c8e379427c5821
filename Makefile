# make run          builds everything, converts a few designations with the kocpu tool on the
#                   default profiles of two families and maps the memory of one
# make test         builds everything and runs every test: native, under sanitizers, the
#                   32-bit Linux build, both Windows DLLs loaded by hosts and kocpu.exe's
#                   process tests under Wine, the C# binding under mono, the release packages
#                   unpacked and checked, a smoke of every fuzz target, the example host under
#                   Valgrind memcheck, and the WebAssembly build's tests under Node (make wasm)
# make fuzz         every fuzz target for FUZZ_TIME seconds (60) each
# make bench        the conversion benchmark with release flags in its own folder: ns per call,
#                   the ratios to the floor and the peer, the threads run, instructions per call
# make test-native  the native build and its tests only: the quick loop for development
# make wasm         the WebAssembly build in $(BUILD)-wasm (Emscripten): the module, the host
#                   kit with the map drawing, the unit tests run under Node, the npm package
#                   and the page; its tests compare with the native build's tool
# make dlls         kocpu.dll, kocpu.exe and kocpu.lib, 32-bit in $(BUILD)-win32/bin and 64-bit
#                   in $(BUILD)-win64/bin
# make differential the library of BASE (a commit, HEAD by default) and the working tree's loaded
#                   side by side, millions of generated calls of every export compared:
#                   make differential BASE=541acfb [DIFF_ARGS='--calls 5000000 --seed 7']
# make release      the release packages in $(BUILD)/release, each unpacked and checked: a
#                   Linux tarball, a Debian package and a Windows zip of both DLLs with their
#                   import libraries
# make install      installs the native build under PREFIX (/usr/local), the Python package
#                   where Debian's python3 finds it and, for another python3 3.11 on PATH,
#                   in that interpreter's site folder too; any other PREFIX gets everything
#                   inside it and nothing outside

BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZ_TIME ?= 60
FUZZ_SMOKE_TIME ?= 5
BASE ?= HEAD
DIFF_ARGS ?=
DESIGNATIONS = D100 X1F K4M0 D100.F M9000 'ER1\R100' R0 XG0

.PHONY: run test test-native deps build build-asan build-tsan build-32 build-win32 build-win64 \
	build-fuzz dlls wasm fuzz bench differential release release-packages install clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DKOCPU_WIN32_BUILD=$(CURDIR)/$(BUILD)-win32 -DKOCPU_WIN64_BUILD=$(CURDIR)/$(BUILD)-win64
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DKOCPU_SANITIZE=address,undefined
	cmake --build $(BUILD)-asan -j $(JOBS)

# The concurrency tests once more under ThreadSanitizer.
build-tsan: deps
	cmake -S . -B $(BUILD)-tsan -DCMAKE_BUILD_TYPE=Debug -DKOCPU_SANITIZE=thread
	cmake --build $(BUILD)-tsan -j $(JOBS) --target kocpu_tests

# The library and the whole unit test suite with 4-byte pointers.
build-32: deps
	cmake -S . -B $(BUILD)-32 --toolchain $(CURDIR)/cmake/linux-i686.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD)-32 -j $(JOBS)

build-win32: deps
	cmake -S . -B $(BUILD)-win32 --toolchain $(CURDIR)/cmake/mingw-w64-i686.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-win32 -j $(JOBS)

build-win64: deps
	cmake -S . -B $(BUILD)-win64 --toolchain $(CURDIR)/cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-win64 -j $(JOBS)

dlls: build-win32 build-win64

# The WebAssembly build; its tests run the native build's tool beside it.
wasm: build
	cmake -S . -B $(BUILD)-wasm --toolchain $(CURDIR)/cmake/emscripten.cmake -DCMAKE_BUILD_TYPE=Release \
		-DKOCPU_NATIVE_BUILD=$(abspath $(BUILD))
	cmake --build $(BUILD)-wasm -j $(JOBS)

# The libFuzzer targets, built by clang with AddressSanitizer and UndefinedBehaviorSanitizer.
build-fuzz: deps
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKOCPU_FUZZ=ON -DKOCPU_TESTS=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target kocpu_fuzz

fuzz: build-fuzz
	fuzz/run.sh --time $(FUZZ_TIME) --build $(BUILD)-fuzz

bench: deps
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DKOCPU_TESTS=OFF
	cmake --build $(BUILD)-bench -j $(JOBS) --target kocpu_bench kocpu_cli kocpu_python
	$(BUILD)-bench/bench/kocpu_bench
	PYTHONPATH=$(BUILD)-bench/python /usr/bin/python3 python/bench/batch.py
	KOCPU_BENCH_BUILD=$(BUILD)-bench bench/instructions.sh
	KOCPU_BENCH_BUILD=$(BUILD)-bench bench/batch.sh

run: build
	$(BUILD)/cli/kocpu convert $(DESIGNATIONS) || true
	$(BUILD)/cli/kocpu --family heron convert $(DESIGNATIONS) || true
	$(BUILD)/cli/kocpu --family heron map

test-native: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test: build build-asan build-tsan build-32 build-win32 build-win64 build-fuzz wasm
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD)-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)
	timeout 600 $(BUILD)-tsan/tests/kocpu_tests --gtest_filter='*Concurrency*'
	cd $(BUILD)-32 && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD)-win32 && timeout 1800 ctest --output-on-failure -j $(JOBS)
	cd $(BUILD)-win64 && timeout 1800 ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory release-packages
	FUZZ_SMOKE_TIME=$(FUZZ_SMOKE_TIME) timeout 900 fuzz/run.sh --smoke --build $(BUILD)-fuzz
	timeout 300 valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
		--errors-for-leak-kinds=definite,indirect,possible $(BUILD)/examples/kocpu_example >/dev/null
	cd $(BUILD)-wasm && ctest --output-on-failure -j $(JOBS)

differential: deps
	JOBS=$(JOBS) scripts/differential.sh $(BASE) $(DIFF_ARGS)

# The packages are made from the build folders the tests use; cpack strips
# what it packs.
release: build build-win32 build-win64
	$(MAKE) --no-print-directory release-packages

release-packages:
	cd $(BUILD) && timeout 600 cpack -G "TGZ;DEB" >/dev/null && \
		timeout 600 cpack --config CPackWindowsConfig.cmake >/dev/null
	timeout 300 /usr/bin/python3 tests/release/ReleaseCheck.py $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)
	python/site-install.sh $(PREFIX)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan $(BUILD)-32 $(BUILD)-win32 $(BUILD)-win64 \
		$(BUILD)-fuzz $(BUILD)-bench $(BUILD)-wasm build-differential
