#!/usr/bin/env bash
# Installs the Debian packages korvel needs to build, test and run.
# A machine that has them all pays only for the dpkg checks.
set -euo pipefail

packages=(
  cmake ninja-build g++ googletest libgtest-dev libbenchmark-dev
  libsdl2-dev libfltk1.3-dev libssl-dev zlib1g-dev
  clang libclang-rt-14-dev xvfb x11-apps imagemagick
  libjpeg62-turbo-dev  # the reference of bench/jpeg_bench only
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installiere: ${missing[*]}" >&2
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
