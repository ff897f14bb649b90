#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a packager would, and checks
# what a desktop gets: the desktop entry and the AppStream metainfo pass
# their validators and name the same application, every icon size is there
# at its size, the manual page describes every option of `kelvadi --help`,
# and the installed game and solver find their installed data files when
# started from an unrelated folder.
#   check_install.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/setup.sh"
done

prefix=$(mktemp -d "${TMPDIR:-/tmp}/kelvadi-install.XXXXXX")
elsewhere=$(mktemp -d "${TMPDIR:-/tmp}/kelvadi-elsewhere.XXXXXX")
trap 'rm -rf "$prefix" "$elsewhere"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
echo "== installed into $prefix"
(cd "$prefix" && find . -type f -o -type l | sort)

desktop_files=("$prefix"/share/applications/*.desktop)
((${#desktop_files[@]} == 1)) || fail "expected one desktop entry, found ${desktop_files[*]}"
desktop=${desktop_files[0]}
id=$(basename "$desktop" .desktop)
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[[ -f $metainfo ]] || fail "no metainfo named after the desktop entry: $metainfo"

echo "== desktop-file-validate $(basename "$desktop")"
desktop-file-validate "$desktop"
echo "(no complaints)"
echo "== appstreamcli validate --no-net $(basename "$metainfo")"
appstreamcli validate --no-net "$metainfo"

grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's <id> is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -qx "Exec=kelvadi" "$desktop" || fail "the desktop entry does not start kelvadi"
license=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$metainfo")
[[ $license == MIT ]] && grep -q "^MIT License" "$prefix/share/doc/Kelvadi/LICENSE" ||
  fail "the metainfo's licence ($license) and the LICENSE file disagree"

for size in 16 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ -f $png ]] || fail "missing icon $png"
  # The PNG header: width and height, big-endian, after the IHDR tag.
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [[ $width == "$size" && $height == "$size" ]] ||
    fail "$png is ${width}x${height}, not ${size}x${size}"
done

man=$prefix/share/man/man6/kelvadi.6
[[ -f $man ]] || fail "no manual page $man"
game=$prefix/bin/kelvadi
for option in $("$game" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -qF -- "${option//-/\\-}" "$man" ||
    fail "kelvadi --help lists $option but the manual page does not: describe it in dist/kelvadi.6.in"
done

echo "== the installed game, started from $elsewhere"
cd "$elsewhere"
env -u KELVADI_ASSETS "$game" --headless --frames 2 || fail "the installed game did not run"
env -u KELVADI_ASSETS "$prefix/bin/kelvadi-solve" --jobs 1 --check \
  "$prefix/share/kelvadi/Levels/Level_1.json" || fail "the installed solver did not run"

# Without its data the installed game refuses and says where it looked.
mv "$prefix/share/kelvadi" "$prefix/share/kelvadi.moved"
set +e
refusal=$(env -u KELVADI_ASSETS "$game" --headless --frames 2 2>&1)
status=$?
set -e
[[ $status == 1 ]] || fail "without its data the game exited with $status, not 1: $refusal"
[[ $refusal == *"$prefix/share/kelvadi (the program's own prefix)"* ]] ||
  fail "the refusal does not name $prefix/share/kelvadi: $refusal"
echo "== without share/kelvadi: $refusal"
echo "PASS"
