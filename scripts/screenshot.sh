#!/usr/bin/env bash
# Makes the README's picture, docs/quorvane.png: a small linear program and its solution
# window, as a user sees them under a window manager (Xvfb and openbox, 1280x800). Run
# it again whenever the windows change.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in Xvfb openbox xdotool import; do
  command -v "$tool" >/dev/null || { echo "Missing $tool: run scripts/screen-check.sh once, or install xvfb openbox xdotool imagemagick"; exit 1; }
done

BUILD=build/debug
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$BUILD" -j 4 --target qv_screen_probe >/dev/null
WORK=$BUILD/screenshot
rm -rf "$WORK"
mkdir -p "$WORK" docs

# shellcheck source=scripts/xsession.sh
. scripts/xsession.sh
trap x_session_stop EXIT
x_session_start 1280x800 0 "$WORK"

coproc PROBE_IO { QT_QPA_PLATFORM=xcb "$BUILD/tests/qv_screen_probe" picture "$WORK" 2>&1; }
probe_pid=$PROBE_IO_PID
while IFS= read -r out <&"${PROBE_IO[0]}"; do
  case "$out" in
    READY*)
      stage=${out#READY }
      read -r fx fy fw fh < <(x_main_window_frame)
      import -window root -crop "${fw}x${fh}+${fx}+${fy}" +repage "$WORK/$stage.png"
      echo go >&"${PROBE_IO[1]}"
      ;;
    *) echo "$out" ;;
  esac
done
wait "$probe_pid"

# The problem and, beside it, its solution as the window shows it; a palette of few
# colours keeps the picture small.
convert "$WORK/problem.png" "$WORK/solution.png" -background white -splice 16x0 +append -chop 16x0 \
  -colors 64 -define png:compression-level=9 -strip docs/quorvane.png
echo "docs/quorvane.png: $(stat -c %s docs/quorvane.png) bytes"
