#!/usr/bin/env bash
# The cookbook as PDF (export --format=pdf, SHELF and its typesetter): the
# whole book, and the whole book with 1,000 and with 2,000 own recipes (made
# by tools/own_recipes_json.sh and imported), each against its floor, the
# same recipes exported as JSON-LD (the cookbook's recipes read without the
# typesetting), run in turn, A B A B ..., ROUNDS times (default 11); the
# table gives the medians and their ratio, and whether the cost grows in
# line with the recipes: the second 1,000 own recipes against the first.
# Builds a Release tree with SHELF and TYPESET unless a SHELF.EXE is given
# (its TYPESET.EXE beside it). Needs jq and poppler-utils.
#   tools/cookbook_benchmark.sh [ROUNDS [SHELF.EXE]]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-11}
shelf=${2:-}
command -v jq >/dev/null || { echo "cookbook_benchmark: needs jq (apt-get install jq)" >&2; exit 1; }
if [ -z "$shelf" ]; then
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DOVENCRAFT_TESTS=OFF >/dev/null
  cmake --build build-bench -j2 --target shelf typeset >/dev/null
  shelf=build-bench/run/SHELF.EXE
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ovencraft-cookbook-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
own=$XDG_DATA_HOME/ovencraftworks/my-recipes.txt
tools/own_recipes_json.sh 1000 >"$work/first.json"
tools/own_recipes_json.sh 2000 | jq -c '.[1000:]' >"$work/second.json"
"$shelf" import "$work/first.json" >/dev/null
cp "$own" "$work/1000.txt"
"$shelf" import "$work/second.json" >/dev/null
cp "$own" "$work/2000.txt"

# seconds COMMAND...: how long it took, its output thrown away.
seconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  echo "$start $EPOCHREALTIME" | awk '{ printf "%.6f\n", $2 - $1 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# measure OWN: the PDF and its floor with that many own recipes, in turn;
# prints the two medians in seconds.
measure() {
  if [ "$1" = 0 ]; then rm -f "$own"; else cp "$work/$1.txt" "$own"; fi
  : >"$work/a" && : >"$work/b"
  for ((i = 0; i < rounds; i++)); do
    seconds "$shelf" export --format=pdf --to "$work/book.pdf" >>"$work/a"
    seconds "$shelf" export --format=jsonld >>"$work/b"
  done
  echo "$(median <"$work/a") $(median <"$work/b")"
}

echo "| recipes | PDF | JSON-LD (floor) | ratio | pages | PDF size |"
echo "|---|---|---|---|---|---|"
declare -A pdf
for count in 0 1000 2000; do
  read -r a b < <(measure "$count")
  pdf[$count]=$a
  pages=$(pdfinfo "$work/book.pdf" | awk '/^Pages:/ { print $2 }')
  awk -v n="$((92 + count))" -v a="$a" -v b="$b" -v pages="$pages" -v size="$(wc -c <"$work/book.pdf")" \
    'BEGIN { printf "| %d | %.1f ms | %.1f ms | %.1fx | %d | %d KB |\n", n, a * 1000, b * 1000, a / b, pages, size / 1024 }'
done
awk -v a="${pdf[0]}" -v b="${pdf[1000]}" -v c="${pdf[2000]}" 'BEGIN {
  printf "the first 1,000 own recipes add %.1f ms, the second %.1f ms (%.2fx): ", (b - a) * 1000, (c - b) * 1000, (c - b) / (b - a)
  print ((c - b) / (b - a) < 1.25 ? "in line with the recipes" : "more than in line with them") }'
echo "($rounds rounds)"
