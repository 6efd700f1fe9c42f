# The two entry points: `make run` and `make test`. Both install what is missing first.
PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: run test build setup install check clean server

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

# The online board on this machine: its own PostgreSQL cluster in out/server,
# the api on 127.0.0.1:8080 and a verifier (scripts/server).
server: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) --target rotorstorm-server sounds
	@scripts/server $(BUILD)

test: build
	@ctest --preset $(PRESET)

check: build
	@$(BUILD)/src/app/rotorstorm --check

install: build
	@cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	@rm -rf build out
