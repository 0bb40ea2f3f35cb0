#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR with `cmake --install` (prefix /usr, as the Debian
# package does) and checks the installed tree: exactly the files of installed_files.txt, the
# icons at their sizes, the desktop entry's and the metainfo's facts, and both validators without
# an error or a warning.
#   check_install.sh <build folder> <destdir> <version>
set -euo pipefail
build=$1 destdir=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$destdir"
DESTDIR="$destdir" cmake --install "$build" --prefix /usr >/dev/null
cd "$destdir"
diff -u "$here/installed_files.txt" <(find . -type f -printf '%P\n' | LC_ALL=C sort) ||
    fail "the installed files are not the expected ones"
[ -x usr/bin/velmora ] || fail "bin/velmora is not executable"

for png in usr/share/icons/hicolor/*x*/apps/io.velmora.Velmora.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    # The width and height of a PNG: big-endian words at bytes 16 and 20 of its IHDR chunk.
    read -r w3 w2 w1 w0 h3 h2 h1 h0 < <(od -An -tu1 -j16 -N8 "$png")
    actual="$(((w3 << 24) | (w2 << 16) | (w1 << 8) | w0))x$(((h3 << 24) | (h2 << 16) | (h1 << 8) | h0))"
    [ "$actual" = "$size" ] || fail "$png is $actual"
done

desktop=usr/share/applications/io.velmora.Velmora.desktop
for line in 'Name=Velmora' 'Name[zh_CN]=Velmora 存档编辑器' 'Exec=velmora' \
    'Icon=io.velmora.Velmora' 'Categories=Game;Utility;' \
    'Comment=Edit the save files of a Tang-dynasty emperor game'; do
    grep -qxF "$line" "$desktop" || fail "$desktop lacks $line"
done
metainfo=usr/share/metainfo/io.velmora.Velmora.metainfo.xml
for line in '<id>io.velmora.Velmora</id>' '<metadata_license>CC0-1.0</metadata_license>' \
    '<project_license>MIT</project_license>' '<name>Velmora</name>' \
    '<name xml:lang="zh-CN">Velmora 存档编辑器</name>' \
    '<summary>Edit the save files of a Tang-dynasty emperor game</summary>' \
    "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"/>"; do
    grep -qE "^ *$line\$" "$metainfo" || fail "$metainfo lacks $line"
done
grep -q 'MIT License' usr/share/doc/velmora/copyright || fail "the licence is not the MIT text"

# Hints (two main categories, as the entry means) are shown, not failed on.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
echo "$report"
! grep -qE '(error|warning):' <<<"$report" || fail "desktop-file-validate: $report"
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
echo "$report"
! grep -qE '^[EW]:' <<<"$report" || fail "appstreamcli: $report"
echo "installed tree and validators: OK"
