#!/usr/bin/env bash
# Installs a build folder's game into a temporary prefix, moves the build
# folder out of sight and plays the installed game headless, so an install
# that still leans on the build (or the checkout's path) fails here; then
# checks that the Debian package holds the game and declares what it needs.
#   install-check.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
tmp=$(mktemp -d)
hidden="$build.out-of-sight"
restore() {
  [ -d "$hidden" ] && mv "$hidden" "$build"
  rm -rf "$tmp"
}
trap restore EXIT
fail() { echo "install-check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/usr" > /dev/null
app=local.hockey.Hockey
for file in bin/hockey share/hockey/scenes/build.json share/applications/$app.desktop share/metainfo/$app.metainfo.xml; do
  [ -e "$tmp/usr/$file" ] || fail "the install has no $file"
done
for size in 16 24 32 48 64 128 256 512; do
  [ -e "$tmp/usr/share/icons/hicolor/${size}x${size}/apps/$app.png" ] || fail "the install has no ${size}x${size} icon"
done

mv "$build" "$hidden"
mkdir "$tmp/data"
# Started by name from the PATH, as a menu starts it, in a folder of its own.
(cd "$tmp" && PATH="$tmp/usr/bin:$PATH" hockey --headless --autoplay --seconds 20 --data-dir "$tmp/data" \
  --report "$tmp/report.json") > "$tmp/out.txt" 2>&1 || { cat "$tmp/out.txt" >&2; fail "the installed game failed"; }
grep -q '"name": "TutorialLevel"' "$tmp/report.json" || fail "the installed game loaded no first level: $(cat "$tmp/out.txt")"
mv "$hidden" "$build"

(cd "$build" && cpack -G DEB > "$tmp/cpack.txt" 2>&1) || { cat "$tmp/cpack.txt" >&2; fail "cpack -G DEB failed"; }
deb=$(ls "$build"/hockey_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2 libepoxy fonts-dejavu-core; do
  [[ $depends == *$needed* ]] || fail "$deb does not depend on $needed (Depends: $depends)"
done
dpkg-deb -c "$deb" > "$tmp/contents.txt"
grep -q ' ./usr/bin/hockey$' "$tmp/contents.txt" || fail "$deb has no /usr/bin/hockey"
echo "install-check: the installed game played its first level; $(basename "$deb") depends on: $depends"
