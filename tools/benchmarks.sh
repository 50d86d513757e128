#!/usr/bin/env bash
# Builds the suite with its benchmarks and runs them all: the screen model, the
# key decoder and the book's search index (Google Benchmark), then the programs
# on a pseudo-terminal.
#   tools/benchmarks.sh [SECONDS-AT-THE-PROMPT [PROGRAMS-FOLDER]]
# A PROGRAMS-FOLDER (the run folder of another build) is measured instead of
# this build's programs, against the same floors.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DOVENCRAFT_TESTS=ON -DOVENCRAFT_BENCHMARKS=ON >/dev/null
cmake --build build-bench -j "$(nproc)" --target kit_benchmark shelf_benchmark suite_benchmark torven ridar
cmake --build build-bench -j "$(nproc)" >/dev/null
build-bench/bench/kit_benchmark
build-bench/bench/shelf_benchmark
build-bench/bench/suite_benchmark "${1:-10}" ${2:+"$2"}
