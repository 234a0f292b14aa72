#!/usr/bin/env bash
# Checks that the libraries depend one way: no #include in a folder names a folder above it.
# The order, lowest first (a subfolder not listed belongs to the nearest listed folder above it in
# the path, e.g. html/pages/lists to html/pages):
#   diagnostics < containers < settings < xml < html/markup < model < project < html/links
#   < reader < html/framework < html/pages < xmlout < engine
# xmlutil (the second program) may use everything up to xml. The tests follow the same order: a file
# in tests/<folder> or tests/support/<folder> stands in that folder's layer, a file directly in
# tests/support in the lowest, so a test never includes (and its binary never needs) a layer above
# the one it tests. Prints each include that runs upward and fails when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
order=(diagnostics containers settings xml html/markup model project html/links reader
       html/framework html/pages xmlout engine)
rank_of() {
    local path=$1 best=-1 i
    case "$path" in
        tests/support/*/*) path=${path#tests/support/} ;;
        tests/support/*) echo 0; return ;;
        tests/*) path=${path#tests/} ;;
    esac
    for i in "${!order[@]}"; do
        case "$path" in "${order[$i]}"/*) best=$i ;; esac
    done
    case "$path" in xmlutil/*) best=$((${#order[@]})) ;; esac
    echo "$best"
}
xml_rank=$(rank_of xml/x)
status=0
while IFS= read -r file; do
    own=$(rank_of "$file")
    [ "$own" -ge 0 ] || continue
    limit=$own
    case "$file" in xmlutil/* | tests/xmlutil/*) limit=$xml_rank ;; esac
    while IFS=: read -r line target; do
        rank=$(rank_of "$target")
        if [ "$rank" -gt "$limit" ] && [ "$rank" -ne "$own" ]; then
            echo "$file:$line: includes \"$target\" from a higher layer"
            status=1
        fi
    done < <(grep -n '^#include "' "$file" | sed -E 's/^([0-9]+):#include "([^"]+)".*/\1:\2/')
done < <(git ls-files '*.h' '*.cpp' | grep -v -E '^tools/')
if [ "$status" -eq 0 ]; then
    echo "Layers: every include runs downward."
fi
exit "$status"
