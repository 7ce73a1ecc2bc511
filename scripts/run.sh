#!/usr/bin/env bash
# Installs what is missing, builds korvel optimised, with korvel-launcher and
# korvel-setup beside it, and starts korvel with the arguments given.
# Without arguments it plays korvel's demo game, made by the test-data kit
# (no game data needed), from its title menu, the intro's AVI films left
# out; Escape there closes an open panel or opens the game menu with save
# and load. The demo is written
# into build/run/demo-game whenever it is missing or its writer has changed,
# with or without arguments, so that commands naming it work on a fresh tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF -DKORVEL_BENCH=ON >/dev/null
cmake --build build/run --target korvel korvel-launcher korvel-setup korvel_demo_game
demo=build/run/demo-game
if [ ! -d "$demo" ] || [ build/run/bin/korvel_demo_game -nt "$demo" ]; then
  rm -rf "$demo.tmp"
  build/run/bin/korvel_demo_game "$demo.tmp"
  rm -rf "$demo"
  mv "$demo.tmp" "$demo"
fi
if [ $# -gt 0 ]; then
  exec build/run/bin/korvel "$@"
fi
exec build/run/bin/korvel -data "$demo" -skipintro
