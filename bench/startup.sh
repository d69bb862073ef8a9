#!/usr/bin/env bash
# Start-up time of the editor: from launch to the first painted frame of the
# sample map, against a bare Qt window started the same way. Both programs
# quit right after their first paint. Goal: the editor within 1.5 times the
# bare window.
#   bench/startup.sh [runs]          (default 21 runs each)
# KESTREL_BUILD_DIR picks the build folder (default build).
#
# The frames are painted on a display: the one in DISPLAY, else a private
# Xvfb when one is installed. KESTREL_STARTUP_PLATFORM=offscreen measures on
# Qt's offscreen platform instead; there neither program pays for a display
# connection, so the bare window is little more than loading Qt, and the
# ratio mostly shows what the editor's fonts and text cost.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
bin=${KESTREL_BUILD_DIR:-build}/bin
editor=$bin/kestrel
bare=$bin/kestrel-startup-window
for p in "$editor" "$bare"; do
  [ -x "$p" ] || { echo "missing $p: build first" >&2; exit 2; }
done

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

if [ "${KESTREL_STARTUP_PLATFORM:-}" = offscreen ]; then
  export QT_QPA_PLATFORM=offscreen
  unset DISPLAY
elif [ -z "${DISPLAY:-}" ] && command -v Xvfb > /dev/null; then
  # Xvfb picks a free display and writes its number to descriptor 3.
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3> "$scratch/display" \
    > /dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.05
  done
  [ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
  export DISPLAY=:$(head -n 1 "$scratch/display")
  unset QT_QPA_PLATFORM
elif [ -z "${DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
platform=${QT_QPA_PLATFORM:-"display $DISPLAY"}

mkdir -p "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export XDG_CONFIG_HOME=$scratch/config # never the user's settings
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$scratch/runtime}
# Without a session bus Qt would fork dbus-launch at a random moment of
# either program's start; a bus address that answers at once stands for the
# desktop's bus, for both programs alike.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=$scratch/no-bus}
export KESTREL_EXIT_AFTER_FIRST_PAINT=1

# Milliseconds from launch until the program reports its first paint (the
# line it prints then); its shutdown is not counted.
launch_to_paint() {
  local start end
  start=$(date +%s%N)
  end=$("$@" 2> /dev/null | { read -r _ && date +%s%N; cat > /dev/null; })
  echo $(((end - start) / 1000000))
}

median() {
  printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

# One launch of each to warm the file cache, then the two programs in turn,
# so that a change in the machine's load meets both alike.
launch_to_paint "$bare" > /dev/null
launch_to_paint "$editor" examples/sample.mapa > /dev/null
bare_times=()
editor_times=()
for ((i = 0; i < runs; i++)); do
  bare_times+=("$(launch_to_paint "$bare")")
  editor_times+=("$(launch_to_paint "$editor" examples/sample.mapa)")
done
bare_ms=$(median "${bare_times[@]}")
editor_ms=$(median "${editor_times[@]}")
ratio=$(awk -v e="$editor_ms" -v b="$bare_ms" 'BEGIN {printf "%.2f", (b > 0 ? e / b : 0)}')
echo "platform:            $platform"
echo "bare Qt window:      ${bare_ms} ms (median of $runs)"
echo "editor, sample map:  ${editor_ms} ms (median of $runs)"
echo "ratio:               ${ratio}x (goal <= 1.5x)"
awk -v r="$ratio" 'BEGIN {exit !(r <= 1.5)}' && echo "goal met" || { echo "goal missed"; exit 1; }
