#!/usr/bin/env bash
# Runs one test suite in a private network namespace when the system allows it, so the fixed
# ports 47811/47812 are its own; elsewhere it runs as is.
if unshare -n true 2>/dev/null; then
  exec unshare -n bash -c 'ip link set lo up && exec "$0" "$@"' "$@"
fi
exec "$@"
