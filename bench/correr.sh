#!/usr/bin/env bash
# `make bench`: runs every benchmark of the project in one go and prints its figures.
# Host benchmarks are bench/*.sh (given the build folder), client ones bench/*.bench.js (Node).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for b in bench/*.sh; do
  [ "$b" = bench/correr.sh ] && continue
  echo "== $b"; bash "$b" "$build" || echo "(falló: $b)"
done
for b in bench/*.bench.js; do
  [ -e "$b" ] || continue
  echo "== $b"; node "$b" || echo "(falló: $b)"
done
