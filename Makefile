# The two commands: `make run` and `make test`. Both install what is missing,
# configure and build first. `make package` builds the Debian package,
# `make lint` checks it with lintian. `make test-sanitize` runs the suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer; `make format`,
# `make format-check` and `make tidy` keep the code's style and habits.

PACKAGES := g++ make cmake qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite \
            qt6-translations-l10n libgl-dev fonts-liberation2 xvfb xauth \
            qt6-svg-dev dpkg-dev appstream desktop-file-utils \
            mdbtools mdbtools-dev libxml2-utils libqt6sql6-psql postgresql \
            postgresql-common pkg-config libsqlite3-dev libpq-dev
BUILD    := build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test deps install-missing configure build bench package lint clean \
        test-sanitize format format-check tidy test-pg

run: build
	mkdir -p run
	cd run && ../$(BUILD)/bin/brevano

# The suite on SQLite files, then its server half (test-pg).
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-pg

# The core and window suites again on a PostgreSQL server: pg_virtualenv (postgresql-common)
# starts a private cluster for the length of the run and sets PGHOST, PGPORT,
# PGUSER and PGPASSWORD; every test database is then a fresh database there.
test-pg: build
	cd $(BUILD) && pg_virtualenv sh -c 'BREVANO_TEST_PGHOST=$$PGHOST QT_QPA_PLATFORM=offscreen \
	  ctest --output-on-failure -j $(JOBS) --tests-regex "^core_|^ui_"'

deps:
	@$(MAKE) --no-print-directory install-missing NEEDED="$(PACKAGES)"

# Installs those of $(NEEDED) that are missing.
install-missing:
	@missing=""; for p in $(NEEDED); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

bench: build
	$(BUILD)/bin/brevano_bench
	$(BUILD)/bin/brevano_print_bench
	$(BUILD)/bin/brevano_receipts_bench
	$(BUILD)/bin/brevano_docprint_bench
	$(BUILD)/bin/brevano_reportprint_bench
	$(BUILD)/bin/brevano_listprint_bench
	$(BUILD)/bin/brevano_mdb_bench
	pg_virtualenv $(BUILD)/bin/brevano_server_bench

# The Debian package, in $(BUILD)/deb/.
package: build
	cmake --build $(BUILD) --target package

# lintian's errors fail the check; its warnings are shown.
lint: package
	@$(MAKE) --no-print-directory install-missing NEEDED=lintian
	lintian --fail-on error $(BUILD)/deb/brevano_*.deb

# The whole suite again in its own build folder, built with AddressSanitizer and
# UndefinedBehaviorSanitizer and with warnings as errors, unoptimised with line
# tables only (-O0 -g1: at -O2 -g the instrumented build takes four times as long
# to compile on a two-core machine). Undefined behaviour halts the test; leaks
# fail it too (Qt's offscreen platform and fontconfig leave none behind, so
# nothing is suppressed). The package tests (package_*) are left out:
# they only repeat the packaging of the normal build.
SANITIZE_BUILD := build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
SANITIZE_ENV   := ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
                  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

test-sanitize: deps
	@[ -f $(SANITIZE_BUILD)/CMakeCache.txt ] || cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) QT_QPA_PLATFORM=offscreen \
	  ctest --output-on-failure -j $(JOBS) --exclude-regex '^package_'

# clang-format (.clang-format) over the sources: `format` rewrites them,
# `format-check` fails when one differs.
FORMAT_DIRS := src tests bench tools
FORMAT_FILES = $(shell find $(FORMAT_DIRS) -name '*.cpp' -o -name '*.h' | sort)

format:
	@$(MAKE) --no-print-directory install-missing NEEDED=clang-format
	clang-format -i $(FORMAT_FILES)

format-check:
	@$(MAKE) --no-print-directory install-missing NEEDED=clang-format
	@bad=""; for f in $(FORMAT_FILES); do \
	  clang-format --dry-run -Werror "$$f" >/dev/null 2>&1 || bad="$$bad $$f"; \
	done; \
	if [ -n "$$bad" ]; then \
	  echo "Not in the .clang-format style (see clang-format --dry-run FILE, or make format):"; \
	  for f in $$bad; do echo "  $$f"; done; exit 1; \
	fi

# clang-tidy (.clang-tidy) over src/ with the build's compile_commands.json.
# Every finding is listed once in $(BUILD)/clang-tidy.txt and counted per check;
# any finding fails the target.
tidy: configure
	@$(MAKE) --no-print-directory install-missing NEEDED=clang-tidy
	cmake --build $(BUILD) -j $(JOBS) --target brevano_core_autogen brevano_ui_autogen brevano_autogen
	run-clang-tidy -quiet -j $(JOBS) -p $(BUILD) '^$(CURDIR)/src/' > $(BUILD)/clang-tidy.log 2>&1 || \
	  { cat $(BUILD)/clang-tidy.log; exit 1; }
	@sed 's/\x1b\[[0-9;]*m//g' $(BUILD)/clang-tidy.log \
	  | grep -E '^/.*: (warning|error): .*\[[a-z0-9.,-]+\]$$' | sort -u > $(BUILD)/clang-tidy.txt || true; \
	cat $(BUILD)/clang-tidy.txt; \
	sed -E 's/.*\[([a-z0-9.,-]+)\]$$/\1/' $(BUILD)/clang-tidy.txt | sort | uniq -c | sort -rn; \
	n=$$(wc -l < $(BUILD)/clang-tidy.txt); echo "clang-tidy: $$n findings"; [ "$$n" = 0 ]

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
