# The two entry points: `make run` and `make test`. Both install what is missing first.
PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: run test build setup install check clean

setup:
	@scripts/setup

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)

# Only what the game needs: the binary and its generated sounds (tests and
# benchmarks are built by `make test`).
run: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) --target rotorstorm sounds
	@scripts/play $(BUILD)

test: build
	@ctest --preset $(PRESET)

check: build
	@$(BUILD)/src/app/rotorstorm --check

install: build
	@cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	@rm -rf build out
