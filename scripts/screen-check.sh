#!/usr/bin/env bash
# The main window on the screens students have, each under Xvfb with the openbox window
# manager: the whole window, its title bar, menu bar and status strip on screen, and in
# LP 50 x 100 and transportation 30 x 30 (opened from files) the cell End and Page Down
# reach shown in the visible work area; the transportation problem's solution with its
# title and first line in view, and after Ctrl+End its last line; a network whose distances
# have three decimals, each fitting its column. One screenshot per screen and stage lands in
# build/debug/screen-check/. Not part of CTest: run it by hand after changing windows.
#
#     scripts/screen-check.sh            every screen below
#     scripts/screen-check.sh 1024x768   the screens whose line starts so
set -euo pipefail
cd "$(dirname "$0")/.."

# name, screen size, panel reserved at the bottom (px), Qt scale factor
SCREENS=(
  "800x600 800x600 0 1"
  "1024x768 1024x768 0 1"
  "1366x768-panel 1366x768 40 1"
  "1920x1080-150 1920x1080 0 1.5"
  "2560x1440-200 2560x1440 0 2"
  "1920x1200 1920x1200 0 1"
)

PACKAGES=(xvfb openbox xdotool x11-utils imagemagick)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Install first: sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

BUILD=build/debug
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$BUILD" -j 4 --target qv_screen_probe >/dev/null
PROBE_BIN=$BUILD/tests/qv_screen_probe
OUT=$BUILD/screen-check
rm -rf "$OUT"
mkdir -p "$OUT"

# shellcheck source=scripts/xsession.sh
. scripts/xsession.sh

trap x_session_stop EXIT
failed=0
for line in "${SCREENS[@]}"; do
  read -r name size panel scale <<<"$line"
  if [ $# -gt 0 ] && [[ "$name" != "$1"* ]]; then continue; fi
  echo "== $name (screen $size, panel $panel px, scale $scale)"
  x_session_start "$size" "$panel" "$OUT/$name"
  # The free area openbox announces; Qt's own report follows in the probe's lines.
  xprop -root _NET_WORKAREA | sed 's/^/   /'
  coproc PROBE_IO { QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$PROBE_BIN" check "$OUT/$name" 2>&1; }
  probe_pid=$PROBE_IO_PID
  status=0
  while IFS= read -r out <&"${PROBE_IO[0]}"; do
    echo "   $out"
    case "$out" in
      READY*)
        stage=${out#READY }
        # The window as the window manager frames it, title bar included.
        read -r fx fy fw fh < <(x_main_window_frame)
        read -r sw sh <<<"${size/x/ }"
        free_h=$((sh - panel))
        if [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$sw" ] && [ $((fy + fh)) -le "$free_h" ]; then
          echo "   ok   xwininfo: frame ${fw}x${fh}+${fx}+${fy} inside ${sw}x${free_h}"
        else
          echo "   FAIL xwininfo: frame ${fw}x${fh}+${fx}+${fy} not inside ${sw}x${free_h}"
          status=1
        fi
        import -window root "$OUT/$name-$stage.png"
        echo "go" >&"${PROBE_IO[1]}"
        ;;
      FAIL*) status=1 ;;
    esac
  done
  wait "$probe_pid" || status=1
  x_session_stop
  if [ $status -ne 0 ]; then failed=1; echo "== $name: FAILED"; else echo "== $name: passed"; fi
done
echo "Screenshots: $OUT"
exit $failed
