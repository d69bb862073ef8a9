#!/usr/bin/env bash
# Fails when a built or installed program or module carries an empty or
# relative library search path entry: the loader would read it as the
# current folder.
#   check_runpath.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
checked=0
bad=0
while IFS= read -r -d '' file; do
  head -c 4 "$file" | grep -q $'\x7fELF' || continue
  checked=$((checked + 1))
  paths=$(readelf -d "$file" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p')
  [ -n "$paths" ] || continue
  # Entries are split on ':'; a leading, trailing or doubled colon is an empty one.
  IFS=: read -r -a entries <<< "$paths:"
  [[ "$paths" == *: || "$paths" == :* || "$paths" == *::* ]] && {
    echo "FAIL: $file has an empty search path entry: [$paths]" >&2; bad=1; continue; }
  for entry in "${entries[@]}"; do
    case "$entry" in
      /* | '$ORIGIN' | '$ORIGIN/'*) ;;
      *) echo "FAIL: $file has a relative search path entry \"$entry\"" >&2; bad=1 ;;
    esac
  done
done < <(find "$build/bin" "$build/tests" "$prefix" -type f \( -perm -u+x -o -name '*.so*' -o -name '*.dll' \) -print0)
[ "$checked" -gt 0 ] || { echo "FAIL: no program found under $build" >&2; exit 1; }
[ "$bad" -eq 0 ] || exit 1
echo "$checked programs and modules checked"
