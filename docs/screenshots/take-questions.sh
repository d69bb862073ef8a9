#!/usr/bin/env bash
# Retakes the two questions about unsaved work: saving the changes before
# the map is replaced, and restoring them after the editor was killed.
#   xvfb-run -a -s "-screen 0 1280x1024x24" docs/screenshots/take-questions.sh
# Needs openbox, xdotool and ImageMagick, and a build (KESTREL_BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
source docs/screenshots/session.sh
# A first run with its own recovery folder and a one-second autosave.
mkdir -p "$XDG_CONFIG_HOME/qzr"
printf '[General]\nAutosaveSeconds=1\n' > "$XDG_CONFIG_HOME/qzr/editor.ini"
work=$(mktemp -d)
cp examples/sample.mapa "$work/dm1.mapa"
# The box is the window titled exactly "QZR Kestrel", with its frame.
shot() {
    local id
    id=$(xdotool search --sync --onlyvisible --name '^QZR Kestrel$' | head -1)
    sleep 0.8
    import -frame -window "$id" "$out/$1.png"
}
# FillBorder edits the map; a recovery copy follows within a second.
KESTREL_RUN_ACTIONS=FillBorderAct "$bin" "$work/dm1.mapa" > /dev/null 2>&1 &
editor=$!
sleep 3
xdotool key ctrl+n
shot save-changes
kill -9 "$editor"
"$bin" > /dev/null 2>&1 &
editor=$!
shot restore-changes
kill -9 "$editor"
kill "$wm"
