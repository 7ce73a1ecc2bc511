#!/usr/bin/env bash
# Installs what the benchmarks compare with beyond the build's own packages
# (scripts/deps.sh): ffmpeg's libraries, the in-process reference of
# bench/smacker_bench, which otherwise runs the ffmpeg program (also
# installed here), and perf (linux-perf) for profiles of a benchmark:
#   perf record -g build/rel/bin/mixer_bench && perf report
# CI runs none of this. Then a Release build of the benchmarks:
#   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF -DKORVEL_BENCH=ON
#   cmake --build build/rel --target smacker_bench && build/rel/bin/smacker_bench
set -euo pipefail
exec "$(dirname "$0")/../scripts/deps.sh" pkg-config libavformat-dev libavcodec-dev libavutil-dev ffmpeg linux-perf
