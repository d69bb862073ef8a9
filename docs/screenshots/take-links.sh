#!/usr/bin/env bash
# Retakes the screenshots of the links between objects and of the Objects
# window: the editor on the sample map under a 1280x1024 Xvfb screen with
# openbox, driven with xdotool.
#   xvfb-run -a -s "-screen 0 1280x1024x24" docs/screenshots/take-links.sh
# Needs openbox, xdotool and ImageMagick, and a build (KESTREL_BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
source docs/screenshots/session.sh
# The centre of a map cell on the screen, for the window openbox places,
# with the view scrolled by (sx, sy) map pixels.
# D and S scroll the view 30 pixels right and down.
scroll() {
    local i
    for ((i = 0; i < $1; i++)); do xdotool key d; sx=$((sx + 30)); sleep 0.05; done
    for ((i = 0; i < $2; i++)); do xdotool key s; sy=$((sy + 30)); sleep 0.05; done
    sleep 0.3
}
shot() { import -window root -crop "${2:-1002x830}+140+110" +repage "$out/$1.png"; }

# The button of the upper keep selected: the door it opens; the mouse on
# the middle door: the button and the two door triggers that open it.
"$bin" examples/sample.mapa > /dev/null 2>&1 &
editor=$!
sleep 3
xdotool mousemove "$(cx 10)" "$(cy 10)"; sleep 0.3
scroll 20 0
xdotool mousemove "$(cx 32)" "$(cy 4)"; sleep 0.3; xdotool click 1; sleep 0.5
xdotool mousemove "$(cx 31)" "$(cy 22)"; sleep 0.8
shot links-selection
kill "$editor"

# Show > Links: every link of the map, and the Objects window below.
KESTREL_RUN_ACTIONS=ShowLinksAct,ObjectListAct "$bin" examples/sample.mapa > /dev/null 2>&1 &
editor=$!
sleep 3
sx=0 sy=0
xdotool mousemove "$(cx 10)" "$(cy 10)"; sleep 0.3
scroll 16 6
# A button picked on the map is the row picked in the list.
xdotool mousemove "$(cx 35)" "$(cy 29)"; sleep 0.3; xdotool click 1; sleep 0.5
xdotool mousemove 1100 200; sleep 0.8
shot objects-window 1002x850
kill "$editor"
kill "$wm"
