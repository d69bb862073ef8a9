#!/usr/bin/env bash
# The layering check catches an include that runs against the layers and
# passes a tree that keeps to them.
set -euo pipefail
checker=$(cd "$(dirname "$0")" && pwd)/check_layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
for folder in src/document src/files src/render src/editing src/dialogs src/shell src/app tools/kestrel-tool; do
  mkdir -p "$tree/$folder"
done
echo '#include "Map.h"' > "$tree/src/render/Renderer.h"
echo '#pragma once' > "$tree/src/document/Map.h"
echo '#include "Renderer.h"' > "$tree/src/editing/Editor.h"
"$checker" "$tree" > /dev/null || { echo "selftest: a tree within its layers was refused"; exit 1; }

echo '#include "Editor.h"' >> "$tree/src/render/Renderer.h"
if "$checker" "$tree" > /dev/null; then
  echo "selftest: render including an editing header was not caught"
  exit 1
fi
echo '#include "Renderer.h"' > "$tree/src/render/Renderer.h"
echo '#include "Editor.h"' > "$tree/src/document/Map.h"
if "$checker" "$tree" > /dev/null; then
  echo "selftest: the document including a higher layer was not caught"
  exit 1
fi
echo "selftest: the layering check catches includes against the layers"
