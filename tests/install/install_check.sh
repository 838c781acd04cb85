#!/usr/bin/env bash
# Checks what a user's desktop gets from Vortema.
#
#   install_check.sh tree    BUILD_DIR VERSION APP_ID
#     `cmake --install` into a temporary DESTDIR holds exactly the expected files; the desktop
#     entry and the AppStream file validate and agree on the application id; the icons have
#     their sizes; the manual pages render cleanly and describe every option that --help lists;
#     the installed programs run from the staged tree.
#
#   install_check.sh package BUILD_DIR VERSION APP_ID
#     CPack builds vortema_VERSION_ARCH.deb, which holds the same files below /usr, with its
#     dependencies computed from the binaries.
set -euo pipefail

mode=$1
build=$(cd "$2" && pwd)
version=$3
id=$4

expected_files() {
  cat <<EOF | sort
usr/bin/vortema
usr/bin/vortema-render
usr/share/applications/$id.desktop
usr/share/doc/vortema/examples/Vatrone.INI
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/vortema-render.1.gz
usr/share/man/man1/vortema.1.gz
usr/share/metainfo/$id.metainfo.xml
EOF
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
  done
}
same_list() {  # name, expected file, actual file
  if ! diff -u "$2" "$3" >"$work/diff"; then
    fail "$1 differs from the expected list:"
    cat "$work/diff" >&2
  fi
}

check_tree() {
  need cmake desktop-file-validate appstreamcli file groff
  local root=$work/root
  DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" ||
    { cat "$work/install.log" >&2; fail "cmake --install"; return; }
  expected_files >"$work/expected"
  (cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$work/installed"
  same_list "the install" "$work/expected" "$work/installed"

  # The desktop entry and the software centre's entry.
  local desktop=$root/usr/share/applications/$id.desktop
  local metainfo=$root/usr/share/metainfo/$id.metainfo.xml
  desktop-file-validate "$desktop" || fail "desktop-file-validate $id.desktop"
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $id.metainfo.xml"
  grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
  grep -qx "Exec=vortema" "$desktop" || fail "the desktop entry does not start vortema"
  grep -qx "Categories=Education;Science;Math;" "$desktop" || fail "the desktop entry's categories"
  grep -q "<id>$id</id>" "$metainfo" || fail "the AppStream id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the AppStream entry does not launch $id.desktop"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "no AppStream release $version"
  grep -q "<screenshot type=\"default\">" "$metainfo" || fail "no AppStream screenshot"

  # The icons: the sizes their folders promise.
  local size
  for size in 48 128 256; do
    file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" |
      grep -q "^PNG image data, $size x $size," || fail "the ${size}x$size icon is not $size pixels"
  done
  file -b "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" | grep -q "SVG" ||
    fail "the scalable icon is not an SVG picture"

  # The installed programs run from the staged tree, without a display.
  local render=$root/usr/bin/vortema-render window=$root/usr/bin/vortema out
  out=$("$render" --version) || fail "vortema-render --version exits $?"
  [ "$out" = "vortema-render $version" ] || fail "vortema-render --version says '$out'"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$window" --version) || fail "vortema --version exits $?"
  [ "$out" = "vortema $version" ] || fail "vortema --version says '$out'"
  "$render" tetraspirale --ini "$root/usr/share/doc/vortema/examples/Vatrone.INI" \
    --canvas 320x240 --png "$work/tetraspirale.png" || fail "the installed example does not draw"
  file -b "$work/tetraspirale.png" | grep -q "^PNG image data, 320 x 240," ||
    fail "vortema-render wrote no picture from the installed example"

  # The manual pages: no warnings from groff, and every option of --help described.
  local page program help
  for program in vortema vortema-render; do
    page=$root/usr/share/man/man1/$program.1.gz
    zcat "$page" | groff -man -Tutf8 -ww -z 2>"$work/groff" || fail "groff fails on $program.1"
    [ -s "$work/groff" ] && { fail "groff warns about $program.1:"; cat "$work/groff" >&2; }
    zcat "$page" | sed 's/\\-/-/g' >"$work/$program.1"
    grep -q "^\.TH ${program^^} 1 .*\"Vortema $version\"" "$work/$program.1" ||
      fail "$program.1 is not of version $version"
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --help)
    for option in $(grep -oE -- '(^|[ ,])--?[a-z][a-z0-9-]*' <<<"$help" | tr -d ' ,' | sort -u); do
      grep -qE -- "(^|[^a-z-])$option([^a-z0-9-]|$)" "$work/$program.1" ||
        fail "$program.1 does not describe $option"
    done
  done
  # Every exit status the renderer names.
  for status in $(sed -n 's/^exit status: //p' <<<"$("$render" --help)" | grep -oE '\b[0-9]+\b'); do
    grep -A1 '^\.TP' "$work/vortema-render.1" | grep -qx "\.B $status" ||
      fail "vortema-render.1 does not describe exit status $status"
  done
}

check_package() {
  need cpack dpkg-deb dpkg-shlibdeps dpkg
  local arch deb
  arch=$(dpkg --print-architecture)
  cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; return; }
  deb=$work/package/vortema_${version}_$arch.deb
  [ -f "$deb" ] || { fail "no $(basename "$deb"):"; ls "$work/package" >&2; return; }

  expected_files >"$work/expected"
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort >"$work/packaged"
  same_list "the package" "$work/expected" "$work/packaged"
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ && $2 != "root/root" { print "not root:", $0 }' >"$work/owners"
  [ -s "$work/owners" ] && { fail "files not owned by root:"; cat "$work/owners" >&2; }

  local field
  [ "$(dpkg-deb -f "$deb" Package)" = vortema ] || fail "the package is not named vortema"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "the package's architecture"
  field=$(dpkg-deb -f "$deb" Depends)
  tr ',|' '\n\n' <<<"$field" | sed 's/^ *//; s/ .*//' >"$work/depends"
  # Computed from the binaries, and the window system plugins Qt loads at run time.
  for dependency in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    grep -qxF "$dependency" "$work/depends" || fail "Depends lacks $dependency: $field"
  done
  # The binaries are stripped: the debug information stays in the build tree.
  dpkg-deb -x "$deb" "$work/unpacked"
  for program in vortema vortema-render; do
    file -b "$work/unpacked/usr/bin/$program" | grep -q ", stripped" ||
      fail "$program is not stripped in the package"
  done
}

case $mode in
  tree) check_tree ;;
  package) check_package ;;
  *) echo "usage: $0 tree|package BUILD_DIR VERSION APP_ID" >&2; exit 2 ;;
esac
if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "$mode: all checks passed"
