#!/usr/bin/env bash
# ./run's own wrong input: one line on stderr that says what is accepted, and a failure; help after any
# command. All but the last stop before anything is built, fuzz targets included; the last has the host
# refuse it after a build that has nothing to do. The host's refusals are tried in tests/printproc.
set -euo pipefail
cd "$(dirname "$0")/../.."
commands="bench, build, capabilities, format, fuzz, options, prefs, print, test, ticket"
targets=$(sed -n 's/^FUZZ_TARGET("\([a-z-]*\)".*/\1/p' tests/fuzz/fuzz_test.cpp | paste -sd ',' | sed 's/,/, /g')
wrong=(
    "--arch x87 print|run: --arch takes x86 or x64, not 'x87'"
    "print --arch|run: --arch takes x86 or x64"
    "nosuch|run: there is no command 'nosuch'; the commands are $commands"
    "--set 4124=2 print|run: there is no command '--set'; the commands are $commands"
    "build --bogus|run: build does not take '--bogus': it takes only --arch x86|x64"
    "format --bogus|run: format does not take '--bogus': it takes nothing"
    "test one two|run: test takes one FILTER, not 'one' and 'two'"
    "test --bogus|run: test does not take '--bogus': it takes one FILTER and --arch x86|x64"
    "bench --bogus|run: bench does not take '--bogus': it takes one NAME and --arch x86|x64"
    "--arch x86 fuzz|run: fuzz takes only --arch x64: the checked build is x64 only"
    "fuzz 0 forms|run: fuzz takes a number of seconds from 1, not '0'"
    "fuzz --bogus|run: fuzz does not take '--bogus': it takes SECONDS, TARGET... or one FILE"
    "fuzz /nonexistent|run: there is no file '/nonexistent' to feed again"
    "fuzz abc|run: there is no fuzz target 'abc'; the fuzz targets are $targets"
    "fuzz 5 devmode abc|run: there is no fuzz target 'abc'; the fuzz targets are $targets"
    "fuzz README.md|run: README.md is no saved input: its name starts with none of the fuzz targets, $targets"
    "prefs --lang|run: --lang needs a value"
    "prefs --shots --lang he_IL|run: --shots needs a value"
    "prefs|run: prefs needs a display to open the preferences on; give --shots DIR to save pictures of them instead"
    "print --copies 1000|run: --copies takes a number from 1 to 999, not '1000'"
)
status=0
for case in "${wrong[@]}"; do
    read -ra arguments <<<"${case%%|*}"
    if errors=$(DISPLAY= ./run "${arguments[@]}" 2>&1 >/dev/null); then
        echo "./run ${case%%|*} succeeded" && status=1
    elif [[ $errors != "${case#*|}" ]]; then
        printf './run %s said\n  %s\nnot\n  %s\n' "${case%%|*}" "$errors" "${case#*|}" && status=1
    fi
done
for arguments in "print -h" "fuzz --help" "--arch x86 test -h" "-h"; do
    read -ra words <<<"$arguments"
    help=$(./run "${words[@]}" 2>&1) && [[ $help == "usage: ./run COMMAND"* ]] ||
        { echo "./run $arguments shows no help" && status=1; }
done
exit "$status"
