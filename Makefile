# make run  - install what is missing, build, start the program on the default database
# make test - install what is missing, build, run every test
BUILD ?= build
PACKAGES = cmake ninja-build g++ pkg-config python3 \
           qt6-base-dev libgtest-dev libbenchmark-dev libxlsxwriter-dev \
           firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server unzip qt6-image-formats-plugins fonts-dejavu-core \
           adwaita-icon-theme qt6-translations-l10n \
           zlib1g-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run test bench clean

all: build

# Only packages that are not installed yet are fetched; a second call installs nothing.
deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Kuruluyor: $$missing"; \
	  $(SUDO) apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD)

run: build
	@if [ -x $(BUILD)/src/app/velmora ]; then $(BUILD)/src/app/velmora; else $(BUILD)/src/cli/velmora-cli init; fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j$$(nproc)

bench: build
	$(BUILD)/bench/bench_ids
	$(BUILD)/bench/bench_report
	$(BUILD)/bench/bench_accrual_reports

clean:
	rm -rf $(BUILD)
