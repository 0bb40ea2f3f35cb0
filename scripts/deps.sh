# Installs, with apt, the Debian 12 packages Velmora needs and that are missing. Sourced by the other
# scripts: `need_packages pkg...`.
need_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev
                qt6-qpa-plugins qt6-translations-l10n fonts-arphic-uming python3-fonttools
                librsvg2-bin doctest-dev)
# What scripts/build-windows.sh needs: the mingw-w64 cross compiler, wine (64-bit) with its faces
# (Marlett for title bars), doctest, the face the window builds into velmora.exe (with
# python3-fonttools), its icon (rendered from the SVG by librsvg2-bin, packed by icoutils) and a
# virtual display for the window's tests.
WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 doctest-dev
                  fonts-wine fonts-arphic-uming python3-fonttools librsvg2-bin icoutils xvfb xauth)
# What tools/gen_code_tables needs: uconv, opencc_dict with its dictionaries, and Unihan.
TABLE_PACKAGES=(python3 icu-devtools opencc libopencc-data unicode-data)
# What the stress test of writes mounts: NTFS, exFAT and FAT images through their FUSE drivers.
STRESS_PACKAGES=(ntfs-3g exfat-fuse exfatprogs fusefat dosfstools fuse3)
