#!/usr/bin/env bash
# Retakes compare-with.png: an edited copy of the sample (cells painted, a
# button deleted) compared with the sample itself through "File > Compare
# With…", under a 1280x1024 Xvfb screen with openbox, driven with xdotool.
#   xvfb-run -a -s "-screen 0 1280x1024x24" docs/screenshots/take-compare.sh
# Needs openbox, xdotool and ImageMagick, and a build (KESTREL_BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
source docs/screenshots/session.sh
work=$(mktemp -d)
# The centre of a map cell on the screen, for the window openbox places.

# The copy: a row of cells painted with the pen, the blue gate's button
# deleted, saved as edited.mapa.
"$bin" examples/sample.mapa > /dev/null 2>&1 &
editor=$!
sleep 3
xdotool mousemove "$(cx 10)" "$(cy 20)"; sleep 0.2; xdotool key 1; sleep 0.3
for c in 10 11 12 13 14; do
    xdotool mousemove "$(cx $c)" "$(cy 20)"; sleep 0.1; xdotool click 1; sleep 0.1
done
xdotool mousemove "$(cx 19)" "$(cy 28)"; sleep 0.1; xdotool click 1; sleep 0.2
xdotool key 2; sleep 0.3
xdotool mousemove "$(cx 13)" "$(cy 37)"; sleep 0.3; xdotool click 1; sleep 0.5
xdotool key Delete; sleep 0.5
xdotool key ctrl+alt+s; sleep 1.5
xdotool key ctrl+a; xdotool type "$work/edited.mapa"; xdotool key Return; sleep 1
kill "$editor"

# The copy open, compared with the sample: the painted cells and the place
# the button left are outlined.
KESTREL_RUN_ACTIONS=CompareWithAct "$bin" "$work/edited.mapa" > /dev/null 2>&1 &
editor=$!
sleep 3
xdotool key ctrl+a; xdotool type "$PWD/examples/sample.mapa"; sleep 0.5
xdotool key Return; sleep 1
# A click on an empty cell closes the file name's completion list.
xdotool mousemove "$(cx 4)" "$(cy 24)"; sleep 0.3; xdotool click 1; sleep 0.5
xdotool mousemove "$(cx 24)" "$(cy 24)"; sleep 0.8
shot compare-with
kill "$editor"
kill "$wm"
