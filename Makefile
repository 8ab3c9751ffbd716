# Two entry points for a fresh Debian machine: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo

.PHONY: run test deps build bench clean

deps:
	./scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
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

clean:
	rm -rf $(BUILD)
