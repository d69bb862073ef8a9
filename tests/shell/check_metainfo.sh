#!/usr/bin/env bash
# Checks the software centre's entry and the desktop entry: both valid
# under their validators (appstreamcli, desktop-file-validate), every
# screenshot one of docs/screenshots, the newest release the project's
# version, the file types those of the desktop entry.
#   check_metainfo.sh SOURCE_DIR BUILD_DIR VERSION
# Exits 77 (skipped) after the other checks when a validator is missing.
set -euo pipefail
source=$1
build=$2
version=$3
metainfo=$build/desktop/org.qzr.kestrel.metainfo.xml
desktop=$source/desktop/kestrel.desktop
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$metainfo" ] || fail "$metainfo was not configured"

shots=$(sed -n 's#.*<image>.*/\([^/<]*\)</image>.*#\1#p' "$metainfo")
[ -n "$shots" ] || fail "no screenshots"
for shot in $shots; do
  [ -f "$source/docs/screenshots/$shot" ] || fail "screenshot $shot is not in docs/screenshots"
done
grep -q "type=\"default\"" "$metainfo" || fail "no default screenshot"
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -1)
[ "$newest" = "$version" ] || fail "newest release $newest, the project is $version"
types=$(sed -n 's#.*<mediatype>\(.*\)</mediatype>.*#\1#p' "$metainfo" | sort | tr '\n' ';')
opens=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | grep -v '^$' | sort | tr '\n' ';')
[ "$types" = "$opens" ] || fail "metainfo types [$types], desktop entry opens [$opens]"
grep -q '<launchable type="desktop-id">kestrel.desktop</launchable>' "$metainfo" ||
  fail "the entry does not launch kestrel.desktop"

skipped=()
if command -v appstreamcli > /dev/null; then
  # --no-net: the screenshots' address is not fetched.
  appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
else
  skipped+=("appstreamcli (Debian package appstream)")
fi
if command -v desktop-file-validate > /dev/null; then
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
  # Hints are advice; warnings and errors fail.
  if grep -v ': hint: ' <<< "$out" | grep -q .; then fail "desktop-file-validate: $out"; fi
else
  skipped+=("desktop-file-validate (Debian package desktop-file-utils)")
fi
if [ ${#skipped[@]} -gt 0 ]; then
  echo "SKIP: not installed: ${skipped[*]}; ./scripts/bootstrap installs them"
  exit 77
fi
echo "metainfo check passed"
