#!/bin/sh
# Runs a test program inside a private session bus with an unlocked
# gnome-keyring (Secret Service), in a temporary HOME, so the real keyring of
# whoever runs the tests is never touched. The daemon ends with the bus.
# Usage: run-in-keyring.sh <test program> [test function ...]
set -eu
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share" XDG_CONFIG_HOME="$tmp/home/.config" \
       XDG_CACHE_HOME="$tmp/home/.cache" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
exec dbus-run-session -- sh -c '
  printf keyring-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  BX_KEYRING_SESSION=1 "$@"' sh "$@"
