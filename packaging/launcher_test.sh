#!/usr/bin/env bash
# The install without a package: `cmake --install BUILD_DIR --prefix` into a
# temporary folder, then the launcher found there. It answers --help, -h,
# help and --version and refuses other arguments; the programs, the manual
# page, the bash completion and the launcher are where they belong, and
# bash-completion loads the completion; with the real programs (when the installed
# end-to-end test binary is given) the suite runs and prints from the user's
# folder; with a stand-in TORVEN.EXE that reports what it got, the launcher
# starts it in the program folder as its child, with no arguments and with a
# relative OVENCRAFT_PRINTER made absolute, and passes SIGTERM on to it; from
# a deleted folder it refuses to start anything.
#
#   packaging/launcher_test.sh BUILD_DIR [INSTALLED_E2E_TEST_BINARY]
set -uo pipefail

build_dir=${1:?usage: launcher_test.sh BUILD_DIR [INSTALLED_E2E_TEST_BINARY]}
e2e_test=${2:-}
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

work=$(mktemp -d "${TMPDIR:-/tmp}/ovencraft-launcher-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/the prefix"  # a blank in the path, as a user's folder may have
launcher="$prefix/bin/ovencraftworks"
program_dir="$prefix/lib/ovencraftworks"

if ! cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install $build_dir --prefix $prefix" >&2
  exit 1
fi

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build_dir/CMakeCache.txt")

# --- what is installed ---------------------------------------------------------
[ -x "$launcher" ] || fail "no executable launcher at $launcher"
[ "$(head -c 4 "$launcher" | od -An -c | tr -d ' ')" = '177ELF' ] ||
  fail "the launcher is not a compiled program"
programs=(TORVEN.EXE RIDAR.EXE)
for name in QUILLET.EXE QUILTOR.EXE SHELF.EXE TYPESET.EXE; do  # built only once their programs exist
  [ -e "$build_dir/run/$name" ] && programs+=("$name")
done
for name in "${programs[@]}"; do
  [ -x "$program_dir/$name" ] || fail "$name is not installed in $program_dir"
done
ls "$prefix"/share/man/man1/ovencraftworks.1* >/dev/null 2>&1 ||
  fail "no manual page in $prefix/share/man/man1"
completion="$prefix/share/bash-completion/completions/ovencraftworks"
[ -f "$completion" ] || fail "no bash completion at $completion"

# --- the bash completion ---------------------------------------------------------
# bash-completion finds it by the command's name in the data folders
# (XDG_DATA_DIRS); what it completes is tested in an interactive bash
# (installed_completion_test).
if [ -f /usr/share/bash-completion/bash_completion ]; then
  loaded=$(XDG_DATA_DIRS="$prefix/share" bash -c '
    source /usr/share/bash-completion/bash_completion
    __load_completion ovencraftworks && complete -p ovencraftworks')
  [ "$loaded" = "complete -F _ovencraftworks ovencraftworks" ] ||
    fail "bash-completion does not load the completion: '$loaded'"
else
  fail "the bash-completion package is not installed"
fi

# --- the options ----------------------------------------------------------------
# run_launcher ARGS...: sets status, out and err.
run_launcher() {
  "$launcher" "$@" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

run_launcher --version
[ "$status" -eq 0 ] || fail "--version exits with $status"
[ "$out" = "ovencraftworks $version" ] || fail "--version says '$out', not 'ovencraftworks $version'"
[ -z "$err" ] || fail "--version writes to stderr: $err"

run_launcher --help
[ "$status" -eq 0 ] || fail "--help exits with $status"
case $out in
  "Usage: ovencraftworks "*) ;;
  *) fail "--help does not begin with a usage line: $(head -n 1 "$work/out")" ;;
esac
for word in OVENCRAFT_PRINTER OVENCRAFT_PRINTER_TIMEOUT cups:NAME --version "help [COMMAND]" \
  "list [CATEGORY]" "search [--ingredients] WORD..." "show RECIPE" "print [-q] CATEGORY" \
  "export [--format=jsonld|text] [CATEGORY|RECIPE...]" \
  "export --format=cooklang [CATEGORY|RECIPE...] --to FOLDER" \
  "export --format=pdf [CATEGORY|RECIPE|mine]... [--to FILE]" \
  "import [--again] FILE..." "remove mine/N" XDG_DATA_HOME; do
  grep -qF -- "$word" "$work/out" || fail "--help says nothing of $word"
done
[ -z "$err" ] || fail "--help writes to stderr: $err"

# -h and help say the same.
for words in -h help; do
  read -r -a split <<<"$words"
  "$launcher" "${split[@]}" >"$work/same" 2>&1 </dev/null
  status=$?
  [ "$status" -eq 0 ] || fail "'$words' exits with $status"
  cmp -s "$work/out" "$work/same" || fail "'$words' does not say what --help says"
done
# help COMMAND and COMMAND --help say that command's usage alone, and where the rest is.
for command in list show print export; do
  "$launcher" help "$command" >"$work/help" 2>&1 </dev/null
  status=$?
  [ "$status" -eq 0 ] || fail "'help $command' exits with $status"
  for words in "$command --help" "$command -h" "-- $command --help"; do
    read -r -a split <<<"$words"
    "$launcher" "${split[@]}" >"$work/same" 2>&1 </dev/null
    cmp -s "$work/help" "$work/same" || fail "'$words' does not say what 'help $command' says"
  done
  grep -q "^  $command " "$work/help" || fail "'help $command' does not show its usage"
  grep -qF "man ovencraftworks" "$work/help" || fail "'help $command' does not point to the manual"
  others=$(grep -cE '^  (list|search|show|print|shop|export|import|remove|help) ' "$work/help")
  [ "$others" -eq "$(grep -cE "^  $command " "$work/help")" ] ||
    fail "'help $command' shows other commands too"
done

# Standard output that cannot be written is one line on stderr and status 1.
for option in --help --version; do
  "$launcher" "$option" >/dev/full 2>"$work/err" </dev/null
  status=$?
  [ "$status" -eq 1 ] || fail "$option >/dev/full exits with $status, not 1"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$option >/dev/full: not one line on stderr: $(cat "$work/err")"
done

# A stand-in for the title screen program: it says where it runs, what it got
# and its process id, and ends with a status of its own.
cp "$program_dir/TORVEN.EXE" "$work/TORVEN.EXE.real"
cat >"$program_dir/TORVEN.EXE" <<'EOF'
#!/bin/sh
printf 'pwd=%s\n' "$(pwd)"
printf 'printer=%s\n' "${OVENCRAFT_PRINTER-<unset>}"
printf 'arguments=%s\n' "$#"
printf 'parent=%s\n' "$PPID"
exit 7
EOF
chmod 755 "$program_dir/TORVEN.EXE"

refused=(-x foo "" --HELP --version=1 "--help extra" "--version --help" "--help --help" "-- --help"
  "help bake" "help list show" "-- -- list")
for arguments in "${refused[@]}"; do
  read -r -a words <<<"$arguments"
  [ -z "$arguments" ] && words=("")
  run_launcher "${words[@]}"
  shown="'$arguments'"
  [ "$status" -eq 2 ] || fail "$shown exits with $status, not 2"
  [ -z "$out" ] || fail "$shown writes to stdout (or started TORVEN): $out"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$shown does not give one line on stderr: $err"
  case $err in
    ovencraftworks:*) ;;
    *) fail "$shown: the error does not begin with 'ovencraftworks:': $err" ;;
  esac
done

# --- starting TORVEN --------------------------------------------------------------
start="$work/my recipes"
mkdir -p "$start/sub"

# start_from FOLDER [PRINTER]: the launcher started in FOLDER with OVENCRAFT_PRINTER
# set to PRINTER (unset when not given); sets status, report and pid.
start_from() {
  local folder=$1
  (
    cd "$folder" || exit 99
    if [ $# -ge 2 ]; then export OVENCRAFT_PRINTER=$2; else unset OVENCRAFT_PRINTER; fi
    exec "$launcher"
  ) >"$work/report" 2>&1 </dev/null &
  pid=$!
  wait "$pid"
  status=$?
  report=$(cat "$work/report")
}
reported() { sed -n "s/^$1=//p" <<<"$report"; }

# "--" alone ends the options before no command: the suite starts, with no arguments.
report=$(cd "$start" && "$launcher" -- 2>&1 </dev/null)
status=$?
[ "$status" -eq 7 ] || fail "'ovencraftworks --' did not start TORVEN: $report"
[ "$(reported arguments)" = 0 ] || fail "'ovencraftworks --' gave TORVEN $(reported arguments) arguments"

start_from "$start"
[ "$status" -eq 7 ] || fail "TORVEN's exit status 7 came back as $status: $report"
[ "$(reported pwd)" = "$program_dir" ] || fail "TORVEN ran in '$(reported pwd)', not in $program_dir"
[ "$(reported arguments)" = 0 ] || fail "TORVEN got $(reported arguments) arguments"
[ "$(reported parent)" = "$pid" ] || fail "TORVEN is not run as the launcher's child"
[ "$(reported printer)" = "<unset>" ] || fail "an unset printer became '$(reported printer)'"

# folder | OVENCRAFT_PRINTER | what TORVEN gets
printer_cases=(
  "$start||"
  "$start|cups|cups"
  "$start|cups:kitchen|cups:kitchen"
  "$start|cups:|cups:"
  "$start|/dev/usb/lp0|/dev/usb/lp0"
  "$start|/tmp/paper.txt|/tmp/paper.txt"
  "$start|paper.txt|$start/paper.txt"
  "$start|sub/paper.txt|$start/sub/paper.txt"
  "$start|./cups|$start/./cups"
  "$start|cupsful.txt|$start/cupsful.txt"
  "$start|a name with blanks.txt|$start/a name with blanks.txt"
  "$start|../paper.txt|$start/../paper.txt"
  "$start/sub|paper.txt|$start/sub/paper.txt"
  "/|paper.txt|/paper.txt"
)
for case_line in "${printer_cases[@]}"; do
  IFS='|' read -r folder printer expected <<<"$case_line"
  start_from "$folder" "$printer"
  got=$(reported printer)
  [ "$got" = "$expected" ] ||
    fail "OVENCRAFT_PRINTER='$printer' from $folder reached TORVEN as '$got', not '$expected'"
  [ "$(reported pwd)" = "$program_dir" ] || fail "from $folder TORVEN ran in '$(reported pwd)'"
done

# --- a folder that cannot be named --------------------------------------------------
# Deleted while the shell stood in it: one line and status 1, before TORVEN or
# SHELF starts, and no relative printer path is made from it.
gone="$work/gone"
for arguments in "" "list" "print cookies" "--version"; do
  mkdir "$gone"
  read -r -a words <<<"$arguments"
  (cd "$gone" && rmdir "$gone" && OVENCRAFT_PRINTER=paper.txt exec "$launcher" "${words[@]}") \
    >"$work/out" 2>"$work/err" </dev/null
  status=$?
  [ "$status" -eq 1 ] || fail "from a deleted folder '$arguments' exits with $status, not 1"
  [ ! -s "$work/out" ] || fail "from a deleted folder '$arguments' writes: $(cat "$work/out")"
  [ "$(cat "$work/err")" = "ovencraftworks: cannot name the current folder (was it deleted?): No such file or directory" ] ||
    fail "from a deleted folder '$arguments' says: $(cat "$work/err")"
done

# --- signals passed on to the suite ------------------------------------------------------
# A stand-in that ends with a status of its own on SIGTERM: the launcher passes
# on what another process sends it, and exits with the suite's status.
cat >"$program_dir/TORVEN.EXE" <<'EOF'
#!/bin/sh
trap 'echo "got TERM"; exit 5' TERM
echo started
while :; do sleep 0.02; done
EOF
"$launcher" >"$work/report" 2>&1 </dev/null &
pid=$!
for _ in $(seq 250); do grep -q started "$work/report" && break; sleep 0.02; done
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 5 ] || fail "after SIGTERM the launcher exits with $status, not the suite's 5"
grep -qx "got TERM" "$work/report" || fail "SIGTERM did not reach the suite: $(cat "$work/report")"

# As process 1 of a namespace of its own (a container's init), where a signal
# nobody handles is dropped, the launcher still passes SIGTERM on.
if unshare --pid --fork true 2>/dev/null; then
  : >"$work/report"
  unshare --pid --fork --kill-child "$launcher" >"$work/report" 2>&1 </dev/null &
  for _ in $(seq 250); do grep -q started "$work/report" && break; sleep 0.02; done
  read -r as_init _ <"/proc/$!/task/$!/children"  # unshare's one child, the launcher
  kill -TERM "${as_init:-$!}"  # unshare itself, should the launcher not be found
  wait $!
  status=$?
  [ "$status" -eq 5 ] || fail "as process 1 after SIGTERM the launcher exits with $status, not 5"
  grep -qx "got TERM" "$work/report" || fail "as process 1 SIGTERM did not reach the suite"
else
  echo "note: no PID namespace here (unshare --pid); the launcher as process 1 is not tried"
fi

# --- a broken install ----------------------------------------------------------------
mv "$program_dir" "$work/moved away"
run_launcher
[ "$status" -eq 1 ] || fail "with the programs gone the launcher exits with $status, not 1"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "with the programs gone: not one line on stderr: $err"
run_launcher list
[ "$status" -eq 1 ] || fail "with the programs gone 'list' exits with $status, not 1"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "with the programs gone 'list': not one line on stderr: $err"
mv "$work/moved away" "$program_dir"
cp "$work/TORVEN.EXE.real" "$program_dir/TORVEN.EXE"

# --- the documented examples ------------------------------------------------------------
# Every example of README.md and of the manual, run as a newcomer types it.
source_dir=$(cd "$(dirname "$0")/.." && pwd)
if ! python3 "$source_dir/packaging/documented_examples_test.py" "$launcher" \
  "$source_dir/README.md" "$source_dir/packaging/ovencraftworks.1" >"$work/examples.log" 2>&1; then
  cat "$work/examples.log" >&2
  fail "the documented examples"
fi

# --- the real suite, installed here -----------------------------------------------------
if [ -n "$e2e_test" ]; then
  if ! OVENCRAFT_LAUNCHER="$launcher" "$e2e_test" >"$work/e2e.log" 2>&1; then
    cat "$work/e2e.log" >&2
    fail "the installed suite's end-to-end test"
  elif grep -q '^\[  SKIPPED \]' "$work/e2e.log"; then
    cat "$work/e2e.log" >&2
    fail "the installed suite's end-to-end test skipped a test"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "launcher test: $failures failed" >&2
  exit 1
fi
echo "launcher test: all checks passed"
