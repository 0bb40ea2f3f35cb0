#!/usr/bin/env bash
# Builds the Debian package as the README says (`cpack -G DEB` in the build folder; here into a
# temporary folder) and checks it with dpkg-deb: its fields, the computed shared-library
# dependencies and the font package in Depends, and its files (those of installed_files.txt).
#   check_package.sh <build folder> <output folder> <version> <font package>
set -euo pipefail
build=$1 out=$2 version=$3 font=$4
here=$(cd "$(dirname "$0")" && pwd)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || fail "cpack: $(cat "$out/cpack.log")"
debs=("$out"/velmora_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no velmora_${version}_*.deb in $out"
deb=${debs[0]}
dpkg-deb -I "$deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velmora ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Maintainer)" = "Velmora maintainers <maintainers@velmora.invalid>" ] ||
    fail "Maintainer: $(field Maintainer)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Description | head -n 2)" = "Edit the save files of a Tang-dynasty emperor game
 Velmora edits the five save slots of a Tang-dynasty emperor-simulation game:" ] ||
    fail "Description: $(field Description)"
# Depends: the libraries the executable links, as dpkg-shlibdeps found them, and what the window
# needs besides.
depends=$(field Depends | tr ',' '\n' | sed -E 's/^ +//; s/ .*//')
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins \
    qt6-translations-l10n "$font"; do
    grep -qx "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done

diff -u "$here/installed_files.txt" \
    <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort) ||
    fail "the package's files are not the expected ones"
echo "package $(basename "$deb"): OK"
