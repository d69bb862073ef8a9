#!/usr/bin/env bash
# Retakes the command search (Ctrl+Shift+P, "paste" typed: one command
# disabled, one not) and the
# "Keyboard Shortcuts" table, on the sample map.
#   xvfb-run -a -s "-screen 0 1280x1024x24" docs/screenshots/take-search.sh
# Needs openbox, xdotool and ImageMagick, and a build (KESTREL_BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
source docs/screenshots/session.sh
# A window by its exact title, with its frame.
shot() {
    local id
    id=$(xdotool search --sync --onlyvisible --name "$2" | head -1)
    sleep 0.8
    import -frame -window "$id" "$out/$1.png"
}
# Undo has something to undo, so the list shows commands of both states.
KESTREL_RUN_ACTIONS=FillBorderAct "$bin" examples/sample.mapa > /dev/null 2>&1 &
editor=$!
sleep 3
xdotool key ctrl+shift+p; sleep 0.5
xdotool type --delay 80 "paste"; sleep 0.5
shot command-search '^QZR Kestrel Pro'
xdotool key Escape; sleep 0.3
xdotool key ctrl+shift+p; sleep 0.3
xdotool type --delay 80 "keyboard"; sleep 0.3
xdotool key Return; sleep 1
shot keyboard-shortcuts '^Keyboard Shortcuts$'
kill "$editor"
kill "$wm"
