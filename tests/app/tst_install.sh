#!/usr/bin/env bash
# An install puts every file under the prefix given at install time, whatever prefix the build
# was configured with, and needs nothing that `make run` (the game target) does not build. The
# installed desktop entry names the launcher and icon where they were put, and the installed
# program finds its web page module from its own place.
# Usage: tst_install.sh BUILD_DIR [MODULE_CHECK]
set -euo pipefail
build=$(cd "$1" && pwd)
check=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")

fail=0
failed() {
    echo "FAIL $*" >&2
    fail=1
}

# installs NAME ROOT PREFIX: installs with --prefix PREFIX, staged under ROOT as DESTDIR when
# ROOT is not empty, and checks what was installed.
installs() {
    local name=$1 root=$2 prefix=$3 log path entry key value icons beside
    log=$work/$name.log
    if ! env ${root:+DESTDIR=$root} cmake --install "$build" --prefix "$prefix" >"$log" 2>&1; then
        failed "$name: the install failed: $(tail -1 "$log")"
        return
    fi
    while read -r path; do
        case $path in
        "$root$prefix"/*) ;;
        *) failed "$name: $path lies outside $prefix" ;;
        esac
    done < <(sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$log")
    if [ "$prefix" != "$configured" ] &&
        grep -rlF -- "$configured/" "$root$prefix" >"$work/named" 2>/dev/null; then
        failed "$name: these name the configured prefix $configured: $(cat "$work/named")"
    fi

    entry=$root$prefix/share/applications/vorlina.desktop
    if [ ! -f "$entry" ]; then
        failed "$name: no desktop entry"
        return
    fi
    desktop-file-validate "$entry" >"$work/validate" 2>&1 ||
        failed "$name: the desktop entry does not validate: $(cat "$work/validate")"
    for key in Exec TryExec; do
        value=$(sed -n "s/^$key=//p" "$entry")
        # Exec is a command line: its program is the first word, or the first quoted string.
        [ "$key" = Exec ] && value=$(sed -E 's/^"([^"]*)".*/\1/; t; s/ .*//' <<<"$value" |
            sed 's/%%/%/g')
        case $value in
        "$prefix"/*) [ -x "$root$value" ] || failed "$name: $key names $value, not installed" ;;
        *) failed "$name: $key names $value, not under $prefix" ;;
        esac
    done
    value=$(sed -n 's/^Icon=//p' "$entry")
    icons=$(find "$root$prefix/share/icons" -name "$value.png" -o -name "$value.svg" || true)
    [ -n "$icons" ] || failed "$name: the icon $value is not installed"

    if [ -n "$check" ]; then
        beside=$(dirname "$(find "$root$prefix" -type f -name vorlina)")/$(basename "$check")
        cp "$check" "$beside"
        QT_QPA_PLATFORM=offscreen "$beside" "$root$prefix" >"$work/check" 2>&1 ||
            failed "$name: the installed program cannot load its web page module:" \
                "$(tail -1 "$work/check")"
    fi
}

installs prefix "" "$work/prefix"
installs destdir "$work/stage" /opt/vorlina
installs spaced "" "$work/games 100% mine"

# Every file the install takes from the build that the build makes, the game target makes.
# Asked of the build graph, which Ninja can tell.
if [ -f "$build/build.ninja" ]; then
    ninja=$(sed -n 's/^CMAKE_MAKE_PROGRAM:FILEPATH=//p' "$build/CMakeCache.txt")
    made=$("$ninja" -C "$build" -t targets all | sed 's/: [^:]*$//')
    game=$("$ninja" -C "$build" -t graph game | sed -n 's/.*label="\([^"]*\)".*/\1/p')
    while read -r path; do
        path=${path#"$build"/}
        if grep -qxF -- "$path" <<<"$made" && ! grep -qxF -- "$path" <<<"$game"; then
            failed "the game target does not make $path, which the install needs"
        fi
    done < <(find "$build" -name cmake_install.cmake -exec grep -h 'file(INSTALL' {} + |
        grep -oE "\"$build/[^\"]*\"" | tr -d '"')
fi
exit $fail
