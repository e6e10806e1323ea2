#!/usr/bin/env bash
# on_x11.sh [--dpi N] [--openbox] PROGRAM [ARGS...]: runs PROGRAM on an X server of its
# own (Xvfb), optionally with "Xft.dpi: N" in the X resources and the openbox window
# manager (its own minimal configuration), and exits with PROGRAM's status.
#
# An X server forgets its resources when its last client disconnects, so a client
# (xprop -spy) stays connected from before the resources are set until the end.
set -euo pipefail
dpi=
wm=
while [[ $# -gt 0 ]]; do
    case $1 in
        --dpi) dpi=$2; shift 2 ;;
        --openbox) wm=openbox; shift ;;
        *) break ;;
    esac
done
tmp=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s $tmp/display ]] && break; sleep 0.05; done
[[ -s $tmp/display ]] || { echo "Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n1 "$tmp/display")
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# It prints the root window's properties once it is connected.
xprop -root -spy >"$tmp/spy" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $tmp/spy ]] && break; sleep 0.05; done
[[ -s $tmp/spy ]] || { echo "the X client that keeps the resources did not connect"; exit 1; }
if [[ -n $dpi ]]; then
    printf 'Xft.dpi:\t%s\n' "$dpi" >"$tmp/resources"
    xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(cat "$tmp/resources")"
    echo "X resources: $(xprop -root RESOURCE_MANAGER)"
fi
if [[ $wm == openbox ]]; then
    cat >"$tmp/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><name>Clearlooks</name></theme>
  <desktops><number>1</number></desktops>
</openbox_config>
XML
    openbox --config-file "$tmp/rc.xml" --sm-disable >"$tmp/openbox.log" 2>&1 &
    pids+=($!)
    # The window manager is running once it has claimed the screen.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    echo "window manager: $(xprop -root _NET_SUPPORTING_WM_CHECK)"
fi
status=0
"$@" || status=$?
exit $status
