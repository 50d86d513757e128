#!/usr/bin/env bash
# The distribution's hardening, as readelf sees it in each program given:
# fortified library calls (a __*_chk symbol), the stack protector
# (__stack_chk_fail), a read-only relocation table (GNU_RELRO) that is
# resolved at start (BIND_NOW). And that each loads the C library alone (the
# C++ runtime is linked in): every hand-over pays for what a program loads.
# SHELF, which no screen hands over to, loads SQLite too, the distribution's
# library that keeps the own recipes.
# Names every shortfall and exits non-zero when there is one.
#
#   packaging/hardening_check.sh PROGRAM...
set -uo pipefail

[ $# -gt 0 ] || {
  echo "usage: hardening_check.sh PROGRAM..." >&2
  exit 2
}

shortfalls=0
lacks() {
  echo "FAIL: $1 has no $2" >&2
  shortfalls=$((shortfalls + 1))
}

for program in "$@"; do
  if ! symbols=$(readelf --dyn-syms --wide "$program") ||
    ! dynamic=$(readelf --dynamic --wide "$program") ||
    ! segments=$(readelf --program-headers --wide "$program"); then
    lacks "$program" "readable ELF headers"
    continue
  fi
  names=$(awk '{ print $8 }' <<<"$symbols" | sed 's/@.*//')
  grep -qE '^__[a-z0-9_]+_chk$' <<<"$(grep -vx __stack_chk_fail <<<"$names")" ||
    lacks "$program" "fortified calls (__*_chk)"
  grep -qx __stack_chk_fail <<<"$names" || lacks "$program" "stack protector (__stack_chk_fail)"
  grep -qw GNU_RELRO <<<"$segments" || lacks "$program" "read-only relocations (GNU_RELRO)"
  grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || lacks "$program" "BIND_NOW"
  for library in $(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamic"); do
    case $library in
      libc.so.6 | ld-linux-*.so.*) ;;
      libsqlite3.so.0)
        if [ "$(basename "$program")" != SHELF.EXE ]; then
          echo "FAIL: $program loads $library beside the C library" >&2
          shortfalls=$((shortfalls + 1))
        fi
        ;;
      *)
        echo "FAIL: $program loads $library beside the C library" >&2
        shortfalls=$((shortfalls + 1))
        ;;
    esac
  done
done

[ "$shortfalls" -eq 0 ] && echo "hardening_check: $# programs hardened"
[ "$shortfalls" -eq 0 ]
