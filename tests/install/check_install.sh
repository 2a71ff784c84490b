#!/usr/bin/env bash
# Installs the build into a temporary prefix; the installed program must find its
# pictures there and draw the same screens as the build tree's; the desktop entry
# and the metainfo must pass their validators.
#   check_install.sh BUILD_DIR BUILD_BINARY
set -euo pipefail
build=$1 binary=$2
. "$(dirname "$0")/common.sh"
need_tools desktop-file-validate appstreamcli cmp
work=$(mktemp -d /tmp/starwise-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix with space"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

app=org.starwise.Starwise
for f in bin/starwise share/starwise/res/172.bmp share/starwise/keyboard_v.bmp share/starwise/icon.png \
         share/applications/$app.desktop share/metainfo/$app.metainfo.xml share/man/man1/starwise.1 \
         share/icons/hicolor/scalable/apps/$app.svg; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
  [ -s "$png" ] || fail "no ${size}px icon"
  # Width and height from the PNG header.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}px icon is ${w}x${h}"
done

# Both copies walk the same way; each shot must be the same, and the installed
# copy must not complain about its pictures.
script="$work/script.txt"
cat >"$script" <<SCRIPT
shot $work/SIDE-language.png
tap 120 170
shot $work/SIDE-menu.png
resize 240x320
shot $work/SIDE-small.png
SCRIPT
for side in build installed; do
  exe=$binary
  [ "$side" = installed ] && exe="$prefix/bin/starwise"
  sed "s/SIDE/$side/" "$script" >"$work/$side.txt"
  mkdir -p "$work/config-$side"
  XDG_CONFIG_HOME="$work/config-$side" "$exe" --headless 480x640 --script "$work/$side.txt" 2>"$work/$side.err" ||
    fail "the $side copy ended with $?: $(cat "$work/$side.err")"
  [ ! -s "$work/$side.err" ] || fail "the $side copy said: $(cat "$work/$side.err")"
done
for shot in language menu small; do
  cmp -s "$work/build-$shot.png" "$work/installed-$shot.png" || fail "the installed copy draws $shot differently"
done

desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app.metainfo.xml" || fail "appstreamcli validate"
if command -v man >/dev/null; then
  MANWIDTH=80 man -l "$prefix/share/man/man1/starwise.1" 2>"$work/man.err" | grep -q -- '--fullscreen' ||
    fail "the manual page does not read: $(cat "$work/man.err")"
  [ ! -s "$work/man.err" ] || fail "man warns: $(cat "$work/man.err")"
fi
echo "installed into a temporary prefix; shots equal; validators clean"
