#!/usr/bin/env bash
# Start-up time of the editor: from launch to the first painted frame of the
# sample map, against a bare Qt window started the same way. Both programs
# quit right after their first paint. Goal: the editor within 1.5 times the
# bare window.
#   bench/startup.sh [runs]          (default 15 runs each)
# KESTREL_BUILD_DIR picks the build folder (default build). Without a
# DISPLAY the offscreen platform is used.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
bin=${KESTREL_BUILD_DIR:-build}/bin
editor=$bin/kestrel
bare=$bin/kestrel-startup-window
for p in "$editor" "$bare"; do
  [ -x "$p" ] || { echo "missing $p: build first" >&2; exit 2; }
done
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config # never the user's settings
export KESTREL_EXIT_AFTER_FIRST_PAINT=1

# Milliseconds from launch until the program reports its first paint (the
# line it prints then); its shutdown is not counted.
launch_to_paint() {
  local start end
  start=$(date +%s%N)
  end=$("$@" 2> /dev/null | { read -r _ && date +%s%N; cat > /dev/null; })
  echo $(((end - start) / 1000000))
}

# The median of `runs` launches, after one to warm the file cache.
measure() {
  local times=()
  launch_to_paint "$@" > /dev/null
  for ((i = 0; i < runs; i++)); do
    times+=("$(launch_to_paint "$@")")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

bare_ms=$(measure "$bare")
editor_ms=$(measure "$editor" examples/sample.mapa)
ratio=$(awk -v e="$editor_ms" -v b="$bare_ms" 'BEGIN {printf "%.2f", (b > 0 ? e / b : 0)}')
echo "bare Qt window:      ${bare_ms} ms (median of $runs)"
echo "editor, sample map:  ${editor_ms} ms (median of $runs)"
echo "ratio:               ${ratio}x (goal <= 1.5x)"
awk -v r="$ratio" 'BEGIN {exit !(r <= 1.5)}' && echo "goal met" || { echo "goal missed"; exit 1; }
