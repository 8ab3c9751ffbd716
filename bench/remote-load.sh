#!/usr/bin/env bash
# Load test of the web remote control with wrk, while both clocks run.
# Starts the test host (real server, database and level clock on 127.0.0.1),
# starts the clock, floods "/json/main" (state, no hand-over) and then
# "/active.cmd" and "/activeSingle.cmd" (commands handed to the GUI thread:
# re-buy plus and minus in turn, on the main event and the single table), and
# reports requests per second, p50/p99 latency and the clock's drift
# during each flood (time the clock counted minus wall time; the largest
# lateness of a 50 ms GUI-thread timer shows whether the clock window kept up).
# In the same run it floods nginx (one worker, a static file with the state
# answer's bytes, and a header as long as the state answer's X-Clock-Left-Ms)
# as the yardstick and prints the state route's ratio to it.
# Usage: bench/remote-load.sh [build folder] [seconds per flood] [connections]
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
connections=${3:-32}
host="$build/tests/remote_host"
command -v wrk >/dev/null || { echo "wrk is missing: scripts/install-deps --bench" >&2; exit 1; }
nginx=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$nginx" ] || { echo "nginx is missing: scripts/install-deps --bench" >&2; exit 1; }
[ -x "$host" ] || { echo "$host is missing: build first" >&2; exit 1; }

work=$(mktemp -d)
npid=""
trap 'exec 3>&- 2>/dev/null || true; kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; [ -n "$npid" ] && kill "$npid" 2>/dev/null; wait "$npid" 2>/dev/null || true; rm -rf "$work"' EXIT
mkfifo "$work/in"
QT_QPA_PLATFORM=offscreen "$host" < "$work/in" > "$work/out" 2>"$work/err" &
pid=$!
exec 3>"$work/in"
for _ in $(seq 100); do grep -q '^PORT ' "$work/out" && break; sleep 0.1; done
port=$(sed -n 's/^PORT //p' "$work/out")
[ -n "$port" ] || { echo "the host did not start:" >&2; cat "$work/err" >&2; exit 1; }
base="http://127.0.0.1:$port"

# A flood of commands to `route`: re-buy plus and minus in turn.
commands() { # route, file
  cat > "$2" <<LUA
local n = 0
request = function()
  n = n + 1
  local body = (n % 2 == 1) and "cmdText=ReBuyPlus" or "cmdText=ReBuyMinus"
  return wrk.format("POST", "$1", { ["Content-Type"] = "application/x-www-form-urlencoded" }, body)
end
LUA
}
commands /active.cmd "$work/command.lua"
commands /activeSingle.cmd "$work/single.lua"

drift() {
  local before
  before=$(grep -c '^DRIFT' "$work/out" || true)
  echo drift >&3
  for _ in $(seq 100); do
    [ "$(grep -c '^DRIFT' "$work/out" || true)" -gt "$before" ] && break
    sleep 0.05
  done
  grep '^DRIFT' "$work/out" | tail -1
}

flood() { # name, wrk arguments...
  local name=$1; shift
  drift > /dev/null
  wrk -t2 -c"$connections" -d"${seconds}s" --latency "$@" > "$work/wrk.txt"
  local d
  d=$(drift)
  local rps p50 p99 errors
  rps=$(awk '/^Requests\/sec/ {print $2}' "$work/wrk.txt")
  p50=$(awk '$1 == "50%" {print $2}' "$work/wrk.txt")
  p99=$(awk '$1 == "99%" {print $2}' "$work/wrk.txt")
  errors=$(grep -E 'Non-2xx|Socket errors' "$work/wrk.txt" | tr '\n' ' ' || true)
  printf '%-14s %10s req/s   p50 %8s   p99 %8s   %s %s\n' "$name" "$rps" "$p50" "$p99" "${d#DRIFT }" "$errors"
  last_rps=$rps
}

# nginx with one worker on a free port, serving the state's bytes as a file,
# with a header of the same length as the clock's milliseconds left.
start_nginx() {
  mkdir -p "$work/nginx/html" "$work/nginx/tmp"
  curl -fsS -D "$work/nginx/head.txt" "$base/json/main" > "$work/nginx/html/state.json"
  local left
  left=$(tr -d '\r' < "$work/nginx/head.txt" | sed -n 's/^X-Clock-Left-Ms: //p')
  [ -n "$left" ] || { echo "the state answer has no X-Clock-Left-Ms: is the clock running?" >&2; exit 1; }
  # Started as root, nginx's worker runs as another user: it must read the file.
  chmod a+rx "$work" "$work/nginx" "$work/nginx/html"
  chmod a+r "$work/nginx/html/state.json"
  local p
  p=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  cat > "$work/nginx/nginx.conf" <<CONF
worker_processes 1;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $work/nginx/tmp; proxy_temp_path $work/nginx/tmp;
  fastcgi_temp_path $work/nginx/tmp; uwsgi_temp_path $work/nginx/tmp; scgi_temp_path $work/nginx/tmp;
  default_type application/json;
  server { listen 127.0.0.1:$p; root $work/nginx/html; add_header X-Clock-Left-Ms $left; }
}
CONF
  "$nginx" -c "$work/nginx/nginx.conf" -p "$work/nginx" 2>"$work/nginx/start.log" &
  npid=$!
  for _ in $(seq 50); do curl -fsS "http://127.0.0.1:$p/state.json" >/dev/null 2>&1 && break; sleep 0.1; done
  nginx_url="http://127.0.0.1:$p/state.json"
}

curl -fsS -X POST "$base/json/main/start" > /dev/null
curl -fsS -d "cmdText=Start" "$base/activeSingle.cmd" > /dev/null
start_nginx
echo "remote control load: $seconds s per flood, $connections connections, both clocks running"
flood "/json/main" "$base/json/main"
state_rps=$last_rps
flood "nginx (static)" "$nginx_url"
nginx_rps=$last_rps
flood "/active.cmd" -s "$work/command.lua" "$base/active.cmd"
flood "/activeSingle.cmd" -s "$work/single.lua" "$base/activeSingle.cmd"
awk -v a="$state_rps" -v b="$nginx_rps" 'BEGIN { printf "state route / nginx: %.2f\n", a / b }'
echo "state after: $(curl -fsS "$base/json/main")"
echo quit >&3
