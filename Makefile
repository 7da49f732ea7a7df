# The two commands: `make run` and `make test`. Both install what is missing,
# configure and build first. `make package` builds the Debian package,
# `make lint` checks it with lintian.

PACKAGES := g++ make cmake qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite \
            qt6-translations-l10n libgl-dev fonts-liberation2 xvfb xauth \
            qt6-svg-dev dpkg-dev appstream desktop-file-utils
BUILD    := build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test deps install-missing configure build bench package lint clean

run: build
	mkdir -p run
	cd run && ../$(BUILD)/bin/brevano

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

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

# The Debian package, in $(BUILD)/deb/.
package: build
	cmake --build $(BUILD) --target package

# lintian's errors fail the check; its warnings are shown.
lint: package
	@$(MAKE) --no-print-directory install-missing NEEDED=lintian
	lintian --fail-on error $(BUILD)/deb/brevano_*.deb

clean:
	rm -rf $(BUILD)
