# Sourced by scripts/storm and scripts/leakcheck: a private X display (Xvfb on a
# display number of its own) with a window manager that frames and focuses windows
# and has no bindings and no menus (scripts/lib/openbox-rc.xml), and the cleanup of
# every process started here, by its process id.
#
# Before sourcing, set `work` to a scratch directory. xsession_start sets DISPLAY
# for the rest of the script; xsession_stop ends the window manager and the server.

xsession_pids=()

xsession_need() {
    local missing=() tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    if [[ ${#missing[@]} -gt 0 ]]; then
        echo "$(basename "$0"): missing ${missing[*]} (scripts/deps installs them from debian-packages.txt)" >&2
        exit 1
    fi
}

# Ends process $1: TERM, then KILL if it is still there after two seconds.
xsession_end_process() {
    local pid=$1 i
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for i in $(seq 20); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

xsession_start() {
    local here
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    # -displayfd: the server picks a free display number and writes it once it
    # accepts connections, so runs beside other X servers never collide.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xsession_pids+=($!)
    local i
    for i in $(seq 100); do
        [[ -s $work/display ]] && break
        sleep 0.1
    done
    [[ -s $work/display ]] || { echo "$(basename "$0"): Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

    # The window manager reads only its own configuration: no user or system
    # files (menus, autostart) are found under these directories.
    mkdir -p "$work/wm-home/config" "$work/wm-home/xdg"
    HOME="$work/wm-home" XDG_CONFIG_HOME="$work/wm-home/config" XDG_CONFIG_DIRS="$work/wm-home/xdg" \
        openbox --config-file "$here/openbox-rc.xml" --sm-disable >"$work/openbox.log" 2>&1 &
    xsession_pids+=($!)
    for i in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "$(basename "$0"): the window manager did not start:" >&2
    cat "$work/openbox.log" >&2
    exit 1
}

xsession_stop() {
    local i
    for ((i = ${#xsession_pids[@]} - 1; i >= 0; i--)); do
        xsession_end_process "${xsession_pids[i]}"
    done
    xsession_pids=()
}
