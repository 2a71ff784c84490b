#!/usr/bin/env bash
# Builds Debian's own FreeType source with Emscripten into a static library,
# once: the browser then draws glyphs with the same rasteriser as the desktop.
#   build_freetype.sh OUTPUT_FOLDER
# Leaves OUTPUT_FOLDER/install/{include,lib/libfreetype.a}. Only zlib, PNG,
# bzip2, Brotli and HarfBuzz are left out: the program reads plain TrueType.
set -euo pipefail
out=$(realpath -m "$1")
stamp=$out/install/.built
[ -f "$stamp" ] && exit 0
mkdir -p "$out/src"
cd "$out/src"
if ! ls freetype_*.dsc >/dev/null 2>&1; then
  # The version the desktop links, when the archive still has it.
  version=$(dpkg-query -W -f='${source:Version}' libfreetype6 2>/dev/null || true)
  { [ -n "$version" ] && apt-get source --download-only "freetype=$version" >/dev/null 2>&1; } ||
  apt-get source --download-only freetype >/dev/null 2>&1 || {
    echo "web: cannot fetch Debian's freetype source (is there a deb-src entry?)" >&2
    exit 1
  }
fi
dsc=$(ls freetype_*.dsc | head -n 1)
rm -rf tree
# dpkg-source applies Debian's patches, as for the desktop library.
dpkg-source --no-check -x "$dsc" tree >/dev/null
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S tree -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out/install" \
  -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
cmake --install build >/dev/null
touch "$stamp"
