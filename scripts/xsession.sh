# A scratch X session for the screen scripts: Xvfb with the openbox window manager, a
# panel's room reserved at the bottom through openbox's margins. Sourced, not run.
#
#     x_session_start WIDTHxHEIGHT PANEL_PX SCRATCH_DIR   sets DISPLAY
#     x_session_stop
#     x_main_window_frame     "X Y WIDTH HEIGHT" of the main window with its frame

x_session_start() {
  local size=$1 panel=$2 dir=$3
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)  # openbox reads its configuration by an absolute path only
  XS_DIR=$dir
  sed -e "/<margins>/,/<\/margins>/c\\<margins><top>0</top><bottom>$panel</bottom><left>0</left><right>0</right></margins>" \
    /etc/xdg/openbox/rc.xml >"$dir/rc.xml"
  local n
  for n in $(seq 90 130); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >"$dir/xvfb.log" 2>&1 &
    XS_XVFB=$!
    sleep 0.5
    if kill -0 "$XS_XVFB" 2>/dev/null; then
      export DISPLAY=":$n"
      break
    fi
  done
  openbox --config-file "$dir/rc.xml" >"$dir/openbox.log" 2>&1 &
  XS_WM=$!
  # The window manager is up once it announces the free area with the panel's room taken.
  local free=$(( ${size#*x} - panel ))
  for _ in $(seq 100); do
    [ "$(xprop -root _NET_WORKAREA 2>/dev/null | sed 's/.*= //' | cut -d, -f4 | tr -d ' ')" = "$free" ] && break
    sleep 0.1
  done
}

x_session_stop() {
  [ -n "${XS_XVFB:-}" ] || return 0
  kill "$XS_WM" 2>/dev/null || true
  kill "$XS_XVFB" 2>/dev/null || true
  wait "$XS_WM" "$XS_XVFB" 2>/dev/null || true
  XS_XVFB=
}

# The frame as the window manager puts it around the main window: its client window's
# place and size, and the frame's extents it announces.
x_main_window_frame() {
  local id cx cy cw ch el er et eb
  id=$(xdotool search --onlyvisible --name "^The Quorvane" | head -1)
  read -r cx cy cw ch < <(xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$NF}
           /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
  read -r el er et eb < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((cx - el)) $((cy - et)) $((cw + el + er)) $((ch + et + eb))"
}
