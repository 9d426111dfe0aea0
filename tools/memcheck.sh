#!/usr/bin/env bash
# Peak memory of the game standing at the main menu: a short run against a long one, headless
# and (when Xvfb is installed) in a window. Memory that grows with the number of frames shows
# as a long run well above the short one; the check fails when it is more than 10 % above.
#
#   tools/memcheck.sh [path/to/fairyfinds] [short frames] [long frames]
#
# Defaults: build/test/fairyfinds, 600 and 10000 frames at a fixed 0.016 s.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/test/fairyfinds}"
short="${2:-600}"
long="${3:-10000}"
limit_percent=10

if [[ ! -x "$game" ]]; then
    echo "memcheck: no game binary at $game (build the fairyfinds target first)" >&2
    exit 2
fi
if [[ ! -x /usr/bin/time ]]; then
    echo "memcheck: /usr/bin/time is needed to read the peak memory" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Peak resident memory in KiB of one run: peak_kib FRAMES GAME-OPTION... [-- PREFIX-COMMAND...]
peak_kib() {
    local frames="$1"
    shift
    local options=()
    while (( $# )) && [[ "$1" != "--" ]]; do options+=("$1"); shift; done
    (( $# )) && shift
    local report="$work/time.txt" log="$work/game.log"
    rm -rf "$work/data"
    if ! "$@" /usr/bin/time -f "%M" -o "$report" "$game" "${options[@]}" --frames "$frames" \
        --fixed-dt 0.016 --data-dir "$work/data" >"$log" 2>&1; then
        echo "memcheck: the game failed within $frames frames; the end of its log:" >&2
        tail -20 "$log" >&2
        return 1
    fi
    tail -1 "$report"
}

failed=0
# check LABEL GAME-OPTION... [-- PREFIX-COMMAND...]
check() {
    local label="$1"
    shift
    local a b
    a="$(peak_kib "$short" "$@")"
    b="$(peak_kib "$long" "$@")"
    local growth=$(( (b - a) * 100 / a ))
    printf '%-8s peak RSS %7d KiB at %5d frames, %7d KiB at %5d frames (%+d %%)\n' \
        "$label" "$a" "$short" "$b" "$long" "$growth"
    if (( b * 100 > a * (100 + limit_percent) )); then
        echo "memcheck: $label: the long run is more than $limit_percent % above the short one" >&2
        failed=1
    fi
}

export SDL_AUDIODRIVER=dummy
check headless --headless -- env SDL_VIDEODRIVER=offscreen
if command -v xvfb-run >/dev/null; then
    # Xvfb has no GPU: Mesa's software GL draws the window, as it does headless.
    check window -- env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x720x24"
else
    echo "window   skipped: xvfb-run is not installed (apt-get install xvfb)"
fi
exit "$failed"
