#!/usr/bin/env bash
# scripts/tidy with stand-ins for clang-tidy: it fails when clang-tidy is missing, exits with a
# failure, dies, or warns, and says "clean" only when it ran and found nothing.
# Usage: tidy_test.sh SOURCE_ROOT
set -uo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/db"
echo '[]' >"$work/db/compile_commands.json"
failed=0

stand_in() {
  printf '#!/bin/sh\n%s\n' "$2" >"$work/$1"
  chmod +x "$work/$1"
}
stand_in clean 'exit 0'
stand_in failing 'echo "Error while processing $4." >&2; exit 1'
stand_in dying 'kill -SEGV $$'
stand_in warning 'echo "$4:1:1: warning: a finding [bugprone-example]"; exit 0'

# case NAME TIDY EXPECT: scripts/tidy run with TIDY as its clang-tidy; EXPECT is pass or fail.
case_() {
  local name=$1 tidy=$2 expect=$3 got=fail
  FENWATCH_CLANG_TIDY=$tidy FENWATCH_TIDY_BUILD="$work/db" FENWATCH_JOBS=1 \
    "$root/scripts/tidy" engine/core/Debug.cpp >"$work/out" 2>&1 && got=pass
  if [ "$got" != "$expect" ] || { [ "$expect" = pass ] && ! grep -q "tidy: clean" "$work/out"; }; then
    echo "FAIL $name: expected $expect"
    cat "$work/out"
    failed=1
  else
    echo "ok   $name"
  fi
}

case_ "clang-tidy missing" "$work/no-such-clang-tidy" fail
case_ "clang-tidy failing" "$work/failing" fail
case_ "clang-tidy dying" "$work/dying" fail
case_ "a finding" "$work/warning" fail
case_ "nothing found" "$work/clean" pass
exit $failed
