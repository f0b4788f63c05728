#!/usr/bin/env bash
# Retakes the README's pictures, each with the ./run command that the README gives for it, from the
# sample printer's defaults rather than from what ./run prefs last accepted.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$root/build/pictures
rm -rf "$work"
mkdir -p "$work/preferences"
export ORVO_PREFERENCES=$work/preferences

"$root/run" prefs --shots "$work/prefs" >/dev/null
cp "$work/prefs/page-printing-shortcuts.png" "$root/docs/preferences.png"

# --answer photographs the preview on a display of its own, and answers it.
"$root/run" print --pages 6 --set PrintPreview=On --answer print --out "$work/preview" >/dev/null
cp "$work/preview/preview.png" "$root/docs/preview.png"

"$root/run" print --pages 4 --set BookletPrintingChoice=LeftEdge --set Duplex=Automatic --out "$work/booklet" >/dev/null
cp "$work/booklet/side-001.png" "$root/docs/booklet.png"
