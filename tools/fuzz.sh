# Sourced by ./run: the long passes of tests/fuzz, on the checked build.

fuzz_tree=$root/build/checked
fuzz_program=$fuzz_tree/bin/fuzz_tests.exe

# Copies a target's output, with the source line of each "at MODULE+OFFSET" that is in a file of ours.
trace_places() {
    local line file base
    while IFS= read -r line; do
        if [[ $line =~ ^\ \ at\ (.+)\+(0x[0-9a-f]+)$ ]]; then
            file=$(find "$fuzz_tree/driver" "$fuzz_tree/bin" -iname "${BASH_REMATCH[1]}" -print -quit)
            [[ -n $file ]] || continue
            base=0x$(x86_64-w64-mingw32-objdump -p "$file" | awk '$1 == "ImageBase" { print $2 }')
            x86_64-w64-mingw32-addr2line -ipse "$file" "$(printf %x $((base + BASH_REMATCH[2])))" | sed 's/^/  /'
        else
            echo "$line"
        fi
    done
}

# fuzz_target NAME
fuzz_target() {
    local log=$fuzz_tree/fuzz-$1.log status=0
    "$root/tools/wine/launch" --limit $((FUZZ_SECONDS + 300)) "$fuzz_program" --test-case="$1" >"$log" || status=1
    grep -q 'test cases: *1 | *1 passed' "$log" || status=1
    ((status == 0)) || echo "$1: FAILED"
    tr -d '\r' <"$log" | grep -vE '^(\[doctest\]|=*$)' | trace_places || true
    return "$status"
}

build_fuzz_program() {
    prepare_to_run
    build_targets checked driver_files fuzz_tests
}

# As the sources name them, so that a wrong name is answered before the build.
fuzz_names() {
    sed -n 's/^FUZZ_TARGET("\([a-z-]*\)".*/\1/p' "$root/tests/fuzz/fuzz_test.cpp"
}

# fuzz_targets [SECONDS] [NAME...]: side by side.
fuzz_targets() {
    export FUZZ_SECONDS=300 FUZZ_SEED=${FUZZ_SEED:-$RANDOM}
    if [[ ${1:-} =~ ^[0-9]+$ ]]; then FUZZ_SECONDS=$1 && shift; fi
    ((FUZZ_SECONDS > 0)) || fail "fuzz takes a number of seconds from 1, not '$FUZZ_SECONDS'"
    local name names=("$@") known running=0 status=0
    for name; do
        [[ $name != -* ]] || fail "fuzz does not take '$name': it takes SECONDS, TARGET... or one FILE"
        [[ $name != */* && $name != *.* ]] || fail "there is no file '$name' to feed again"
    done
    mapfile -t known < <(fuzz_names)
    for name; do is_one_of "$name" "fuzz target" "${known[@]}"; done
    build_fuzz_program
    (($#)) || names=("${known[@]}")
    say "fuzzing for $FUZZ_SECONDS seconds each: ${names[*]}"
    for name in "${names[@]}"; do
        if ((running++ >= jobs)); then wait -n || status=1; fi
        fuzz_target "$name" &
    done
    for ((running = running < jobs ? running : jobs; running > 0; --running)); do wait -n || status=1; done
    return "$status"
}

# fuzz_again FILE, whose name starts with that of its target.
fuzz_again() {
    (($# == 1)) || fail "fuzz FILE takes nothing after the file, not '$2'"
    local name=${1##*/}
    name=${name%%.*}
    local known
    mapfile -t known < <(fuzz_names)
    [[ " ${known[*]} " == *" $name "* ]] ||
        fail "$1 is no saved input: its name starts with none of the fuzz targets, $(joined "${known[@]}")"
    build_fuzz_program
    FUZZ_SECONDS=0 FUZZ_INPUT=Z:$(realpath "$1") fuzz_target "$name"
    echo "$name: $1 was fed again without a fault"
}
