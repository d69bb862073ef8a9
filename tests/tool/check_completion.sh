#!/usr/bin/env bash
# Sources the bash completion and asks it for candidates as bash would
# (COMP_WORDS, COMP_CWORD), in a folder of maps, demos, pictures and other
# files, with the built programs as the command words.
#   check_completion.sh COMPLETION_FILE BIN_DIR
set -euo pipefail
completion=$(realpath "$1")
bin=$(realpath "$2")
tool=$bin/kestrel-tool
editor=$bin/kestrel
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
mkdir maps
touch a.mapa b.qdm c.png d.txt maps/e.mapa

set +eu # completion functions run in the interactive shell's own mode
# shellcheck source=/dev/null
source "$completion"

failures=0
# expect "WORDS..." -- CANDIDATES...: the last word is the one completed.
expect() {
    local words=() want=()
    while [ "$1" != "--" ]; do words+=("$1"); shift; done
    shift
    want=("$@")
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _kestrel_complete
    local got want_sorted
    got=$(printf '%s\n' "${COMPREPLY[@]}" | grep -v '^$' | sort | tr '\n' ' ')
    want_sorted=$(printf '%s\n' "${want[@]}" | grep -v '^$' | sort | tr '\n' ' ')
    local shown="${words[*]}"
    shown=${shown//$tool/kestrel-tool}
    shown=${shown//$editor/kestrel}
    if [ "$got" != "$want_sorted" ]; then
        echo "FAIL: '$shown' completes to [$got], expected [$want_sorted]" >&2
        failures=$((failures + 1))
    fi
}

# The commands, from the tool's own help.
commands=$("$tool" --help | sed -n '/^Commands:$/,/^$/s/^  \([a-z][a-z-]*\).*/\1/p')
# shellcheck disable=SC2086
expect "$tool" "" -- $commands
expect "$tool" co -- convert
expect "$tool" "" -- $commands
expect "$tool" --v -- --version
# Each command's options.
expect "$tool" check --s -- --strict
expect "$tool" check --j -- --json
expect "$tool" render --no- -- --no-objects --no-locations --no-teleport-lines
expect "$tool" render --b -- --back-color
# Files by what the argument takes: maps and demos to read, maps to write,
# PNG pictures for -o of render; folders to walk into.
expect "$tool" info "" -- a.mapa b.qdm maps
expect "$tool" check a.mapa "" -- a.mapa b.qdm maps
expect "$tool" convert b.qdm "" -- a.mapa maps
expect "$tool" render a.mapa -o "" -- c.png maps
expect "$tool" render --output "" -- c.png maps
expect "$tool" render -o c.png "" -- a.mapa b.qdm maps
expect "$tool" info maps/ -- maps/e.mapa
# Values that are no files, and arguments past the last.
expect "$tool" render --scale "" --
expect "$tool" render --back-color "" --
expect "$tool" info a.mapa "" --
# The editor: its options and the files it opens.
expect "$editor" --f -- --frame-stats
expect "$editor" "" -- a.mapa b.qdm maps
expect "$editor" --frame-stats "" -- a.mapa b.qdm maps

if [ "$failures" -gt 0 ]; then
    echo "$failures completion checks failed" >&2
    exit 1
fi
echo "completion check passed"
