#!/usr/bin/env bash
# Fails when a library includes a header of a layer it may not use: the
# layers below are listed with what each may include (its own folder and
# the layers it is built on). Header names are unique across the folders,
# so a name tells its layer.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"

declare -A allowed=(
  [src/document]="src/document"
  [src/files]="src/document src/files"
  [src/render]="src/document src/render"
  [src/editing]="src/document src/files src/render src/editing"
  [src/dialogs]="src/document src/files src/render src/editing src/dialogs"
  [src/shell]="src/document src/files src/render src/editing src/dialogs src/shell"
  [src/app]="src/document src/files src/render src/editing src/dialogs src/shell src/app"
  [tools/kestrel-tool]="src/document src/files src/render tools/kestrel-tool"
)

# Which folder holds each header.
declare -A home=()
status=0
for folder in "${!allowed[@]}"; do
  for header in "$folder"/*.h; do
    [ -e "$header" ] || continue
    name=${header##*/}
    if [ -n "${home[$name]:-}" ]; then
      echo "layering: $name is in both ${home[$name]} and $folder"
      status=1
    fi
    home[$name]=$folder
  done
done

for folder in "${!allowed[@]}"; do
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r name; do
      layer=${home[$name]:-}
      [ -n "$layer" ] || continue # a Qt, system or generated header
      case " ${allowed[$folder]} " in
        *" $layer "*) ;;
        *) echo "layering: $file includes $name from $layer"; status=1 ;;
      esac
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done
done

[ $status -eq 0 ] && echo "layering: every include stays within its layer"
exit $status
