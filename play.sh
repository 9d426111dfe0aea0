#!/usr/bin/env bash
# Builds the game and starts it; extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFF_BUILD_TESTS=OFF -DFF_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target fairyfinds
exec ./build/release/fairyfinds "$@"
