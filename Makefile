# make run   - install what is missing, build optimised, start the monitor
# make test  - install what is missing, build with the sanitizers, run every test; then the same
#              for the Windows build under Wine
# make windows - cross-build the Windows program build/windows/Orvanti.exe with mingw-w64
# make windows-package - the Windows installer build/windows/Orvanti-VERSION-setup.exe (NSIS) and
#              the portable build/windows/Orvanti-VERSION-win64.zip
# make package - build the Debian package orvanti_VERSION_amd64.deb here (program, desktop entry,
#              icon, manual page, software-centre description)
# make bench - build and run the benchmarks
# make fuzz  - build the libFuzzer targets with clang and run each for FUZZ_SECONDS (default 60)

RELEASE_DIR := build/release
TEST_DIR    := build/test
WINDOWS_DIR := build/windows
WINDOWS_TEST_DIR := build/windows-test
WINDOWS_TOOLCHAIN := $(CURDIR)/cmake/mingw-w64.cmake
BENCH_DIR   := build/bench
FUZZ_DIR    := build/fuzz
FUZZ_SECONDS ?= 60
JOBS        := $(shell nproc 2>/dev/null || echo 2)
# The Linux test build: Debug with the sanitizers.
CONFIGURE_TEST := cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANTI_SANITIZE=ON

.PHONY: deps run build package test test-linux test-windows windows windows-package bench fuzz format clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	scripts/run-orvanti.sh $(RELEASE_DIR)/src/app/orvanti

package: build
	cd $(RELEASE_DIR) && cpack -G DEB -B $(CURDIR)/build/package
	cp build/package/orvanti_*_amd64.deb .

# The Linux suite first, then the Windows one.
test: test-linux
	$(MAKE) test-windows

test-linux: deps
	$(CONFIGURE_TEST)
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Windows suite under Wine. The Linux program of the test build is the reference for the
# batch export, which must come out byte for byte the same (built here when test-linux has not run,
# with the stand-in curl that serves it the pages).
test-windows: deps
	$(CONFIGURE_TEST)
	cmake --build $(TEST_DIR) -j $(JOBS) --target orvanti standin_curl
	cmake -S . -B $(WINDOWS_TEST_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) \
	  -DCMAKE_BUILD_TYPE=Release -DORVANTI_REFERENCE_EXE=$(CURDIR)/$(TEST_DIR)/src/app/orvanti \
	  -DORVANTI_REFERENCE_STANDIN_DIR=$(CURDIR)/$(TEST_DIR)/tests/price/standin
	cmake --build $(WINDOWS_TEST_DIR) -j $(JOBS)
	cd $(WINDOWS_TEST_DIR) && ctest --output-on-failure -j $(JOBS)

windows: deps
	cmake -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) \
	  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(WINDOWS_DIR) -j $(JOBS) --target orvanti

windows-package: windows
	cmake --build $(WINDOWS_DIR) -j $(JOBS) --target windows_package

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DORVANTI_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	for b in $(BENCH_DIR)/bench/bench_*; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# Each target keeps what it learns in $(FUZZ_DIR)/corpus/<name> and starts from its seeds: the
# folders fuzz/CMakeLists.txt names for it (the fixture pages, fuzz/seeds/settings, fuzz/seeds/text),
# which the test build also runs through it once; a crash is written to $(FUZZ_DIR)/artifacts and
# stops the run.
fuzz:
	@scripts/install-deps.sh --fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTI_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_DIR) --target fuzzers -j $(JOBS)
	mkdir -p $(FUZZ_DIR)/corpus/pages $(FUZZ_DIR)/corpus/settings $(FUZZ_DIR)/corpus/text $(FUZZ_DIR)/artifacts
	$(FUZZ_DIR)/fuzz/fuzz_pages -max_len=65536 -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -dict=fuzz/pages.dict -artifact_prefix=$(FUZZ_DIR)/artifacts/pages- -print_final_stats=1 \
	  $(FUZZ_DIR)/corpus/pages $$(cat $(FUZZ_DIR)/fuzz/fuzz_pages.seeds)
	$(FUZZ_DIR)/fuzz/fuzz_settings -max_len=8192 -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -dict=fuzz/settings.dict -artifact_prefix=$(FUZZ_DIR)/artifacts/settings- -print_final_stats=1 \
	  $(FUZZ_DIR)/corpus/settings $$(cat $(FUZZ_DIR)/fuzz/fuzz_settings.seeds)
	$(FUZZ_DIR)/fuzz/fuzz_text -max_len=512 -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -artifact_prefix=$(FUZZ_DIR)/artifacts/text- -print_final_stats=1 \
	  $(FUZZ_DIR)/corpus/text $$(cat $(FUZZ_DIR)/fuzz/fuzz_text.seeds)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
