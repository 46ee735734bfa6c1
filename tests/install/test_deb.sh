#!/usr/bin/env bash
# Builds the Debian package from an already built tree into a scratch
# directory, then checks that it installs like a desktop program: the files
# sit where the desktop looks for them, the desktop entry and the metainfo are
# valid (desktop-file-validate, appstreamcli --pedantic) and point at files the
# package ships, the control fields name the fonts and the Qt runtime, the
# copyright, changelog and manual page are there as Debian wants them, lintian
# finds no error or warning, and the packaged binary starts.
# Usage: test_deb.sh <build dir> <project version>
set -uo pipefail

BUILD_DIR="$1"
VERSION="$2"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian timeout; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool not found (run scripts/setup.sh)" >&2; exit 1; }
done

SCRATCH="$(mktemp -d "${TMPDIR:-/tmp}/kestravo-deb.XXXXXX")"
trap 'rm -rf "$SCRATCH"' EXIT

if ! cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$SCRATCH/out" >"$SCRATCH/cpack.log" 2>&1; then
  cat "$SCRATCH/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi
debs=("$SCRATCH"/out/kestravo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one kestravo_*.deb, got: ${debs[*]}" >&2; exit 1; }
DEB="${debs[0]}"
echo "package: $(basename "$DEB")"

# --- control fields -------------------------------------------------------
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = kestravo ] && pass "Package: kestravo" || fail "Package is '$(field Package)'"
# The upstream version with its Debian revision.
[ "$(field Version)" = "$VERSION-1" ] && pass "Version: $VERSION-1" || fail "Version is '$(field Version)', project says $VERSION"
[ "$(field Section)" = education ] && pass "Section: education" || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] && pass "Maintainer: $(field Maintainer)" || fail "no Maintainer"
grep -q 'Relativité restreinte' <<<"$(field Description)" && pass "Description has the French line" \
  || fail "Description lacks the French line"

depends="$(field Depends)"
echo "Depends: $depends"
for dep in fonts-liberation fonts-urw-base35 libqt6widgets6 libqt6gui6 libqt6core6; do
  # a whole package name in the comma-separated list, with or without a version
  grep -Eq "(^|, )$dep( \(|,|$)" <<<"$depends" && pass "Depends names $dep" || fail "Depends lacks $dep"
done

# --- file list --------------------------------------------------------------
listing="$(dpkg-deb -c "$DEB" | awk '{print $NF}' | sed 's|^\./|/|')"
APP_ID=org.example.kestravo
expected=(/usr/bin/kestravo
          /usr/share/applications/$APP_ID.desktop
          /usr/share/icons/hicolor/scalable/apps/kestravo.svg
          /usr/share/metainfo/$APP_ID.metainfo.xml
          /usr/share/doc/kestravo/copyright
          /usr/share/doc/kestravo/changelog.Debian.gz
          /usr/share/man/man1/kestravo.1.gz
          /usr/share/mime/packages/kestravo.xml
          /usr/share/kestravo/scenarios/train-einstein.kestravo
          /usr/share/doc/kestravo/manual/fr/index.md
          /usr/share/doc/kestravo/manual/en/index.md)
SIZES=(16 24 32 48 64 128 256)
for size in "${SIZES[@]}"; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/kestravo.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$listing" && pass "ships $path" || fail "does not ship $path"
done
grep -q '^/usr/local/' <<<"$listing" && fail "ships files under /usr/local"

# --- extracted contents -------------------------------------------------------
ROOT="$SCRATCH/root"
dpkg-deb -x "$DEB" "$ROOT"

# Each hicolor PNG has the size of the folder it sits in (width and height are
# the big-endian words at bytes 16 and 20 of the PNG header).
for size in "${SIZES[@]}"; do
  png="$ROOT/usr/share/icons/hicolor/${size}x${size}/apps/kestravo.png"
  [ -f "$png" ] || continue
  dims="$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')"
  [ "$dims" = "${size}x${size}" ] && pass "${size}x${size}/apps/kestravo.png is ${dims}" \
    || fail "${size}x${size}/apps/kestravo.png is ${dims}"
done

DESKTOP="$ROOT/usr/share/applications/$APP_ID.desktop"
if out="$(desktop-file-validate "$DESKTOP" 2>&1)" && ! grep -qE '(error|warning):' <<<"$out"; then
  pass "desktop-file-validate"
else
  fail "desktop-file-validate: $out"
fi
[ -n "$out" ] && echo "      $out"
key() { sed -n "s/^$1=//p" "$DESKTOP" | head -n1; }
exec_cmd="$(key Exec)"; exec_cmd="${exec_cmd%% *}"
[ -x "$ROOT/usr/bin/$exec_cmd" ] && pass "Exec=$exec_cmd is the packaged binary" || fail "Exec=$exec_cmd is not in /usr/bin"
icon_name="$(key Icon)"
[ -f "$ROOT/usr/share/icons/hicolor/48x48/apps/$icon_name.png" ] && [ -f "$ROOT/usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ] \
  && pass "Icon=$icon_name is a packaged hicolor icon" || fail "Icon=$icon_name is not a packaged hicolor icon"
[ "$(key Name)" = KESTRAVO ] && pass "Name=KESTRAVO" || fail "Name is '$(key Name)'"
# English first, French as the translation.
[ "$(key Comment)" = "Special relativity in animations: a train, clocks and light signals" ] \
  && pass "Comment in English" || fail "Comment is '$(key Comment)'"
grep -q '^Comment\[fr\]=Relativité restreinte' "$DESKTOP" && pass "Comment[fr] in French" || fail "no French Comment[fr]"
grep -q '^Categories=.*Education;' "$DESKTOP" && pass "Categories include Education" || fail "Categories lack Education"
# A double-click on a scenario file opens it: the entry takes the file and
# names the type the packaged MIME definition gives *.kestravo.
MIME_TYPE="$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$ROOT/usr/share/mime/packages/kestravo.xml")"
grep -q '<glob pattern="\*.kestravo"/>' "$ROOT/usr/share/mime/packages/kestravo.xml" && [ -n "$MIME_TYPE" ] \
  && pass "MIME type $MIME_TYPE for *.kestravo" || fail "no MIME type for *.kestravo"
grep -qx "MimeType=$MIME_TYPE;" "$DESKTOP" && pass "desktop entry opens $MIME_TYPE" || fail "desktop entry lacks MimeType=$MIME_TYPE;"
grep -q '^Exec=kestravo %f$' "$DESKTOP" && pass "Exec takes the file" || fail "Exec does not take a file"

METAINFO="$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml"
if out="$(appstreamcli validate --pedantic --no-net "$METAINFO" 2>&1)" && ! grep -qE '^[EWIP]: ' <<<"$out"; then
  pass "appstreamcli validate --pedantic"
else
  fail "appstreamcli validate --pedantic: $out"
fi
grep -q "<release version=\"$VERSION\"" "$METAINFO" && pass "metainfo release $VERSION" || fail "metainfo lacks release $VERSION"
grep -q "<id>$APP_ID</id>" "$METAINFO" && pass "metainfo id $APP_ID" || fail "metainfo id is not $APP_ID"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$METAINFO" \
  && pass "metainfo launches the packaged desktop entry" || fail "metainfo launchable is not $APP_ID.desktop"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$METAINFO" && pass "metainfo project licence" \
  || fail "metainfo lacks the project licence"

# The screenshot the metainfo announces is the one in the source tree, at the
# size it states.
SOURCE_DIR="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$BUILD_DIR/CMakeCache.txt")"
SHOT="$SOURCE_DIR/resources/screenshots/kestravo-lesson.png"
if [ -f "$SHOT" ]; then
  shot_dims="$(od -An -tu1 -j16 -N8 "$SHOT" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')"
  meta_dims="$(sed -n 's/.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)".*kestravo-lesson.png.*/\1x\2/p' "$METAINFO")"
  [ "$shot_dims" = "$meta_dims" ] && pass "screenshot kestravo-lesson.png is $shot_dims as the metainfo says" \
    || fail "screenshot is $shot_dims, metainfo says '$meta_dims'"
else
  fail "no screenshot at $SHOT"
fi

# --- copyright, changelog, manual page ---------------------------------------
DOC="$ROOT/usr/share/doc/kestravo"
head -n1 "$DOC/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  && pass "copyright is machine-readable" || fail "copyright lacks the Format line"
grep -q '^License: GPL-3+' "$DOC/copyright" && pass "copyright names GPL-3+" || fail "copyright names no GPL-3+ licence"
changelog_version="$(gzip -dc "$DOC/changelog.Debian.gz" | head -n1 | sed -n 's/^kestravo (\([^)]*\)).*/\1/p')"
[ "$changelog_version" = "$(field Version)" ] && pass "changelog's last entry is $changelog_version" \
  || fail "changelog's last entry is '$changelog_version', package is $(field Version)"
MAN="$ROOT/usr/share/man/man1/kestravo.1.gz"
if command -v man >/dev/null; then
  man_warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$MAN" 2>&1 >/dev/null)"
  [ -z "$man_warnings" ] && pass "man page renders without warnings" || fail "man page: $man_warnings"
  man_text="$(LC_ALL=C MANWIDTH=80 man -l "$MAN" 2>/dev/null)"
  for option in --help --version --lang --lesson --fullscreen; do
    grep -qF -- "$option" <<<"$man_text" && pass "man page documents $option" || fail "man page lacks $option"
  done
else
  fail "man not found: the manual page cannot be checked"
fi

# --- lintian ------------------------------------------------------------------
if out="$(lintian --fail-on error,warning "$DEB" 2>&1)" && ! grep -qE '^[EW]: ' <<<"$out"; then
  pass "lintian: no error or warning"
else
  fail "lintian: $out"
fi

# --- the packaged binary answers and starts ------------------------------------
export XDG_CONFIG_HOME="$SCRATCH/config" # never the user's own settings
version_out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$ROOT/usr/bin/kestravo" --version 2>&1)"
[ "$(head -n1 <<<"$version_out")" = "KESTRAVO $VERSION" ] && pass "kestravo --version without a display" \
  || fail "kestravo --version printed: $version_out"
QT_QPA_PLATFORM=offscreen timeout 3 "$ROOT/usr/bin/kestravo" >"$SCRATCH/run.log" 2>&1
rc=$?
if [ $rc -eq 124 ]; then
  pass "packaged kestravo still running after 3 s"
else
  cat "$SCRATCH/run.log" >&2
  fail "packaged kestravo exited with $rc within 3 s"
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
