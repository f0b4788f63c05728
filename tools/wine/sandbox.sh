# Sourced by ./run and tools/wine/launch. A sandbox is a Wine prefix with a virtual display, under
# build/wine/, that one program at a time has to itself: tests can install printers, change the
# registry and take the keyboard focus while others run beside them.

wine_dir=$root/build/wine
emulated_wine=$wine_dir/emulated/lib/wine
wineserver=/usr/lib/wine/wineserver

export WINEDEBUG=${WINEDEBUG:--all}
# Without the debugger a crash ends the program instead of opening a dialog.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe=d"

# wine_for PROGRAM: sets `wine` to the command that starts it.
wine_for() {
    if [[ ! -d $emulated_wine ]]; then
        wine=(wine)
    elif [[ $1 == */x86/bin/* ]]; then
        # The tests that repeat a job many times take fewer rounds there.
        wine=(env ORVO_EMULATED=1 "$emulated_wine/wine-preloader" "$emulated_wine/wine")
    else
        wine=("$emulated_wine/wine64")
    fi
}

# Some virtual machines cannot run 32-bit programs. There 32-bit Wine runs under QEMU: Wine starts
# every such process through the "wine-preloader" that it finds relative to its own ntdll.so, so a
# mirror of the installation with a script in that place is all it takes.
install_emulated_wine() {
    say "this machine cannot run 32-bit programs: x86 will be emulated"
    local mirror=$wine_dir/emulated.new cpu ntdll
    rm -rf "$mirror"
    mkdir -p "$mirror"/{share,lib/{x86_64,i386}-linux-gnu}
    ln -s /usr/share/wine "$mirror/share/"
    cp -rL /usr/lib/wine "$mirror/lib/"
    for cpu in x86_64 i386; do
        ntdll=lib/$cpu-linux-gnu/wine/$cpu-unix/ntdll.so
        cp -rs "/usr/lib/$cpu-linux-gnu/wine" "$mirror/lib/$cpu-linux-gnu/"
        cp --remove-destination "/usr/$ntdll" "$mirror/$ntdll"
    done
    fetch_emulator "$mirror/lib/wine"
    install "$root/tools/wine/emulate" "$mirror/lib/wine/wine-preloader"
    mv "$mirror" "$wine_dir/emulated"
}

# Makes the prefix that every sandbox is copied from.
install_wine() {
    mkdir -p "$wine_dir"
    [[ -d $emulated_wine ]] || /usr/lib/wine/wine --version >/dev/null 2>&1 || install_emulated_wine
    [[ -d $wine_dir/template ]] && return
    say "making a Wine prefix"
    local -x WINEPREFIX=$wine_dir/template.new DISPLAY=
    rm -rf "$WINEPREFIX" "$wine_dir"/sandbox*
    wine_for wineboot
    "${wine[@]}" wineboot --init >"$wine_dir/template.log" 2>&1 || fail "Wine does not start: see $wine_dir/template.log"
    "$wineserver" --wait
    echo disable >"$WINEPREFIX/.update-timestamp"
    # The glyphs of the title bars' buttons.
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    # Wine links the documents folders to the user's own.
    find "$WINEPREFIX/drive_c/users" -type l -delete -exec mkdir {} \;
    mv "$WINEPREFIX" "$wine_dir/template"
}

# Takes the first sandbox that is free, for as long as this process lives, and sets `sandbox`.
take_sandbox() {
    local number=0
    while true; do
        sandbox=$wine_dir/sandbox$((number++))
        mkdir -p "$sandbox"
        exec 9>"$sandbox/lock"
        flock --nonblock 9 && return
    done
}

# The system's programs are shared by hard links; what a run may rewrite is copied.
copy_prefix() {
    rm -rf "$sandbox/prefix.new"
    cp -al "$wine_dir/template" "$sandbox/prefix.new"
    (cd "$wine_dir/template" && find . -type f \( -name '*.reg' -o -name '*.ini' \) \
        -exec cp --remove-destination --parents -t "$sandbox/prefix.new" {} +)
    rm -f "$sandbox/prefix.new/wineserver"
    mv "$sandbox/prefix.new" "$sandbox/prefix"
}

start_display() {
    local number
    rm -f "$sandbox/ready"
    mkfifo "$sandbox/ready"
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$sandbox/ready" &
    echo $! >"$sandbox/display.pid"
    read -r number <"$sandbox/ready" && echo ":$number" >"$sandbox/display"
}

display_is_running() {
    [[ -f $sandbox/display.pid ]] && grep -qs Xvfb "/proc/$(<"$sandbox/display.pid")/cmdline"
}

# expect_window_manager Y|N, while the prefix is stopped. A virtual display has none; unless it is told
# so, Wine draws no title bars and waits two seconds for every window that closes.
expect_window_manager() {
    printf '\n[Software\\\\Wine\\\\X11 Driver]\n"Managed"="%s"\n' "$1" >>"$WINEPREFIX/user.reg"
}

# start_sandbox [DISPLAY]: on a virtual display unless one is named. Exports WINEPREFIX and DISPLAY.
start_sandbox() {
    export WINEPREFIX=$sandbox/prefix
    [[ -d $WINEPREFIX ]] || copy_prefix
    if [[ -n ${1:-} ]] || ! display_is_running; then
        stop_sandbox
        if [[ -n ${1:-} ]]; then expect_window_manager Y; else expect_window_manager N; fi
        # What keeps running must hold neither the lock nor the caller's output.
        {
            if [[ -n ${1:-} ]]; then echo "$1" >"$sandbox/display"; else start_display; fi
            wine_for cmd
            "$wineserver" --persistent
            DISPLAY=$(<"$sandbox/display") "${wine[@]}" cmd /c exit
        } </dev/null >"$sandbox/start.log" 2>&1 9>&-
    fi
    export DISPLAY=$(<"$sandbox/display")
}

stop_sandbox() {
    local -x WINEPREFIX=$sandbox/prefix
    if [[ -d $WINEPREFIX ]] && "$wineserver" --kill 2>/dev/null; then "$wineserver" --wait; fi
    if display_is_running; then kill "$(<"$sandbox/display.pid")"; fi
    rm -f "$sandbox/display.pid"
}

stop_idle_sandboxes() {
    local sandbox
    for sandbox in "$wine_dir"/sandbox*; do
        [[ ! -d $sandbox ]] || (flock --nonblock 9 && stop_sandbox) 9>"$sandbox/lock" &
    done
    wait
}
