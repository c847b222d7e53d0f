#!/bin/sh
# Runs a command under a private Xvfb server on which the window-manager atoms JUCE looks up
# exist; without them JUCE sends atom 0 and the X server ends the process.
set -eu
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" sh -c '
  for a in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW WM_STATE WM_CHANGE_STATE _NET_WM_PING \
           _NET_WM_WINDOW_TYPE _NET_WM_STATE _NET_WM_STATE_HIDDEN; do
    xprop -root -f JUCE_ATOM_SEED 32a -set JUCE_ATOM_SEED "$a"
  done
  exec "$@"' sh "$@"
