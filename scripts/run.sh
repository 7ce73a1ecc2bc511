#!/usr/bin/env bash
# Installs what is missing, builds korvel optimised and starts it with the
# arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF -DKORVEL_BENCH=ON >/dev/null
cmake --build build/run --target korvel
exec build/run/bin/korvel "$@"
