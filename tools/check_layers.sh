#!/usr/bin/env bash
# Every folder of the game is a layer, and so is every folder of the engine: a source file may
# include files of its own layer and of the layers before it, never of one after it. Prints
# each include that points upwards and fails when there is one.
#   tools/check_layers.sh [source root, default: the repository]
set -uo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
game=(engine foundation core world level creation meta app)
engine=(base time data object anim gfx render physics audio ui input app)

rank() {  # rank NAME LIST...
  local name=$1 i=0
  shift
  for layer in "$@"; do
    [ "$layer" = "$name" ] && { echo $i; return; }
    i=$((i + 1))
  done
  echo -1
}

bad=0
while IFS= read -r -d '' file; do
  rel=${file#"$root"/}
  top=${rel%%/*}
  own=$(rank "$top" "${game[@]}")
  [ "$own" -lt 0 ] && continue
  sub=""
  if [ "$top" = engine ]; then
    sub=${rel#engine/}
    sub=${sub%%/*}
    ownsub=$(rank "$sub" "${engine[@]}")
  fi
  while IFS= read -r inc; do
    target=${inc#*\"}
    target=${target%\"*}
    ttop=${target%%/*}
    trank=$(rank "$ttop" "${game[@]}")
    [ "$trank" -lt 0 ] && continue
    if [ "$trank" -gt "$own" ]; then
      echo "$rel: includes $target (layer $ttop is above $top)"
      bad=1
    elif [ "$top" = engine ] && [ "$ttop" = engine ]; then
      tsub=${target#engine/}
      tsub=${tsub%%/*}
      tsubrank=$(rank "$tsub" "${engine[@]}")
      if [ "$ownsub" -lt 0 ] || [ "$tsubrank" -lt 0 ]; then
        echo "$rel: includes $target (every engine file lives in a layer folder)"
        bad=1
      elif [ "$tsubrank" -gt "$ownsub" ]; then
        echo "$rel: includes $target (engine/$tsub is above engine/$sub)"
        bad=1
      fi
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
done < <(find "$root/engine" "$root/foundation" "$root/core" "$root/world" "$root/level" "$root/creation" \
  "$root/meta" "$root/app" \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null)

if [ $bad -ne 0 ]; then
  echo "includes point upwards: move the code down, or call up through a hook or an event"
  exit 1
fi
echo "1 passed, 0 failed"
