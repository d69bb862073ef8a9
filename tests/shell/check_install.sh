#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the desktop
# integration: both programs, the menu entry opening maps and demos, the
# file types by extension and content, the icon in the hicolor theme, the
# manuals, the bash completion and the software centre's entry.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/kestrel bin/kestrel-tool share/applications/kestrel.desktop \
         share/mime/packages/kestrel-mime.xml \
         share/icons/hicolor/scalable/apps/kestrel.svg \
         share/icons/hicolor/256x256/apps/kestrel.png \
         share/man/man1/kestrel.1.gz share/man/man1/kestrel-tool.1.gz \
         share/bash-completion/completions/kestrel share/bash-completion/completions/kestrel-tool \
         share/metainfo/org.qzr.kestrel.metainfo.xml; do
  [ -e "$prefix/$f" ] || fail "$f not installed"
done
[ -x "$prefix/bin/kestrel" ] || fail "kestrel not executable"
desktop=$prefix/share/applications/kestrel.desktop
grep -qx 'Exec=kestrel %f' "$desktop" || fail "Exec line"
grep -qx 'Icon=kestrel' "$desktop" || fail "Icon line"
grep -qx 'MimeType=application/x-qzr-map;application/x-qzr-demo;' "$desktop" || fail "MimeType line"
mime=$prefix/share/mime/packages/kestrel-mime.xml
for want in 'pattern="\*\.mapa"' 'pattern="\*\.qdm"' 'value="QMAP"' 'value="QZRD"'; do
  grep -q "$want" "$mime" || fail "mime definition lacks $want"
done
if command -v update-mime-database > /dev/null; then
  update-mime-database "$prefix/share/mime" > /dev/null 2>&1
  grep -q 'application/x-qzr-map:\*\.mapa' "$prefix/share/mime/globs2" || fail "no .mapa glob"
  grep -q 'application/x-qzr-demo:\*\.qdm' "$prefix/share/mime/globs2" || fail "no .qdm glob"
fi
echo "install check passed"
