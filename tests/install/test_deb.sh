#!/usr/bin/env bash
# Builds the Debian package from an already built tree into a scratch
# directory, then checks that it installs like a desktop program: the files
# sit where the desktop looks for them, the desktop entry and the metainfo are
# valid and point at files the package ships, the control fields name the
# fonts and the Qt runtime, and the packaged binary starts.
# Usage: test_deb.sh <build dir> <project version>
set -uo pipefail

BUILD_DIR="$1"
VERSION="$2"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli timeout; do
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
[ "$(field Version)" = "$VERSION" ] && pass "Version: $VERSION" || fail "Version is '$(field Version)', project says $VERSION"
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
expected=(/usr/bin/kestravo
          /usr/share/applications/kestravo.desktop
          /usr/share/icons/hicolor/scalable/apps/kestravo.svg
          /usr/share/metainfo/kestravo.metainfo.xml)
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

DESKTOP="$ROOT/usr/share/applications/kestravo.desktop"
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
grep -q '^Categories=.*Education;' "$DESKTOP" && pass "Categories include Education" || fail "Categories lack Education"

METAINFO="$ROOT/usr/share/metainfo/kestravo.metainfo.xml"
# The component id is the desktop file's name, not a reverse domain name.
if out="$(appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$METAINFO" 2>&1)"; then
  pass "appstreamcli validate"
else
  fail "appstreamcli validate: $out"
fi
grep -q "<release version=\"$VERSION\"" "$METAINFO" && pass "metainfo release $VERSION" || fail "metainfo lacks release $VERSION"

# --- the packaged binary starts and keeps running -------------------------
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
