#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (AddressSanitizer
# and UBSan; line tables as debug information; korvel's own libraries at -O1
# in a few translation units each, each test program as one translation unit)
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_SANITIZE=ON -DKORVEL_WERROR=ON \
      -DKORVEL_TESTS=ON -DKORVEL_BENCH=ON -DKORVEL_LINE_TABLES=ON -DKORVEL_OPTIMISED_LIBRARIES=ON -DKORVEL_UNITY_LIBRARIES=ON >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
