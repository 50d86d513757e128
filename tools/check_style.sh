#!/usr/bin/env bash
# The habits CI keeps: every tracked C++ source formatted as .clang-format
# says, and clang-tidy's bugprone and performance checks (.clang-tidy) clean
# over the sources a build tree compiles.
#   tools/check_style.sh [BUILD-DIR]   (default: build, made by ./setup.sh test)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}

git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format-14 --dry-run -Werror

[ -f "$build_dir/compile_commands.json" ] || {
  echo "check_style: no $build_dir/compile_commands.json; build first (./setup.sh test)" >&2
  exit 1
}
# Only the sources in the tree, not what the build generated.
run-clang-tidy-14 -p "$build_dir" -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option \
  "^$(pwd)/(kit|catalogue|torven|cakes|quillet|quiltor|shelf|testing|e2e|packaging)/" >"$build_dir/clang-tidy.log" 2>&1 || {
  grep -E "(error|warning):" "$build_dir/clang-tidy.log" | sort -u >&2
  echo "check_style: clang-tidy found the above (whole log: $build_dir/clang-tidy.log)" >&2
  exit 1
}
echo "check_style: formatting and clang-tidy clean"
