#!/usr/bin/env bash
# The user's place through a question and a Save dialog, and a solution paged from Home,
# on small screens under Xvfb with the openbox window manager (qv_screen_probe place):
# the work area's offset and the forecast grid's rows before and after each command, and
# the solution's lines in sight after each key, kept through Print and Save As Text File,
# and a solution of 17 decimals. One screenshot per screen and stage lands
# in build/debug/place-check/. Not part of CTest: run it by hand after changing the work
# area or the listing's keys. Needs the packages scripts/screen-check.sh installs.
#
#     scripts/place-check.sh            800x600 and 520x420
#     scripts/place-check.sh 520x420    that screen only
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build/debug
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$BUILD" -j 3 --target qv_screen_probe >/dev/null
OUT=$BUILD/place-check
rm -rf "$OUT"
mkdir -p "$OUT"

# shellcheck source=scripts/xsession.sh
. scripts/xsession.sh
trap x_session_stop EXIT
failed=0
for size in 800x600 520x420; do
  if [ $# -gt 0 ] && [ "$size" != "$1" ]; then continue; fi
  echo "== $size"
  x_session_start "$size" 0 "$OUT/$size"
  coproc PROBE_IO { QT_QPA_PLATFORM=xcb "$BUILD/tests/qv_screen_probe" place "$OUT/$size" 2>&1; }
  probe_pid=$PROBE_IO_PID
  while IFS= read -r out <&"${PROBE_IO[0]}"; do
    echo "   $out"
    case "$out" in
      READY*)
        import -window root "$OUT/$size-${out#READY }.png"
        echo "go" >&"${PROBE_IO[1]}"
        ;;
    esac
  done
  wait "$probe_pid" || failed=1
  x_session_stop
done
echo "Screenshots: $OUT"
exit $failed
