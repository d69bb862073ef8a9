#!/usr/bin/env bash
# Retakes the screenshots of this folder: the editor on the sample map under
# a 1280x1024 Xvfb screen with openbox, driven with xdotool.
#   xvfb-run -a -s "-screen 0 1280x1024x24" docs/screenshots/take.sh
# Needs openbox, xdotool and ImageMagick, and a build (KESTREL_BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
source docs/screenshots/session.sh
"$bin" examples/sample.mapa > /dev/null 2>&1 &
editor=$!
sleep 3
# The centre of a map cell on the screen, for the window openbox places.

shot object-mode
xdotool mousemove "$(cx 13)" "$(cy 37)"; sleep 0.3; xdotool click 1; sleep 0.8
shot selected-object
xdotool mousemove "$(cx 10)" "$(cy 20)"; sleep 0.3; xdotool click 3; sleep 0.8
xdotool mousemove $(($(cx 10) + 30)) $(($(cy 20) + 12)); sleep 0.6
shot popup-menu 1002x850
xdotool key Escape; sleep 0.3; xdotool key Escape; sleep 0.3
# Pen mode, a rubber band over the upper floor, then the block dragged.
xdotool mousemove "$(cx 3)" "$(cy 12)"; sleep 0.2; xdotool key 1; sleep 0.3
xdotool keydown ctrl; xdotool mousedown 1; sleep 0.2
for c in 4 5 6 7 8 9; do xdotool mousemove "$(cx $c)" "$(cy 13)"; sleep 0.05; done
xdotool mouseup 1; xdotool keyup ctrl; sleep 0.3
xdotool mousemove "$(cx 5)" "$(cy 12)"; sleep 0.2; xdotool mousedown 1; sleep 0.1
for s in 1 2 3 4 5 6; do xdotool mousemove "$(cx $((5 + s)))" "$(cy $((12 + s)))"; sleep 0.05; done
xdotool mouseup 1; sleep 0.2; xdotool mousemove "$(cx 9)" "$(cy 17)"; sleep 0.6
shot floating-block
# Two steps out, to 25 %: the whole map at a glance.
xdotool key ctrl+minus; sleep 0.3; xdotool key ctrl+minus; sleep 0.8
shot whole-map-25
kill "$editor"

# A broken copy of the sample in the "Map Problems" window: the red gate's
# door deleted, a cell of the bottom edge cleared; a double click on a row
# centres its button and selects it.
"$bin" examples/sample.mapa > /dev/null 2>&1 &
editor=$!
sleep 3
xdotool mousemove "$(cx 15)" "$(cy 36)"; sleep 0.3; xdotool click 1; sleep 0.5
xdotool key Delete; sleep 0.5
xdotool key 4; sleep 0.3
xdotool mousemove "$(cx 12)" "$(cy 39)"; sleep 0.3; xdotool click 1; sleep 0.5
xdotool key F8; sleep 1.5
problems=$(xdotool search --name "Map Problems" | head -1)
xdotool windowsize "$problems" 640 170; xdotool windowmove "$problems" 150 190; sleep 0.8
# The second row, 51 pixels below the window's top left corner.
xdotool mousemove 260 $((190 + 51)); sleep 0.3; xdotool click --repeat 2 --delay 80 1; sleep 0.8
shot map-problems
kill "$editor"

# Live checking on the same broken copy: the marks in the view and the
# count in the status bar, "Map Problems" with the open edge's row chosen,
# its fix offered.
"$bin" examples/sample.mapa > /dev/null 2>&1 &
editor=$!
sleep 3
xdotool mousemove "$(cx 15)" "$(cy 36)"; sleep 0.3; xdotool click 1; sleep 0.5
xdotool key Delete; sleep 0.5
xdotool key 4; sleep 0.3
xdotool mousemove "$(cx 12)" "$(cy 39)"; sleep 0.3; xdotool click 1; sleep 0.5
xdotool mousemove "$(cx 18)" "$(cy 30)"; sleep 0.3; xdotool key 2; sleep 0.5
xdotool key F8; sleep 1.5
problems=$(xdotool search --name "Map Problems" | head -1)
xdotool windowsize "$problems" 640 170; xdotool windowmove "$problems" 470 560; sleep 0.8
# The third row (the open edge), 69 pixels below the window's top left corner.
xdotool mousemove 560 $((560 + 69)); sleep 0.3; xdotool click 1; sleep 0.5
xdotool mousemove "$(cx 12)" "$(cy 39)"; sleep 1.5
shot live-check
kill "$editor"
