#!/usr/bin/env bash
# on_x11.sh [--dpi N] [--openbox] PROGRAM [ARGS...]: runs PROGRAM on an X server of its
# own (Xvfb), optionally with "Xft.dpi: N" in the X resources and the openbox window
# manager (the configuration of scripts/lib/openbox-rc.xml), and exits with PROGRAM's
# status.
#
# An X server forgets its resources when its last client disconnects, so a client
# (xprop -spy) stays connected from before the resources are set until the end.
set -euo pipefail
# shellcheck source=scripts/lib/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xsession.sh"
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
    xsession_stop
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

xsession_xvfb "$tmp" 1600x1200x24 || { echo "Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=$xsession_display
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
    # Running once it has claimed the screen; the line below shows whether it has.
    xsession_openbox "$tmp" || true
    echo "window manager: $(xprop -root _NET_SUPPORTING_WM_CHECK)"
    # display_probe then waits until the window manager has framed its windows.
    export TESRA_PROBE_WINDOW_MANAGER=openbox
fi
status=0
"$@" || status=$?
exit $status
