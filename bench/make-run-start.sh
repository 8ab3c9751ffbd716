#!/usr/bin/env bash
# How long a director waits: `make run` on a built tree, from the command to the
# first answer of the web remote's state route. The goal is 5 s.
# Builds the program first (not timed), then runs `make run` three times on
# Qt's offscreen platform, each time ending the program once it answered.
# The port is the program's (Web-Server/Port of build/bin/brelvantix.ini,
# 8888 when unset); nothing else may listen there.
# Usage: bench/make-run-start.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
command -v curl >/dev/null || { echo "curl is missing: scripts/install-deps --bench" >&2; exit 1; }
make --no-print-directory program BUILD="$build" >/dev/null

ini="$build/bin/brelvantix.ini"
port=$( [ -f "$ini" ] && sed -n '/^\[Web-Server\]/,/^\[/s/^Port=\([0-9]*\).*/\1/p' "$ini" | head -n 1 || true)
port=${port:-8888}
url="http://127.0.0.1:$port/json/main"
if curl -s -o /dev/null --max-time 1 "$url"; then
  echo "something already answers on port $port: end it first" >&2
  exit 1
fi

log=$(mktemp)
pgid=""
trap '[ -n "$pgid" ] && kill -TERM -- "-$pgid" 2>/dev/null; rm -f "$log"' EXIT
for run in 1 2 3; do
  start=$(date +%s%N)
  QT_QPA_PLATFORM=offscreen setsid make --no-print-directory run BUILD="$build" >"$log" 2>&1 &
  pgid=$!
  answered=""
  for _ in $(seq 600); do
    if [ "$(curl -s -o /dev/null -w '%{http_code}' --max-time 1 "$url" || true)" = 200 ]; then
      answered=$(date +%s%N)
      break
    fi
    kill -0 "$pgid" 2>/dev/null || break
    sleep 0.05
  done
  kill -TERM -- "-$pgid" 2>/dev/null || true
  wait "$pgid" 2>/dev/null || true
  pgid=""
  if [ -z "$answered" ]; then
    echo "run $run: the web remote did not answer; the program said:" >&2
    cat "$log" >&2
    exit 1
  fi
  ms=$(( (answered - start) / 1000000 ))
  printf 'make run on a built tree, run %d: web remote answered after %d.%03d s (goal 5 s)\n' \
    "$run" $((ms / 1000)) $((ms % 1000))
done
