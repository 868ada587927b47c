# Front door of the project: every target installs or builds what it needs first.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
RELEASE_BUILD ?= build-release
CMAKE_FLAGS ?=
# Warnings fail the build here and in CI; a packager calling CMake directly gets them as warnings.
WERROR := -DJELLY_WERROR=ON

.PHONY: deps configure build test test-sanitize build-release bench play sim server fuzz clean format format-check

deps:
	@./scripts/deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DJELLY_SANITIZE=ON -DJELLY_BENCH=OFF $(WERROR) $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

# The optimised build a packager makes: programs only, no tests or benchmarks.
build-release: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DJELLY_TESTS=OFF -DJELLY_BENCH=OFF $(WERROR) $(CMAKE_FLAGS)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

bench: deps build
	@for b in $(BUILD)/bench/*/jelly-bench-*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

play: deps build
	$(BUILD)/src/app/jelly play

sim: deps build
	$(BUILD)/src/app/jelly sim

server: deps build
	$(BUILD)/src/app/jelly-server --bind 127.0.0.1

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DJELLY_FUZZ=ON -DJELLY_BENCH=OFF -DJELLY_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz-targets
	@for f in $(FUZZ_BUILD)/fuzz/fuzz-*; do echo "== $$f"; mkdir -p fuzz/corpus/$$(basename $$f); \
		$$f -max_total_time=$${FUZZ_SECONDS:-60} fuzz/corpus/$$(basename $$f) fuzz/seeds/$$(basename $$f) || exit 1; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(RELEASE_BUILD)
