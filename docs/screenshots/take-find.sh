#!/usr/bin/env bash
# Retakes the find and replace screenshots: Select Same Brick (Shift+F3)
# over a floor brick of the sample map, then the "Replace" window (Ctrl+H)
# with that brick as Find and another floor as Replace with.
#   xvfb-run -a -s "-screen 0 1280x1024x24" docs/screenshots/take-find.sh
# Needs openbox, xdotool and ImageMagick, and a build (KESTREL_BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
source docs/screenshots/session.sh
"$bin" examples/sample.mapa > /dev/null 2>&1 &
editor=$!
sleep 3
# The centre of a map cell on the screen, for the window openbox places.

# Pen mode, the mouse on the upper floor (brick 62), Select Same Brick.
xdotool mousemove "$(cx 5)" "$(cy 12)"; sleep 0.3; xdotool key 1; sleep 0.3
xdotool key shift+F3; sleep 0.8
shot select-same-brick
# Replace: Find is 62; Tab to Replace with and type 66.
xdotool key ctrl+h; sleep 1
replace=$(xdotool search --sync --onlyvisible --name '^Replace$' | head -1)
xdotool windowmove "$replace" 560 640; sleep 0.5
xdotool key Tab; sleep 0.2; xdotool type 66; sleep 0.2; xdotool key Tab; sleep 0.8
shot replace
kill "$editor"
kill "$wm"
