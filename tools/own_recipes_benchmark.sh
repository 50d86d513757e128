#!/usr/bin/env bash
# The user's own recipes at scale: with 10,000 recipes of one's own (made by
# tools/own_recipes_json.sh and imported), `search`, `show mine/N` and
# `list mine` against `grep -c -i -w` over the own file, and importing a
# JSON-LD file of 1,000 recipes (into an empty collection) against
# `jq -c . FILE` over the same file. Each pair is run in turn, A B A B ...,
# ROUNDS times (default 31); the table gives the medians and their ratio.
# Needs jq. Builds a Release tree with SHELF unless a SHELF.EXE is given.
#   tools/own_recipes_benchmark.sh [ROUNDS [SHELF.EXE]]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-31}
shelf=${2:-}
command -v jq >/dev/null || { echo "own_recipes_benchmark: needs jq (apt-get install jq)" >&2; exit 1; }
if [ -z "$shelf" ]; then
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DOVENCRAFT_TESTS=OFF >/dev/null
  cmake --build build-bench -j 8 --target shelf >/dev/null
  shelf=build-bench/run/SHELF.EXE
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ovencraft-own-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
own=$XDG_DATA_HOME/ovencraftworks/my-recipes.txt
tools/own_recipes_json.sh 10000 >"$work/10000.json"
tools/own_recipes_json.sh 1000 >"$work/1000.json"
"$shelf" import "$work/10000.json" >/dev/null
cp "$own" "$work/10000.txt"

# seconds COMMAND...: how long it took, its output thrown away.
seconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  echo "$start $EPOCHREALTIME" | awk '{ printf "%.6f\n", $2 - $1 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# compare WHAT PREPARE A... -- B...: A and B in turn, PREPARE before each A.
compare() {
  local what=$1 prepare=$2 a=() b=()
  shift 2
  while [ "$1" != -- ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  : >"$work/a" && : >"$work/b"
  for ((i = 0; i < rounds; i++)); do
    $prepare
    seconds "${a[@]}" >>"$work/a"
    seconds "${b[@]}" >>"$work/b"
  done
  local ma mb
  ma=$(median <"$work/a") mb=$(median <"$work/b")
  awk -v what="$what" -v a="$ma" -v b="$mb" \
    'BEGIN { printf "| %s | %.2f ms | %.2f ms | %.2fx |\n", what, a * 1000, b * 1000, a / b }'
}
full() { cp "$work/10000.txt" "$own"; }
empty() { rm -f "$own"; }

echo "| with 10,000 own recipes | ovencraftworks | against | ratio |"
echo "|---|---|---|---|"
compare "search cardamom (100 found) / grep -c -i -w cardamom" full \
  "$shelf" search cardamom -- grep -c -i -w cardamom "$own"
compare "search flour (5,545 found) / grep -c -i -w flour" full \
  "$shelf" search flour -- grep -c -i -w flour "$own"
compare "search --ingredients flour / grep -c -i -w flour" full \
  "$shelf" search --ingredients flour -- grep -c -i -w flour "$own"
compare "show mine/5000 / grep -c -i -w cardamom" full \
  "$shelf" show mine/5000 -- grep -c -i -w cardamom "$own"
compare "list mine / grep -c -i -w cardamom" full \
  "$shelf" list mine -- grep -c -i -w cardamom "$own"
compare "import 1,000 recipes / jq -c . (same file)" empty \
  "$shelf" import "$work/1000.json" -- jq -c . "$work/1000.json"
echo "(own file: $(wc -c <"$work/10000.txt") bytes, $(wc -l <"$work/10000.txt") lines; $rounds rounds)"
