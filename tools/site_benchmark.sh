#!/usr/bin/env bash
# The cookbook site at scale: `export --format=html` of the whole book, then
# with 250, 500, 1,000 and 2,000 own recipes besides (made by
# tools/own_recipes_json.sh and imported), each against `cp -r` of the same
# site into an empty folder (the floor: the same files written). Each pair is
# run in turn, A B A B ..., ROUNDS times (default 21), each into an empty
# folder; the table gives the medians, their ratio, and the export's time a
# page, which stays flat while the export grows linearly with the recipes.
# Builds a Release tree with SHELF unless a SHELF.EXE is given.
#   tools/site_benchmark.sh [ROUNDS [SHELF.EXE]]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-21}
shelf=${2:-}
if [ -z "$shelf" ]; then
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DOVENCRAFT_TESTS=OFF >/dev/null
  cmake --build build-bench -j 2 --target shelf >/dev/null
  shelf=build-bench/run/SHELF.EXE
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ovencraft-site-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data

# seconds COMMAND...: how long it took, its output thrown away.
seconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  echo "$start $EPOCHREALTIME" | awk '{ printf "%.6f\n", $2 - $1 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
fresh() { rm -rf "$work/out" && mkdir "$work/out"; }

# measure WHAT: the export and the copy of its site, in turn.
measure() {
  local what=$1
  fresh
  "$shelf" export --format=html --to "$work/out"
  rm -rf "$work/site" && mv "$work/out" "$work/site"
  local pages
  pages=$(find "$work/site" -name '*.html' | wc -l)
  : >"$work/a" && : >"$work/b"
  for ((i = 0; i < rounds; i++)); do
    fresh
    seconds "$shelf" export --format=html --to "$work/out" >>"$work/a"
    fresh
    seconds cp -r "$work/site/." "$work/out" >>"$work/b"
  done
  local ma mb
  ma=$(median <"$work/a") mb=$(median <"$work/b")
  awk -v what="$what" -v a="$ma" -v b="$mb" -v pages="$pages" -v bytes="$(du -sk "$work/site" | cut -f1)" \
    'BEGIN { printf "| %s | %d | %d KB | %.1f ms | %.1f ms | %.2fx | %.3f ms |\n",
             what, pages, bytes, a * 1000, b * 1000, a / b, a * 1000 / pages }'
}

echo "| site of | pages | size | export --format=html | cp -r (floor) | ratio | export a page |"
echo "|---|---|---|---|---|---|---|"
measure "the book (92 recipes)"
had=0
for count in 250 500 1000 2000; do
  tools/own_recipes_json.sh $((count - had)) >"$work/more.json"
  "$shelf" import "$work/more.json" >/dev/null
  had=$count
  measure "the book and $count own recipes"
done
echo "($rounds rounds)"
