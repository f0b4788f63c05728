# Sourced by ./run: brings a fresh Debian 12 to where it can build and run the driver.

jobs=${JOBS:-$(nproc)}
sqlite_dir=${SQLITE_DIR:-$root/build/sqlite}

packages=(
    g++-mingw-w64-x86-64-win32 g++-mingw-w64-i686-win32 libz-mingw-w64-dev doctest-dev
    cmake ninja-build ccache clang-format python3 sqlite3 gcab
    dpkg-dev gcc libc6-dev make tcl
    wine wine64 wine32:i386 xvfb xauth fonts-liberation fonts-wine
)

say() { echo "== $*" >&2; }

fail() {
    echo "run: $*" >&2
    exit 1
}

# joined WORD...: "one, two, three".
joined() {
    local text
    printf -v text '%s, ' "$@"
    echo "${text%, }"
}

# is_one_of WORD WHAT ACCEPTED...: fails, naming the accepted words, unless the word is one of them.
is_one_of() {
    local word=$1 what=$2 accepted
    shift 2
    for accepted; do [[ $word != "$accepted" ]] || return 0; done
    fail "there is no $what '$word'; the ${what}s are $(joined "$@")"
}

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# quietly COMMAND...: shows the output only when the command fails.
quietly() {
    local output
    output=$("$@" 2>&1) || fail "$* failed:"$'\n'"$output"
}

# require_packages PACKAGE...
require_packages() {
    local package missing=()
    for package; do
        dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    say "installing ${missing[*]}"
    as_root dpkg --add-architecture i386
    as_root apt-get -qq update >&2 || say "not every package list could be updated"
    quietly as_root env DEBIAN_FRONTEND=noninteractive apt-get -y --no-install-recommends install "${missing[@]}"
}

install_packages() { require_packages "${packages[@]}"; }

# start_private_apt FOLDER: makes the folder, whose sources/ the caller fills. `private_apt` is then an
# apt-get that keeps its state there, so that the machine's configuration stays as it is.
start_private_apt() {
    rm -rf "$1"
    mkdir -p "$1"/{sources,lists/partial,cache}
    private_apt=(apt-get -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$1/sources"
        -o "Dir::State::Lists=$1/lists" -o "Dir::Cache=$1/cache")
}

# SQLite has no mingw package, so it is built from Debian's source.
install_sqlite() {
    [[ -f $sqlite_dir/sqlite3.c && -f $sqlite_dir/sqlite3.h ]] && return
    [[ -z ${SQLITE_DIR:-} ]] || fail "$SQLITE_DIR does not hold sqlite3.c and sqlite3.h"
    say "fetching the source of SQLite"
    local work=$sqlite_dir/work file
    start_private_apt "$work"
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.{list,sources}; do
        [[ ! -f $file ]] || sed -nE 's/^Types:.*/Types: deb-src/; /^deb-src /d; s/^deb /deb-src /; p' "$file" \
            >"$work/sources/${file##*/}"
    done
    (
        cd "$work"
        # Sources that are not Debian's may have no source packages.
        "${private_apt[@]}" update >/dev/null 2>&1 || true
        quietly "${private_apt[@]}" source sqlite3
        cd sqlite3-*/
        quietly ./configure --disable-tcl
        quietly make sqlite3.c
        cp sqlite3.h sqlite3.c "$sqlite_dir"
    )
    rm -rf "$work"
}

# fetch_emulator FOLDER: puts qemu-i386 there. That of Debian 12 mixes up the threads of a Wine process;
# Debian 13's is one static file.
fetch_emulator() {
    local work=$1/work archive
    archive=$(apt-get indextargets --format '$(REPO_URI)' 'Origin: Debian' 'Codename: bookworm' | sed -n 1p)
    [[ -n $archive ]] || fail "apt knows no Debian archive: run apt-get update"
    start_private_apt "$work"
    echo "deb [arch=amd64] $archive trixie main" >"$work/sources/next.list"
    (
        cd "$work"
        quietly "${private_apt[@]}" update
        quietly "${private_apt[@]}" download qemu-user/trixie
        dpkg-deb --fsys-tarfile qemu-user_*.deb | tar -x -C "$1" --strip-components 3 ./usr/bin/qemu-i386
    )
    rm -rf "$work"
}
