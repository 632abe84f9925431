# Front door of the build. `make demo` and `make test` are all a newcomer needs.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
SAN_DIR ?= build-san
TSAN_DIR ?= build-tsan
SAN_CORE_DIR ?= build-san-core
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 20
# Extra cmake options of every configured build (CI passes -DCASKWELL_WERROR=ON).
CMAKE_FLAGS ?=
# How often `make tsan` runs the copy job's tests.
TSAN_REPEAT ?= 20

.PHONY: all deps configure build test demo sanitize tsan format bench clean
.PHONY: sanitize-core fuzz format-check copy-bench

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --timeout 300

# A copy job on the sample marketplace, in a fresh temporary home. Builds only what it runs.
demo: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target caskwell-cli caskwell-market
	$(BUILD_DIR)/src/cli/caskwell-cli demo

# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B $(SAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DCASKWELL_SANITIZE=ON
	cmake --build $(SAN_DIR) -j $(JOBS)
	ctest --test-dir $(SAN_DIR) --output-on-failure -j $(JOBS) --timeout 600

# The core's tests built with AddressSanitizer and UndefinedBehaviorSanitizer, without the desktop
# program: the core, the command line and the sample marketplace must build without Qt.
sanitize-core: deps
	cmake -S . -B $(SAN_CORE_DIR) -DCMAKE_BUILD_TYPE=Debug -DCASKWELL_SANITIZE=ON -DCASKWELL_BUILD_APP=OFF $(CMAKE_FLAGS)
	cmake --build $(SAN_CORE_DIR) -j $(JOBS) --target caskwell_core_tests caskwell-cli caskwell-market
	ctest --test-dir $(SAN_CORE_DIR) --output-on-failure -j $(JOBS) --timeout 600

# The fuzz targets of fuzz/, built with clang, each run FUZZ_SECONDS from its seed corpus.
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DCASKWELL_FUZZ=ON -DCASKWELL_BUILD_TESTS=OFF -DCASKWELL_BUILD_APP=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target caskwell_fuzz
	bash fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The copy job's tests built with ThreadSanitizer.
tsan: deps
	cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DCASKWELL_TSAN=ON $(CMAKE_FLAGS)
	cmake --build $(TSAN_DIR) -j $(JOBS) --target caskwell_job_tests
	TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" $(TSAN_DIR)/tests/job/caskwell_job_tests --gtest_repeat=$(TSAN_REPEAT)

# Throughput of the copy job against the sample marketplace (sample, real-size and broken
# pages, both output modes), the hot text paths and the catalogue lookups.
bench: build
	rm -rf $(BUILD_DIR)/bench-runs && mkdir -p $(BUILD_DIR)/bench-runs
	TMPDIR=$(abspath $(BUILD_DIR))/bench-runs $(MAKE) --no-print-directory copy-bench
	rm -rf $(BUILD_DIR)/bench-runs
	$(BUILD_DIR)/bench/caskwell_text_bench
	$(BUILD_DIR)/bench/caskwell_catalogue_bench

# The copy job's runs leave their files until all of them are done: a file system that has just
# freed thousands of files makes new ones slower, and that would count against the next run.
copy-bench:
	$(BUILD_DIR)/bench/caskwell_copy_bench 200 20 --real-size --mode taobao --rounds 3 --keep-files
	$(BUILD_DIR)/bench/caskwell_copy_bench 200 20 --real-size --mode biz --rounds 3 --keep-files
	$(BUILD_DIR)/bench/caskwell_copy_bench 30 20 --hostile --mode taobao --rounds 3 --keep-files
	$(BUILD_DIR)/bench/caskwell_copy_bench 30 20 --hostile --mode biz --rounds 3 --keep-files
	$(BUILD_DIR)/bench/caskwell_copy_bench 500 20 0.1 --keep-files

# The desktop program on the sample marketplace, in a temporary home. As root the embedded
# browser runs without its sandbox, which it cannot start then.
.PHONY: run
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target caskwell caskwell-market
	$(if $(filter 0,$(shell id -u)),QTWEBENGINE_DISABLE_SANDBOX=1 )$(BUILD_DIR)/src/app/caskwell --demo

# A Debian package of the programs and their files, in the build folder, checked by lintian.
.PHONY: package
package: build
	bash .ci/lintian $(BUILD_DIR)

format:
	find src tools tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# Fails on the first source file that `make format` would change.
format-check:
	find src tools tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR) $(TSAN_DIR) $(SAN_CORE_DIR) $(FUZZ_DIR)
