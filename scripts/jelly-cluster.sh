#!/usr/bin/env bash
# Runs N jelly-server nodes on this machine as one cluster: one local redis-server for the directory, and the
# nodes on consecutive ports from PORT, each on a core of its own when taskset is there.
#
#   scripts/jelly-cluster.sh N [PORT] [-- more jelly-server options]
#
# JELLY_SERVER names the server program (default: build/src/app/jelly-server), REDIS_PORT the directory's port
# (default: PORT + 1000), ADVERTISE_HOST the host clients are told to reach the nodes at (default 127.0.0.1).
# Ctrl-C (or SIGTERM) stops every node and the directory.
set -euo pipefail
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
  echo "usage: $0 N [PORT] [-- jelly-server options]" >&2
  exit 2
fi
nodes=$1
shift
port=7777
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  port=$1
  shift
fi
if [ $# -gt 0 ] && [ "$1" = "--" ]; then shift; fi
server=${JELLY_SERVER:-build/src/app/jelly-server}
redis_port=${REDIS_PORT:-$((port + 1000))}
host=${ADVERTISE_HOST:-127.0.0.1}
cores=$(nproc)

pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop EXIT
trap 'exit 0' INT TERM

redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no --loglevel warning &
pids+=($!)
for _ in $(seq 100); do
  if redis-cli -p "$redis_port" ping >/dev/null 2>&1; then break; fi
  sleep 0.05
done

for ((n = 0; n < nodes; n++)); do
  node_port=$((port + n))
  pin=()
  if command -v taskset >/dev/null; then pin=(taskset -c $((n % cores))); fi
  "${pin[@]}" "$server" --port "$node_port" --cluster "redis://127.0.0.1:$redis_port" \
    --advertise "$host:$node_port" "$@" &
  pids+=($!)
done
echo "jelly-cluster: $nodes nodes on ports $port-$((port + nodes - 1)), directory redis://127.0.0.1:$redis_port"
wait -n || true
