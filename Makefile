# Two entry points for a fresh Debian machine: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo

.PHONY: run test deps build program bench clean

deps:
	./scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

# Everything: the program, the tests and the benchmarks.
build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The program alone with its data folders: what `make run` needs.
program: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target brelvantix

run: program
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "No display found: starting on Qt's offscreen platform (the web remote still serves)."; \
	  QT_QPA_PLATFORM=offscreen ./$(BUILD)/bin/brelvantix; \
	else \
	  ./$(BUILD)/bin/brelvantix; \
	fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	./scripts/install-deps --bench
	./scripts/run-benchmarks $(BUILD)
	./bench/remote-load.sh $(BUILD)
	./bench/make-run-start.sh $(BUILD)

clean:
	rm -rf $(BUILD)
