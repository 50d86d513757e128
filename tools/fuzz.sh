#!/usr/bin/env bash
# Builds the fuzz targets of the input parsers (fuzz/, with clang-14) into
# build-fuzz and runs one for a time, or each in turn:
#   tools/fuzz.sh TARGET SECONDS     e.g. tools/fuzz.sh keys 600
#   tools/fuzz.sh all SECONDS
# A run starts from the target's seed corpus (fuzz/corpus/TARGET) and its
# dictionary (fuzz/TARGET.dict), and grows a copy in build-fuzz/corpus/TARGET,
# so the committed corpus only gains the regression cases added on purpose.
# What a run finds is kept as build-fuzz/found/TARGET/crash-... (or leak-,
# timeout-, oom-), and the script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 2 ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh TARGET|all SECONDS" >&2
  exit 2
fi
wanted=$1
seconds=$2

targets=()
for source in fuzz/*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
if [ "$wanted" != all ] && [ ! -f "fuzz/$wanted.cpp" ]; then
  echo "tools/fuzz.sh: no fuzz target '$wanted' (the targets: ${targets[*]})" >&2
  exit 2
fi

if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang-14 CXX=clang++-14 cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build-fuzz -j 8 >/dev/null

run() {  # run TARGET
  local target=$1 corpus=build-fuzz/corpus/$1 found=build-fuzz/found/$1
  local dict=()
  mkdir -p "$corpus" "$found"
  if [ -d "fuzz/corpus/$target" ]; then cp -r "fuzz/corpus/$target/." "$corpus"; fi
  if [ -f "fuzz/$target.dict" ]; then dict=(-dict="fuzz/$target.dict"); fi
  echo "fuzzing $target for $seconds s"
  "build-fuzz/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -timeout=10 -artifact_prefix="$found/" "${dict[@]}" "$corpus" 2>"build-fuzz/$target.log" || {
    tail -n 60 "build-fuzz/$target.log" >&2
    echo "tools/fuzz.sh: $target found a fault, kept in $found/ (log: build-fuzz/$target.log)" >&2
    return 1
  }
  grep -E '^#[0-9]+.*(DONE|cov:)' "build-fuzz/$target.log" | tail -n 1
  grep -E '^stat::number_of_executed_units' "build-fuzz/$target.log"
  echo "$(find "$corpus" -type f | wc -l) inputs in $corpus"
}

if [ "$wanted" = all ]; then
  faulty=()
  for target in "${targets[@]}"; do run "$target" || faulty+=("$target"); done
  if [ ${#faulty[@]} -gt 0 ]; then
    echo "tools/fuzz.sh: faults found by: ${faulty[*]}" >&2
    exit 1
  fi
else
  run "$wanted"
fi
