#!/usr/bin/env bash
# Packs the portable Linux build, BUILD/NAME.tar.gz: the game (linked to look in its own lib/), its
# data, the SDL2 and OpenAL Soft shared libraries it was linked with, a launcher, the icon, the
# game's licence and the bundled libraries' licences. Prints the tarball's path and size, and the
# newest C library and C++ library symbol versions anything in it needs.
#   linux_dist.sh <portable game binary> <build folder> <name> <source folder>
set -euo pipefail
game=$1
build=$2
name=$3
source_dir=$4

# The bundled libraries by their sonames, and the Debian packages they come from.
BUNDLED=(libSDL2-2.0.so.0 libopenal.so.1)

stage="$build/linux-dist/$name"
rm -rf "$build/linux-dist"
mkdir -p "$stage/bin" "$stage/lib" "$stage/licenses"

install -m 755 "$game" "$stage/bin/driftfang"
strip --strip-unneeded "$stage/bin/driftfang"
install -m 755 "$source_dir/packaging/driftfang-portable.sh" "$stage/driftfang"
cp -r "$build/gfx" "$build/sfx" "$stage/"
install -m 644 "$build/icons/256x256/apps/driftfang.png" "$stage/driftfang.png"
install -m 644 "$source_dir/LICENSE" "$stage/LICENSE"

# Where the loader finds each bundled library for the game, as linked on this system.
linked_path() {  # soname
    ldd "$game" | awk -v l="$1" '$1 == l && $3 ~ "^/" { print $3 }'
}
package_of() {  # path
    local p
    for p in "$1" "$(realpath "$1")" "$(realpath "$1" | sed 's|^/usr/|/|')"; do
        dpkg-query -S "$p" 2>/dev/null | head -n 1 | cut -d: -f1 && return 0
    done
    return 1
}
notes=""
for soname in "${BUNDLED[@]}"; do
    path=$(linked_path "$soname")
    [ -n "$path" ] || { echo "linux_dist.sh: the game does not link $soname" >&2; exit 1; }
    install -m 644 "$(realpath "$path")" "$stage/lib/$soname"
    package=$(package_of "$path") || { echo "linux_dist.sh: no Debian package ships $path" >&2; exit 1; }
    source=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$package")
    cp "/usr/share/doc/$package/copyright" "$stage/licenses/${soname%%.so*}.copyright"
    notes+="  lib/$soname: Debian's $package $(dpkg-query -W -f='${Version}' "$package"), built from the"
    notes+=" source package ${source% *} ${source#* }"$'\n'
done
cp /usr/share/common-licenses/LGPL-2 "$stage/licenses/LGPL-2"

cat >"$stage/THIRD-PARTY.txt" <<EOF
Driftfang itself is under the zlib licence (LICENSE). This folder also carries:

SDL2 (lib/libSDL2-2.0.so.0), the window, the keyboard and the drawing: under the zlib licence.
  Its full copyright file: licenses/libSDL2-2.0.copyright.

OpenAL Soft (lib/libopenal.so.1), the sound: under the GNU Library General Public License,
  version 2 or (at your option) any later version (licenses/LGPL-2; its full copyright file:
  licenses/libopenal.copyright). It is shipped unchanged as a separate shared library, which the
  game loads at start-up: you may replace lib/libopenal.so.1 with another build of OpenAL Soft,
  or delete it to use your system's. Its source is Debian's source package named below, from any
  Debian mirror (\`apt-get source openal-soft=VERSION\`) or from snapshot.debian.org.

stb_image (public domain, or the MIT licence, at your choice) is compiled into the game to read
  its PNG pictures.

Where each bundled library comes from:
$notes
EOF

tarball="$build/$name.tar.gz"
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime=@0 -C "$build/linux-dist" -czf "$tarball" "$name"

# The newest symbol version of a family that any program or library in the folder needs.
newest_version() {  # family-prefix
    find "$stage" -type f \( -name driftfang -o -name '*.so*' \) -exec objdump -T {} + 2>/dev/null |
        grep -o "$1[0-9.]*" | sed "s/^$1//" | sort -V | tail -n 1
}
echo "$tarball: $(stat -c %s "$tarball") bytes; needs glibc $(newest_version GLIBC_) or newer and" \
    "libstdc++ with GLIBCXX_$(newest_version GLIBCXX_)"
