# Front door of the build. `make demo` and `make test` are all a newcomer needs.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
SAN_DIR ?= build-san
TSAN_DIR ?= build-tsan

.PHONY: all deps configure build test demo sanitize tsan format bench clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --timeout 300

# A copy job on the sample marketplace, in a fresh temporary home.
demo: build
	$(BUILD_DIR)/src/cli/caskwell-cli demo

# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B $(SAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DCASKWELL_SANITIZE=ON
	cmake --build $(SAN_DIR) -j $(JOBS)
	ctest --test-dir $(SAN_DIR) --output-on-failure -j $(JOBS) --timeout 600

# The copy job's tests built with ThreadSanitizer.
tsan: deps
	cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DCASKWELL_TSAN=ON
	cmake --build $(TSAN_DIR) -j $(JOBS) --target caskwell_job_tests
	TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" $(TSAN_DIR)/tests/job/caskwell_job_tests --gtest_repeat=20

# Throughput of the copy job against the sample marketplace, and the hot text paths.
bench: build
	$(BUILD_DIR)/bench/caskwell_copy_bench 200 20
	$(BUILD_DIR)/bench/caskwell_copy_bench 200 20 0.1
	$(BUILD_DIR)/bench/caskwell_text_bench

# The desktop program on the sample marketplace, in a temporary home.
.PHONY: run
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target caskwell
	$(BUILD_DIR)/src/app/caskwell --demo

format:
	find src tools tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR) $(TSAN_DIR)
