#!/usr/bin/env bash
# Builds every configuration korvel is built in, each with the tests and
# the benchmarks and with warnings as errors, so that a change that breaks
# only one of them shows before it is merged:
#
#   release            Release                    build/release
#   release-sanitize   Release, ASan and UBSan    build/release-sanitize
#   debug              Debug                      build/debug
#   debug-sanitize     Debug, ASan and UBSan      build/test (scripts/test.sh's:
#                      line tables only, libraries at -O1)
#
# Without arguments all four are built; names as arguments build those.
# KORVEL_JOBS sets the number of parallel jobs (default: every processor).
# Each configuration's outcome is one line; the exit code is 1 when any
# failed, and the failed build's output is in build/<folder>.log.
set -euo pipefail
cd "$(dirname "$0")/.."

all=(release release-sanitize debug debug-sanitize)
names=("$@")
[ ${#names[@]} -eq 0 ] && names=("${all[@]}")

scripts/deps.sh
jobs="${KORVEL_JOBS:-$(nproc)}"
failed=0
for name in "${names[@]}"; do
  case "$name" in
    release)          type=Release; sanitize=OFF; folder=build/release; lean=OFF ;;
    release-sanitize) type=Release; sanitize=ON;  folder=build/release-sanitize; lean=OFF ;;
    debug)            type=Debug;   sanitize=OFF; folder=build/debug; lean=OFF ;;
    debug-sanitize)   type=Debug;   sanitize=ON;  folder=build/test; lean=ON ;;
    *) echo "Unbekannte Konfiguration: $name (bekannt: ${all[*]})" >&2; exit 2 ;;
  esac
  log="$folder.log"
  mkdir -p "$(dirname "$log")"
  if cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DKORVEL_SANITIZE="$sanitize" \
        -DKORVEL_WERROR=ON -DKORVEL_TESTS=ON -DKORVEL_BENCH=ON -DKORVEL_LINE_TABLES="$lean" -DKORVEL_OPTIMISED_LIBRARIES="$lean" >"$log" 2>&1 &&
     cmake --build "$folder" -j "$jobs" >>"$log" 2>&1; then
    echo "$name: gebaut ($folder)"
    rm -f "$log"
  else
    echo "$name: FEHLGESCHLAGEN, siehe $log" >&2
    failed=1
  fi
done
exit "$failed"
