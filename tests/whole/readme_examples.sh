#!/usr/bin/env bash
# The README's examples do what it says, from the printer's defaults.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build/tests/readme-examples
rm -rf "$out"
export DISPLAY= ORVO_PREFERENCES=$out/no-preferences
status=0
expect() {
    local what=$1 got=$2 wanted=$3
    [[ $got == "$wanted" ]] || { printf '%s gave\n%s\nnot\n%s\n' "$what" "$got" "$wanted" && status=1; }
}
./run print docs/sample.emf --out "$out/sample" >/dev/null
expect "print docs/sample.emf" "$(cat "$out/sample/job.txt")" "1"
./run print --pages 4 --set BookletPrintingChoice=LeftEdge --set Duplex=Automatic --out "$out/booklet" >/dev/null
expect "the booklet" "$(cat "$out/booklet/job.txt")" $'4 1\n2 3'
./run print --pages 3 --set NupChoice=TwoUp --out "$out/two-up" >/dev/null
expect "two pages a sheet" "$(cat "$out/two-up/job.txt")" $'1 2\n3 _'
# Without a display the preview is refused before the job starts, and --answer answers it.
mkdir -p "$out"
if ./run print --pages 6 --set PrintPreview=On --out "$out/preview" >/dev/null 2>"$out/refused"; then
    echo "the preview without a display or --answer printed" && status=1
fi
expect "the preview without a display" "$(cat "$out/refused")$([[ -e $out/preview ]] && echo ' and made its folder')" \
    "run: there is no display to show the preview on: give --answer print or --answer cancel"
./run print --pages 6 --set PrintPreview=On --answer print --out "$out/preview" >/dev/null
expect "the answered preview" "$(cat "$out/preview/job.txt")$([[ -e $out/preview/preview.png ]] || echo ' without its picture')" \
    $'1\n2\n3\n4\n5\n6'
expect "options Duplex" "$(./run options Duplex | head -1)" "4125 Duplex"
expect "options 4125" "$(./run options 4125 | head -1)" "4125 Duplex"
exit "$status"
