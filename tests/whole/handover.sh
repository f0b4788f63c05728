#!/usr/bin/env bash
# A DEVMODE that the x86 plug-in made prints through the x64 processor, as a 32-bit program's does on a
# 64-bit Windows.
set -euo pipefail
cd "$(dirname "$0")/../.."
file=build/tests/handover.devmode
rm -f "$file"
tools/wine/launch --limit 180 build/x86/bin/handover.exe write "$file"
sides=$(tools/wine/launch --limit 180 build/x64/bin/handover.exe print "$file")
echo "$sides"
[[ $sides == "[4 1][2 3]" ]]
