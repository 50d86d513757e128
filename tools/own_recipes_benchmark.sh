#!/usr/bin/env bash
# The user's own recipes at scale: with 100,000 recipes of one's own (made by
# tools/own_recipes_json.sh and imported in parts), `list mine` and `search`
# against `grep -c -i -w WORD` over the collection's text export, `show` and
# `remove` of one recipe against `cat` of that recipe's text, and importing
# 1,000 more against `jq -c .` over their file. Every output goes through a
# pipe, as grep stops at its first match when its output is /dev/null. Each
# pair is run in turn, A B A B ..., ROUNDS times (default 31), the store put
# back before each change; the table gives the medians and their ratio, then
# remove and import at 1,000 recipes against the same at 100,000, and the
# peak memory of each command. Needs jq and GNU time. Builds a Release tree
# with SHELF unless a SHELF.EXE is given.
#   tools/own_recipes_benchmark.sh [ROUNDS [SHELF.EXE]]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-31}
shelf=${2:-}
command -v jq >/dev/null || { echo "own_recipes_benchmark: needs jq (apt-get install jq)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "own_recipes_benchmark: needs GNU time (apt-get install time)" >&2; exit 1; }
if [ -z "$shelf" ]; then
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DOVENCRAFT_TESTS=OFF >/dev/null
  cmake --build build-bench -j2 --target shelf >/dev/null
  shelf=build-bench/run/SHELF.EXE
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ovencraft-own-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
store=$XDG_DATA_HOME/ovencraftworks/recipes.sqlite3

# A store of COUNT recipes kept as FILE, made in parts of 10,000 at most.
make_store() {
  local count=$1 file=$2 first=1 part
  rm -f "$store" "$store-wal" "$store-shm"
  while [ "$first" -le "$count" ]; do
    part=$((count - first + 1 < 10000 ? count - first + 1 : 10000))
    tools/own_recipes_json.sh "$part" "$first" >"$work/part.json"
    "$shelf" import "$work/part.json" >/dev/null
    first=$((first + part))
  done
  cp "$store" "$file"
}
make_store 1000 "$work/1000.sqlite3"
make_store 100000 "$work/100000.sqlite3"
# 1,000 recipes that neither store holds.
tools/own_recipes_json.sh 1000 | sed 's/"Kitchen /"Pantry /' >"$work/new.json"
"$shelf" export --format=text mine >"$work/all.txt"
"$shelf" show mine/50000 >"$work/one.txt"
found() { "$shelf" search "$1" | grep -c '^mine/'; }
cardamom=$(found cardamom) flour=$(found flour)

# seconds COMMAND...: how long it took, its output through a pipe.
seconds() {
  local start=$EPOCHREALTIME
  "$@" | cat >/dev/null
  echo "$start $EPOCHREALTIME" | awk '{ printf "%.6f\n", $2 - $1 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# The store put back, and on the disk, so that a change does not pay for the copy.
put_back() { rm -f "$store-wal" "$store-shm"; cp "$1" "$store"; sync "$store"; }
full() { put_back "$work/100000.sqlite3"; }
small() { put_back "$work/1000.sqlite3"; }
unchanged() { :; }

# compare WHAT PREPARE A... -- B...: A and B in turn, PREPARE before each A;
# the medians are kept in $work/WHAT.a and .b.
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

# peak WHAT PREPARE COMMAND...: the command's peak resident memory.
peak() {
  local what=$1 prepare=$2
  shift 2
  $prepare
  /usr/bin/time -f %M -o "$work/rss" "$@" | cat >/dev/null
  awk -v what="$what" '{ printf "| %s | %.1f MB |\n", what, $1 / 1024 }' "$work/rss"
}

full
echo "| with 100,000 own recipes | ovencraftworks | floor | ratio |"
echo "|---|---|---|---|"
compare "list mine / grep -c -i -w cardamom" unchanged \
  "$shelf" list mine -- grep -c -i -w cardamom "$work/all.txt"
compare "search cardamom ($cardamom found) / grep -c -i -w cardamom" unchanged \
  "$shelf" search cardamom -- grep -c -i -w cardamom "$work/all.txt"
compare "search flour ($flour found) / grep -c -i -w flour" unchanged \
  "$shelf" search flour -- grep -c -i -w flour "$work/all.txt"
compare "show mine/50000 / cat of its text" unchanged \
  "$shelf" show mine/50000 -- cat "$work/one.txt"
compare "remove mine/50000 / cat of its text" full \
  "$shelf" remove mine/50000 -- cat "$work/one.txt"
compare "import 1,000 more / jq -c . (same file)" full \
  "$shelf" import "$work/new.json" -- jq -c . "$work/new.json"
echo
echo "| at 1,000 against 100,000 own recipes | at 100,000 | at 1,000 | ratio |"
echo "|---|---|---|---|"
# The two stores in turn: A at 100,000 (put back first), B at 1,000.
both() {
  local what=$1
  shift
  : >"$work/a" && : >"$work/b"
  for ((i = 0; i < rounds; i++)); do
    full
    seconds "$@" >>"$work/a"
    small
    seconds "$@" >>"$work/b"
  done
  awk -v what="$what" -v a="$(median <"$work/a")" -v b="$(median <"$work/b")" \
    'BEGIN { printf "| %s | %.2f ms | %.2f ms | %.2fx |\n", what, a * 1000, b * 1000, a / b }'
}
both "remove mine/500" "$shelf" remove mine/500
both "import 1,000 more" "$shelf" import "$work/new.json"
echo
echo "| peak memory at 100,000 own recipes | RSS |"
echo "|---|---|"
peak "list" full "$shelf" list
peak "list mine" unchanged "$shelf" list mine
peak "search cardamom" unchanged "$shelf" search cardamom
peak "search flour" unchanged "$shelf" search flour
peak "show mine/50000" unchanged "$shelf" show mine/50000
peak "remove mine/50000" full "$shelf" remove mine/50000
peak "import 1,000 more" full "$shelf" import "$work/new.json"
echo "(store: $(wc -c <"$work/100000.sqlite3") bytes; text export: $(wc -c <"$work/all.txt") bytes," \
  "$(wc -l <"$work/all.txt") lines; $rounds rounds)"
