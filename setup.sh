#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for Ovencraftworks, builds it, and then
#   ./setup.sh        starts the suite through the build tree's launcher
#   ./setup.sh test   runs every test, once in a plain build and once under
#                     AddressSanitizer and UndefinedBehaviorSanitizer
# It says each step in one line. What the package manager and the build say
# goes into FOLDER/setup.log of the build's folder, shown (its end, and where
# the whole is) only when a step fails; the tests' own output stays on screen.
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
case "$mode" in
  run | test) ;;
  *)
    echo "usage: ./setup.sh [run|test]" >&2
    exit 2
    ;;
esac

step() { echo "setup: $*"; }

# Runs the command with its output into the log; on failure shows the log's
# end, says where the whole is, and ends the setup.
logged() {  # logged LOG WHAT COMMAND...
  local log=$1 what=$2
  shift 2
  if ! "$@" >>"$log" 2>&1; then
    echo "setup: $what failed; the last lines of $log:" >&2
    tail -n 25 "$log" >&2
    echo "setup: the whole output is in $log" >&2
    exit 1
  fi
}

mkdir -p build
: >build/setup.log

packages=(g++ cmake make pkg-config libgtest-dev libbenchmark-dev libvterm-dev libcups2-dev cups lintian bash-completion
  nlohmann-json3-dev poppler-utils libsqlite3-dev libcurl4-openssl-dev libcairo2-dev libpango1.0-dev
  fonts-dejavu-core fonts-noto-cjk)
# For the tests only: the fuzz targets of the input parsers (tools/fuzz.sh), and
# the real clients the exports are read back with (a recipe importer, node
# with npm for the pinned Cooklang parser and site checker, and a browser),
# and openssl for the certificate of the page server the import's fetch is
# tested against.
if [ "$mode" = test ]; then
  packages+=(clang-14 libclang-rt-14-dev python3-recipe-scrapers nodejs npm openssl chromium)
fi
missing=()
for p in "${packages[@]}"; do
  # A nodejs from elsewhere brings its own npm, which Debian's npm package conflicts with.
  [ "$p" = npm ] && command -v npm >/dev/null && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    step "installing ${missing[*]}"
    logged build/setup.log "apt-get update" apt-get update
    logged build/setup.log "installing the packages" \
      env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
  else
    echo "These packages are missing; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

# The npm packages the tests use, at the versions their package-lock.json
# pins: the Cooklang parser the export is read back with, the site check's
# browser driver and accessibility checker, and the second reader of
# ingredient lines. The tests never fetch them themselves.
install_test_clients() {
  local folder
  for folder in testing/cooklang testing/site_check testing/ingredient_reader; do
    [ "$folder/node_modules/.package-lock.json" -nt "$folder/package-lock.json" ] && continue
    step "installing what the tests read with (npm ci in $folder)"
    logged build/setup.log "npm ci in $folder" npm ci --prefix "$folder" --no-audit --no-fund
  done
}

jobs=$(nproc)
build() {  # build FOLDER WHAT CMAKE-OPTIONS...
  local dir=$1 what=$2
  shift 2
  mkdir -p "$dir"
  [ "$dir" = build ] || : >"$dir/setup.log"
  step "building $what in $dir/ (its output: $dir/setup.log)"
  logged "$dir/setup.log" "configuring $dir" cmake -S . -B "$dir" "$@"
  logged "$dir/setup.log" "building $dir" cmake --build "$dir" -j "$jobs"
}

case "$mode" in
  run)
    build build "the suite" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVENCRAFT_TESTS=OFF
    step "starting the suite"
    exec build/run/ovencraftworks
    ;;
  test)
    install_test_clients
    build build "the suite and its tests" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVENCRAFT_TESTS=ON
    step "running the tests in build/"
    ctest --test-dir build --output-on-failure -j "$jobs"
    build build-sanitize "the suite and its tests under the sanitizers" -DCMAKE_BUILD_TYPE=Debug \
      -DOVENCRAFT_TESTS=ON -DOVENCRAFT_SANITIZE=ON
    step "running the tests in build-sanitize/"
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
    ;;
esac
