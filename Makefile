# Fotivela: the desktop shell (shell/), the web interface (web/) and their tools.
#   make run    build what is needed and start the application against the demo backend
#   make test   build and run every test suite; ends with "N passed, N failed"
#   make build  build the web interface and the shell (build/bin/fotivela)
#   make deps   install the missing Debian and npm packages
#   make bench  run the benchmarks and print their figures

JOBS ?= 4
BUILD_DIR := build
CMAKE_FLAGS ?=

.PHONY: all deps web build run test bench format clean

all: build

deps:
	@bash scripts/deps.sh

web: deps
	@bash scripts/build-web.sh

build: web
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash scripts/run.sh

test: web
	@bash scripts/test-all.sh

bench: build
	@bash scripts/bench.sh

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) web/dist
