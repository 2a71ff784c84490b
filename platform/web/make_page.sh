#!/usr/bin/env bash
# Lays out the page: the compiled program, the shell, the manifest with icons
# from the program's own art, and a service worker that keeps every file.
#   make_page.sh EMSCRIPTEN_BUILD_FOLDER SITE_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
obj=$1
site=$2
rm -rf "$site"
mkdir -p "$site"
cp "$obj/starwise.js" "$obj/starwise.wasm" "$obj/starwise.data" "$site/"
cp "$here/shell/index.html" "$here/shell/manifest.webmanifest" "$site/"
icon="$root/assets/icon/starwise.svg"
# The desktop icon when there is one, else the main menu picture itself.
[ -f "$icon" ] || icon="$root/assets/res/162_064_main_menu.svg"
for size in 192 512; do
  rsvg-convert --width=$size --height=$size --output="$site/icon-$size.png" "$icon"
done
files=$(cd "$site" && ls | sort)
list="'./'"
for f in $files; do list="$list, '$f'"; done
version=$(cd "$site" && cat $files | sha256sum | cut -c1-16)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$here/shell/sw.js.in" > "$site/sw.js"
