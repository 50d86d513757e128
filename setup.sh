#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for Ovencraftworks, builds it, and then
#   ./setup.sh        starts the suite through the build tree's launcher
#   ./setup.sh test   runs every test, once in a plain build and once under
#                     AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")"

packages=(g++ cmake make pkg-config libgtest-dev libbenchmark-dev libvterm-dev libcups2-dev cups lintian bash-completion
  nlohmann-json3-dev libsqlite3-dev poppler-utils)
# For the tests only: the fuzz targets of the input parsers (tools/fuzz.sh), and
# the real clients the exports are read back with (a recipe importer, and
# node with npm for the pinned Cooklang parser).
if [ "${1:-run}" = test ]; then
  packages+=(clang-14 libclang-rt-14-dev python3-recipe-scrapers nodejs npm)
fi
missing=()
for p in "${packages[@]}"; do
  # A nodejs from elsewhere brings its own npm, which Debian's npm package conflicts with.
  [ "$p" = npm ] && command -v npm >/dev/null && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
  else
    echo "These packages are missing; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

jobs=$(nproc)
build() {  # build FOLDER CMAKE-OPTIONS...
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "${1:-run}" in
  run)
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVENCRAFT_TESTS=OFF
    exec build/run/ovencraftworks
    ;;
  test)
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVENCRAFT_TESTS=ON
    ctest --test-dir build --output-on-failure -j "$jobs"
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DOVENCRAFT_TESTS=ON -DOVENCRAFT_SANITIZE=ON
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
    ;;
  *)
    echo "usage: ./setup.sh [run|test]" >&2
    exit 2
    ;;
esac
