# What every take*.sh starts with, sourced from the repository's root: a
# first run's settings and recovery folder (never the user's), openbox as
# the window manager (its process in $wm), the editor program in $bin, the
# screen centre of map cell (column, row) for the window openbox places
# (cx, cy; sx and sy are the view's scroll in pixels), and shot NAME [SIZE],
# the window's part of the screen as $out/NAME.png.
out=docs/screenshots
bin="${KESTREL_BUILD_DIR:-build}"/bin/kestrel
export XDG_CONFIG_HOME=$(mktemp -d)
export XDG_DATA_HOME=$(mktemp -d)
openbox > /dev/null 2>&1 &
wm=$!
sleep 1
sx=0 sy=0
cx() { echo $((142 + 32 * $1 + 16 - sx)); }
cy() { echo $((221 + 16 * $1 + 8 - sy)); }
shot() { import -window root -crop "${2:-1002x830}+140+110" +repage "$out/$1.png"; }
