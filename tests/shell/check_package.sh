#!/usr/bin/env bash
# Builds the Debian package from the build and inspects it: its fields and
# dependencies, its file list (everything under /usr, the manuals and the
# completion among it), programs that run from a scratch root, and a
# removal that leaves nothing behind.
#   check_package.sh BUILD_DIR VERSION
# Exits 77 (skipped) when the Debian tools it needs are missing.
set -euo pipefail
build=$(realpath "$1")
version=$2
for tool in dpkg-deb:dpkg dpkg:dpkg dpkg-shlibdeps:dpkg-dev file:file; do
  if ! command -v "${tool%%:*}" > /dev/null; then
    echo "SKIP: ${tool%%:*} is not installed (Debian package ${tool#*:}); ./scripts/bootstrap installs it"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The package target's own packing, into a folder of this test's.
(cd "$build" && cpack -G DEB -B "$work/out" > "$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$work/out/kestrel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kestrel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# Worked out from the programs by dpkg-shlibdeps, with versions.
depends=$(field Depends)
names=$(sed 's/([^)]*)//g; s/,/\n/g; s/ //g' <<< "$depends")
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libbz2-1.0 libfontconfig1; do
  grep -qxF "$lib" <<< "$names" || fail "Depends lacks $lib: $depends"
done
grep -qF "libqt6widgets6 (>= " <<< "$depends" || fail "Depends has no versions: $depends"
# Every dependency is a package of this machine, where the programs run.
for name in $names; do
  dpkg-query -W -f='${Status}' "$name" 2> /dev/null | grep -q "install ok installed" ||
    fail "dependency $name is not a package installed here"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
outside=$(grep -v '^\./usr/' <<< "$files" | grep -v '^\./$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
for f in bin/kestrel bin/kestrel-tool share/applications/kestrel.desktop \
         share/mime/packages/kestrel-mime.xml share/icons/hicolor/scalable/apps/kestrel.svg \
         share/icons/hicolor/256x256/apps/kestrel.png \
         share/man/man1/kestrel.1.gz share/man/man1/kestrel-tool.1.gz \
         share/bash-completion/completions/kestrel share/bash-completion/completions/kestrel-tool \
         share/metainfo/org.qzr.kestrel.metainfo.xml share/doc/kestrel/examples/sample.mapa; do
  grep -qx "\./usr/$f" <<< "$files" || fail "the package lacks /usr/$f"
done

# Installed into a scratch root with its own package database.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg_root() { dpkg --root="$root" --log=/dev/null --force-not-root "$@"; }
# The libraries are this machine's, not the scratch root's.
dpkg_root --force-depends -i "$deb" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i"; }
for program in kestrel kestrel-tool; do
  got=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/$program" --version) ||
    fail "$program --version failed"
  [ "$got" = "$program $version" ] || fail "$program --version printed \"$got\""
done
zcat "$root/usr/share/man/man1/kestrel-tool.1.gz" | grep -q '^\.TH KESTREL-TOOL 1' || fail "manual"
grep -q 'complete -F _kestrel_complete kestrel-tool' \
  "$root/usr/share/bash-completion/completions/kestrel-tool" || fail "completion"
# The tool from the package reads the sample map from the package.
"$root/usr/bin/kestrel-tool" info "$root/usr/share/doc/kestrel/examples/sample.mapa" > /dev/null ||
  fail "the packaged tool cannot read the packaged sample"

dpkg_root --purge kestrel > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg --purge"; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var/lib/dpkg*' -not -path ./var -not -path ./var/lib)
[ -z "$left" ] || fail "left behind after removal: $left"
echo "package check passed: $(basename "$deb"), $(wc -l <<< "$files") entries"
