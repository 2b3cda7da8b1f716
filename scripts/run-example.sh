#!/usr/bin/env bash
# Installs what is missing, builds the client, the example content and the example
# servers, starts the servers on free loopback ports, runs the client on the content
# against them and stops the servers. The client's exit code is this script's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target velmora-client velmora-game-server velmora-content-server \
  example_content example_content_update
B=build/release
run=$(mktemp -d /tmp/velmora-example.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# Waits for a server's first line naming its port.
port_of() {
  local log=$1 pattern=$2
  for _ in $(seq 1 100); do
    if p=$(grep -o -m1 -E "$pattern" "$log" 2>/dev/null | grep -o -E '[0-9]+$'); then
      echo "$p"; return 0
    fi
    sleep 0.05
  done
  echo "server did not start; see $log" >&2
  return 1
}

"$B/examples/game-server/velmora-game-server" --port 0 >"$run/game-server.log" 2>&1 &
pids+=($!)
"$B/examples/content-server/velmora-content-server" --root "$B/examples/content-update/server" \
  >"$run/content-server.log" 2>&1 &
pids+=($!)
game_port=$(port_of "$run/game-server.log" '^port [0-9]+')
content_port=$(port_of "$run/content-server.log" '127\.0\.0\.1:[0-9]+')
echo "game server on 127.0.0.1:$game_port, content server on 127.0.0.1:$content_port"

status=0
"$B/app/velmora-client" \
  --data-dir "$run/data" \
  --package-dir "$B/examples/content/package" \
  --content-url "http://127.0.0.1:$content_port" \
  --game-server "127.0.0.1:$game_port" \
  --seconds 30 || status=$?

echo "--- game server log"
cat "$run/game-server.log"
echo "--- content server log"
cat "$run/content-server.log"
echo "--- diagnosis log: $run/data/Log/DiagnosisLog.txt"
exit $status
