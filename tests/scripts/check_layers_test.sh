#!/usr/bin/env bash
# scripts/check_layers on small trees, one per case: an include that goes up the stack fails it,
# in either form, and names the file and line; includes down the stack and of other libraries
# pass. Usage: check_layers_test.sh SOURCE_ROOT
set -uo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# case NAME FILE LINES EXPECT: a tree whose FILE holds LINES, checked; EXPECT is pass or fail.
case_() {
  local name=$1 file=$2 lines=$3 expect=$4
  local tree="$work/$(echo "$name" | tr ' ' '_')"
  mkdir -p "$tree/engine/core" "$tree/game/core" "$tree/game/world" "$tree/game/survival" "$(dirname "$tree/$file")"
  touch "$tree/engine/core/Debug.h" "$tree/game/core/GameManager.h" "$tree/game/survival/MainBoardControl.h"
  printf '%s\n' "$lines" >"$tree/$file"
  local got=fail
  python3 "$root/scripts/check_layers" "$tree" >"$tree.out" 2>&1 && got=pass
  if [ "$got" != "$expect" ] || { [ "$expect" = fail ] && ! grep -q "$file:1" "$tree.out"; }; then
    echo "FAIL $name: expected $expect"
    cat "$tree.out"
    failed=1
  else
    echo "ok   $name"
  fi
}

case_ "an angle include up the game" game/world/Ground.cpp '#include <game/survival/MainBoardControl.h>' fail
case_ "an angle include of the game in the engine" engine/core/Scene.cpp '#include <game/core/GameManager.h>' fail
case_ "a quoted include up the game" game/world/Ground.cpp '#include "game/survival/MainBoardControl.h"' fail
case_ "an angle include down the stack" game/survival/Board.cpp '#include <engine/core/Debug.h>' pass
case_ "headers of other libraries" game/world/Ground.cpp $'#include <vector>\n#include <nlohmann/json.hpp>' pass
exit $failed
