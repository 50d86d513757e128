#!/usr/bin/env bash
# The Debian package, as a user gets it: built with CPack from a build folder,
# installed with apt-get, run (the options, the manual page, and the suite on a
# pseudo-terminal started from another folder), then removed, after which no
# file of the package may be left. lintian must find no error or warning in
# it, and its programs must carry the distribution's hardening. Needs root, as
# apt-get does; removes the package again whatever happens. Exits non-zero
# when a check failed.
#
#   packaging/package_test.sh BUILD_DIR
set -uo pipefail

build_dir=${1:?usage: package_test.sh BUILD_DIR}
build_dir=$(cd "$build_dir" && pwd) || exit 1
here=$(cd "$(dirname "$0")" && pwd) || exit 1
export DEBIAN_FRONTEND=noninteractive

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() {
  echo "FAIL: $*" >&2
  failed=$((failed + 1))
}
# check DESCRIPTION COMMAND...: one check, passed when the command succeeds.
check() {
  local description=$1
  shift
  if "$@"; then pass; else fail "$description"; fi
}
finish() {
  echo "package_test: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}
stop() {  # a failure the rest cannot go on from
  fail "$*"
  finish
}

[ "$(id -u)" -eq 0 ] || stop "must run as root, to install the package with apt-get"
[ -f "$build_dir/CPackConfig.cmake" ] || stop "no CPackConfig.cmake in $build_dir: configure it first"
e2e_test="$build_dir/packaging/installed_e2e_test"
[ -x "$e2e_test" ] || stop "no $e2e_test: build $build_dir with the tests"

work=$(mktemp -d "${TMPDIR:-/tmp}/ovencraft-package-XXXXXX")
installed_by_us=no
cleanup() {
  if [ "$installed_by_us" = yes ]; then
    if ! apt-get remove -y ovencraftworks >"$work/cleanup.log" 2>&1; then
      cat "$work/cleanup.log" >&2
      echo "could not remove ovencraftworks again" >&2
    fi
  fi
  rm -rf "$work"
}
trap cleanup EXIT

if dpkg-query -W -f='${Status}' ovencraftworks 2>/dev/null | grep -q "ok installed"; then
  echo "note: ovencraftworks is installed already; this test replaces it and removes it"
fi

# --- the package ----------------------------------------------------------------
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
architecture=$(dpkg --print-architecture)
deb="$work/packages/ovencraftworks_${version}_${architecture}.deb"
if ! cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  stop "cpack -G DEB"
fi
[ -f "$deb" ] || stop "cpack made no $(basename "$deb"): $(ls "$work/packages")"
pass

field() { dpkg-deb -f "$deb" "$1"; }
check "the package is not called ovencraftworks" [ "$(field Package)" = ovencraftworks ]
check "the package's version is not $version" [ "$(field Version)" = "$version" ]
check "the package does not depend on libcups2: $(field Depends)" \
  grep -qE '(^|, )libcups2( |,|$)' <<<"$(field Depends)"
check "the package does not depend on libsqlite3-0: $(field Depends)" \
  grep -qE '(^|, )libsqlite3-0( |,|$)' <<<"$(field Depends)"
check "the package does not suggest cups: $(field Suggests)" [ "$(field Suggests)" = cups ]
control_files=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)
check "the package has maintainer scripts: $control_files" \
  bash -c '! grep -qE "(pre|post)(inst|rm)$" <<<"$1"' _ "$control_files"
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/bin/ovencraftworks /usr/lib/ovencraftworks/TORVEN.EXE \
  /usr/lib/ovencraftworks/RIDAR.EXE /usr/lib/ovencraftworks/QUILLET.EXE \
  /usr/lib/ovencraftworks/QUILTOR.EXE /usr/lib/ovencraftworks/SHELF.EXE \
  /usr/lib/ovencraftworks/TYPESET.EXE \
  /usr/share/man/man1/ovencraftworks.1.gz /usr/share/bash-completion/completions/ovencraftworks \
  /usr/share/doc/ovencraftworks/copyright /usr/share/doc/ovencraftworks/changelog.gz; do
  check "the package holds no $path" grep -qxF "$path" "$work/contents"
done
if command -v lintian >/dev/null; then
  if lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
    pass
  else
    cat "$work/lintian.log" >&2
    fail "lintian finds errors or warnings in the package"
  fi
else
  fail "lintian is not installed (apt-get install lintian)"
fi

# --- installing -------------------------------------------------------------------
if ! (cd "$work/packages" && apt-get install -y "./$(basename "$deb")") >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  stop "apt-get install -y ./$(basename "$deb")"
fi
installed_by_us=yes
pass

check "the installed programs lack hardening" bash "$here/hardening_check.sh" \
  /usr/lib/ovencraftworks/*.EXE
check "ovencraftworks on the PATH is not /usr/bin/ovencraftworks" \
  [ "$(command -v ovencraftworks)" = /usr/bin/ovencraftworks ]
check "ovencraftworks --version does not say 'ovencraftworks $version'" \
  [ "$(cd / && ovencraftworks --version)" = "ovencraftworks $version" ]
usage=$(ovencraftworks --help)
check "ovencraftworks --help shows no usage" [ "${usage%%$'\n'*}" = "Usage: ovencraftworks [-h | --help | --version]" ]
ovencraftworks --bake >/dev/null 2>&1
check "ovencraftworks --bake does not exit with 2" [ $? -eq 2 ]
if command -v man >/dev/null; then
  check "man -w ovencraftworks does not find the page" \
    [ "$(man -w ovencraftworks 2>/dev/null)" = /usr/share/man/man1/ovencraftworks.1.gz ]
else
  check "no manual page installed" [ -f /usr/share/man/man1/ovencraftworks.1.gz ]
fi

# The suite on a pseudo-terminal, started from a folder of its own.
mkdir -p "$work/elsewhere"
if (cd "$work/elsewhere" && env -u OVENCRAFT_LAUNCHER "$e2e_test") >"$work/e2e.log" 2>&1; then
  if grep -q '^\[  SKIPPED \]' "$work/e2e.log"; then
    cat "$work/e2e.log" >&2
    fail "the installed end-to-end test skipped a test"
  else
    pass
  fi
else
  cat "$work/e2e.log" >&2
  fail "the installed end-to-end test"
fi

# --- removing ------------------------------------------------------------------------
dpkg -L ovencraftworks >"$work/files" 2>/dev/null || stop "dpkg -L ovencraftworks"
if ! apt-get remove -y ovencraftworks >"$work/remove.log" 2>&1; then
  cat "$work/remove.log" >&2
  stop "apt-get remove -y ovencraftworks"
fi
installed_by_us=no
pass
status=$(dpkg-query -W -f='${Status}' ovencraftworks 2>/dev/null)
check "after its removal dpkg still has ovencraftworks as '$status'" \
  bash -c '[ -z "$1" ] || [ "${1% not-installed}" != "$1" ]' _ "$status"

# What is left of the package's paths may only be folders that others use too.
while IFS= read -r path; do
  [ "$path" = "/." ] && continue
  [ -e "$path" ] || [ -L "$path" ] || continue
  if [ -d "$path" ] && [ ! -L "$path" ] && dpkg -S "$path" >/dev/null 2>&1; then continue; fi
  fail "left behind after the removal: $path"
done <"$work/files"
check "/usr/lib/ovencraftworks is left behind" [ ! -e /usr/lib/ovencraftworks ]

finish
