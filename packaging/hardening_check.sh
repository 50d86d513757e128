#!/usr/bin/env bash
# The distribution's hardening, as readelf sees it in each program given:
# fortified library calls (a __*_chk symbol), the stack protector
# (__stack_chk_fail), a read-only relocation table (GNU_RELRO) that is
# resolved at start (BIND_NOW). And that each loads the C library alone (the
# C++ runtime is linked in): every hand-over pays for what a program loads.
# SHELF, which no hand-over starts, loads the distribution's SQLite too (a copy
# linked in would be one more copy of it for the distribution to mend); only
# the cookbook's typesetter, TYPESET.EXE, which no hand-over starts either,
# loads cairo and Pango (and GObject, whose objects Pango's are) besides.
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

loads_beside() {
  echo "FAIL: $1 loads $2 beside the C library" >&2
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
    case $(basename "$program"):$library in
      *:libc.so.6 | *:ld-linux-*.so.*) ;;
      SHELF.EXE:libsqlite3.so.0) ;;
      TYPESET.EXE:libcairo.so.2 | TYPESET.EXE:libpango-1.0.so.0 | TYPESET.EXE:libpangocairo-1.0.so.0 | \
        TYPESET.EXE:libgobject-2.0.so.0) ;;
      *) loads_beside "$program" "$library" ;;
    esac
  done
done

[ "$shortfalls" -eq 0 ] && echo "hardening_check: $# programs hardened"
[ "$shortfalls" -eq 0 ]
