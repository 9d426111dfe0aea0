#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for a while, starting from its
# checked-in corpus, under AddressSanitizer. New finds go to build/fuzz/corpus/<target>, not
# into the tree. Coverage is taken from the targets and the JSON reader only: clang 14 fails to
# compile our coroutine code with coverage and ASan together.
#   tools/fuzz.sh [seconds per target, default 60] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
command -v clang++ >/dev/null || { echo "fuzz.sh needs clang (apt-get install clang)"; exit 1; }
dir=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFF_FUZZ=ON \
  -DFF_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=address -Wno-error" \
  -DCMAKE_C_FLAGS="-fsanitize=address" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(ls tests/fuzz/corpus)
fi
cmake --build "$dir" -j "${FUZZ_JOBS:-8}" --target "${targets[@]/#/fuzz_}"
export ASAN_OPTIONS=detect_leaks=0
for t in "${targets[@]}"; do
  mkdir -p "$dir/corpus/$t"
  "$dir/tests/fuzz/fuzz_$t" -max_total_time="$seconds" "$dir/corpus/$t" "tests/fuzz/corpus/$t"
done
