#!/usr/bin/env bash
# Installs what the benchmarks compare with beyond the build's own packages
# (scripts/deps.sh): ffmpeg's libraries for bench/smacker_bench, which
# otherwise runs the ffmpeg program (also installed here). CI runs none of
# this. Then configure a Release build for the benchmarks:
#   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF -DKORVEL_BENCH=ON
set -euo pipefail
packages=(pkg-config libavformat-dev libavcodec-dev libavutil-dev ffmpeg)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get -q update
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y --no-install-recommends install "${missing[@]}"
