#!/usr/bin/env bash
# Start-up time of the editor: from launch to the first painted frame of the
# sample map, against a bare Qt window started the same way. Both programs
# quit right after their first paint. They run in pairs, in turn, and the
# goal is read off the median of the pairs' ratios (the spread beside it),
# so a change in the machine's load meets both sides of a pair alike. Goal:
# the editor within 1.3 times the bare window.
#   bench/startup.sh [runs]          (default 41 pairs: on a shared machine
#                                     the median of 21 moved by 0.05)
# KESTREL_BUILD_DIR picks the build folder (default build).
#
# The frames are painted on a display: the one in DISPLAY, else a private
# Xvfb when one is installed. KESTREL_STARTUP_PLATFORM=offscreen measures on
# Qt's offscreen platform instead; there neither program pays for a display
# connection, so the bare window is little more than loading Qt, and the
# ratio mostly shows what the editor's fonts and text cost.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-41}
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

# The value below which the share $1 (0 to 1) of the other arguments lie.
percentile() {
  local share=$1
  shift
  printf '%s\n' "$@" | sort -g | awk -v s="$share" '{a[NR]=$1} END {print a[int(s*(NR-1)+0.5)+1]}'
}
median() { percentile 0.5 "$@"; }

# One launch of each to warm the file cache, then the two programs in turn,
# so that a change in the machine's load meets both alike.
launch_to_paint "$bare" > /dev/null
launch_to_paint "$editor" examples/sample.mapa > /dev/null
bare_times=()
editor_times=()
ratios=()
for ((i = 0; i < runs; i++)); do
  if ((i % 2 == 0)); then
    b=$(launch_to_paint "$bare")
    e=$(launch_to_paint "$editor" examples/sample.mapa)
  else
    e=$(launch_to_paint "$editor" examples/sample.mapa)
    b=$(launch_to_paint "$bare")
  fi
  bare_times+=("$b")
  editor_times+=("$e")
  ratios+=("$(awk -v e="$e" -v b="$b" 'BEGIN {printf "%.3f", (b > 0 ? e / b : 0)}')")
done
bare_ms=$(median "${bare_times[@]}")
editor_ms=$(median "${editor_times[@]}")
ratio=$(printf '%.2f' "$(median "${ratios[@]}")")
echo "platform:            $platform"
echo "bare Qt window:      ${bare_ms} ms (median of $runs)"
echo "editor, sample map:  ${editor_ms} ms (median of $runs)"
echo "ratio:               ${ratio}x (median of the pairs; p10 $(percentile 0.1 "${ratios[@]}")," \
  "p90 $(percentile 0.9 "${ratios[@]}"); goal <= 1.3x)"
awk -v r="$ratio" 'BEGIN {exit !(r <= 1.3)}' && echo "goal met" || { echo "goal missed"; exit 1; }
