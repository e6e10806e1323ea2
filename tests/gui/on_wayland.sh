#!/usr/bin/env bash
# on_wayland.sh [--scale N] PROGRAM [ARGS...]: runs PROGRAM in a Wayland-only session
# of its own (weston's headless backend, an output of scale N, no X display), and
# exits with PROGRAM's status.
set -euo pipefail
scale=1
if [[ ${1:-} == --scale ]]; then
    scale=$2
    shift 2
fi
tmp=$(mktemp -d)
chmod 700 "$tmp"
pid=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$tmp
socket=tesra-wayland
weston --backend=headless-backend.so --socket=$socket --width=1600 --height=1200 --scale="$scale" \
       --idle-time=0 --no-config >"$tmp/weston.log" 2>&1 &
pid=$!
for _ in $(seq 200); do [[ -S $tmp/$socket ]] && break; sleep 0.05; done
[[ -S $tmp/$socket ]] || { echo "weston did not start"; cat "$tmp/weston.log"; exit 1; }
unset DISPLAY QT_QPA_PLATFORM
export WAYLAND_DISPLAY=$socket
status=0
"$@" || status=$?
exit $status
