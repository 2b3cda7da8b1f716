#!/usr/bin/env bash
# Installs what is missing, builds the client, the example content and the example
# servers, starts the servers on free loopback ports, runs the client on the content
# against them and stops the servers. Arguments are handed to the client after the
# script's own (a later option wins).
#
# The exit code is the client's; when the client stops cleanly but the example's own
# steps did not all pass ("[example] done with 0 failure(s)" missing), it is 1.
#
# VELMORA_BUILD_DIR=DIR runs what an existing build made (the tests use their own build)
# instead of installing and building the release preset.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -n "${VELMORA_BUILD_DIR:-}" ]]; then
  B=$VELMORA_BUILD_DIR
else
  bash scripts/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target velmora-client velmora-game-server velmora-content-server \
    example_content example_content_update
  B=build/release
fi
run=$(mktemp -d "${TMPDIR:-/tmp}/velmora-example.XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$run"
}
trap cleanup EXIT

# Waits for a server's first line naming its port.
port_of() {
  local log=$1 pattern=$2
  for _ in $(seq 1 400); do
    if p=$(grep -o -m1 -E "$pattern" "$log" 2>/dev/null | grep -o -E '[0-9]+$'); then
      echo "$p"; return 0
    fi
    sleep 0.05
  done
  echo "server did not start; its log:" >&2
  cat "$log" >&2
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
  --seconds 30 "$@" 2>&1 | tee "$run/client.log" || status=$?

echo "--- game server log"
cat "$run/game-server.log"
echo "--- content server log"
cat "$run/content-server.log"
echo "--- diagnosis log"
if [[ -s "$run/data/Log/DiagnosisLog.txt" ]]; then
  cat "$run/data/Log/DiagnosisLog.txt"
else
  echo "(no records)"
fi
if [[ $status -eq 0 ]] && ! grep -q -F '[example] done with 0 failure(s)' "$run/client.log"; then
  echo "run-example: the example's steps did not all pass (see the [example] lines above)" >&2
  status=1
fi
exit $status
