#!/bin/sh
# Runs a command on an X display of its own: a private Xvfb server that lives as long as the
# command. Programs that open windows must never share a display, or they take each other's
# keyboard focus and destroy windows the other is looking at. Xvfb picks a free display number
# itself (-displayfd), so any number of these can start at once; only holders of the cookie in
# the private XAUTHORITY may connect.
#
# The window-manager atoms JUCE looks up are created on the server: with no window manager
# running, JUCE would send atom 0 and the X server would end the process. -noreset keeps them:
# without it the server resets, atoms and all, when the last client (xprop) disconnects.
set -eu

dir=$(mktemp -d "${TMPDIR:-/tmp}/veltrix-display.XXXXXX")
server=
stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap stop_server EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The server reads its cookies once, at start, whatever display they name; clients look theirs
# up by display number, which is known only once the server has started.
cookie=$(mcookie)
touch "$dir/auth"
xauth -q -f "$dir/auth" add :0 . "$cookie"

mkfifo "$dir/display"
Xvfb -displayfd 3 -auth "$dir/auth" -nolisten tcp -noreset -screen 0 1280x1024x24 \
    3>"$dir/display" 2>"$dir/server.log" &
server=$!

if ! read -r number <"$dir/display"; then
    echo "with-display.sh: Xvfb did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
fi

xauth -q -f "$dir/auth" add ":$number" . "$cookie"
DISPLAY=":$number"
XAUTHORITY="$dir/auth"
export DISPLAY XAUTHORITY

for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW WM_STATE WM_CHANGE_STATE _NET_WM_PING \
            _NET_WM_WINDOW_TYPE _NET_WM_STATE _NET_WM_STATE_HIDDEN; do
    xprop -root -f JUCE_ATOM_SEED 32a -set JUCE_ATOM_SEED "$atom"
done

status=0
"$@" || status=$?
exit "$status"
