#!/usr/bin/env bash
# Retakes history.png: the editor on the sample map with "Show > History"
# docked, after a few edits and an Undo. Run it as take.sh is run:
#   xvfb-run -a -s "-screen 0 1280x1024x24" docs/screenshots/take-history.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source docs/screenshots/session.sh
"$bin" examples/sample.mapa > /dev/null 2>&1 &
editor=$!
sleep 3
# Two pen strokes, the border filled, then one step undone.
xdotool mousemove "$(cx 5)" "$(cy 10)"; sleep 0.2; xdotool key 1; sleep 0.3
xdotool click 1; sleep 0.3
xdotool mousemove "$(cx 7)" "$(cy 10)"; sleep 0.2; xdotool click 1; sleep 0.3
xdotool key ctrl+alt+f; sleep 0.3
xdotool key ctrl+z; sleep 0.3
# Show > History.
xdotool key alt+s; sleep 0.4; xdotool key t; sleep 1
import -window root -crop "1002x830+140+110" +repage "$out/history.png"
kill "$editor"
