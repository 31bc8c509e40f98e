#!/usr/bin/env bash
# Relay figures (latency, a 100 MiB body, peak memory with four 120 MiB bodies) against the real
# host, in a private network namespace so the fixed ports are this run's own.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="$(realpath "${1:-build}")/zelto"
if unshare -n true 2>/dev/null; then
  exec unshare -n bash -c 'ip link set lo up && exec python3 bench/relay.py "$0"' "$bin"
fi
exec python3 bench/relay.py "$bin"
