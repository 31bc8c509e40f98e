# The two commands of the README: `make run` and `make test`. Everything else is a step of those.
BUILD ?= build
JOBS ?= 2
E2E ?= tests/e2e/
# ccache, where the machine has it, makes rebuilds in a second checkout of the tree cheap.
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: deps build run test lint format test-host test-client test-e2e bench fuzz fuzz-largo windows web clean

deps:
	@bash scripts/instalar.sh

build: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@bash scripts/abrir.sh $(BUILD)

test: build lint test-host test-client test-e2e windows

lint: deps
	@clang-format --dry-run --Werror $$(git ls-files 'host/*.cpp' 'host/*.h' 'tests/host/*.cpp' 'tests/host/*.h' 'bench/*.cpp' 'fuzz/*.cpp' | xargs -r ls 2>/dev/null)
	@npx --no-install eslint .

format:
	@clang-format -i $$(git ls-files 'host/*.cpp' 'host/*.h' 'tests/host/*.cpp' 'tests/host/*.h' 'bench/*.cpp' 'fuzz/*.cpp' | xargs -r ls 2>/dev/null)

test-host: build
	@ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

test-client: deps
	@node --test tests/client/

# In a private network namespace where the system allows it, so the fixed ports are the run's own.
test-e2e: build web
	@bash tests/host/aislado.sh env ZELTO_BIN=$(abspath $(BUILD))/zelto node --test --test-concurrency=1 $(E2E)

bench: build
	@ZELTO_EXTRAS=bench bash scripts/instalar.sh
	@bash bench/correr.sh $(BUILD)

fuzz:
	@ZELTO_EXTRAS=fuzz bash scripts/instalar.sh
	@bash fuzz/correr.sh

# Every target for half an hour in all, outside `make test`; what it finds joins fuzz/corpus.
fuzz-largo:
	@ZELTO_EXTRAS=fuzz bash scripts/instalar.sh
	@ZELTO_FUZZ_SEGUNDOS=$${ZELTO_FUZZ_SEGUNDOS:-1800} ZELTO_FUZZ_GUARDAR=1 bash fuzz/correr.sh

windows:
	@ZELTO_EXTRAS=windows bash scripts/instalar.sh
	@bash scripts/windows.sh

# The client published as an installable web app: $(BUILD)/web, ready for any static web server.
web: deps
	@node scripts/web.mjs $(BUILD)/web

clean:
	rm -rf $(BUILD) build-* 
