#!/usr/bin/env bash
# `make run`: serves the client and opens the app window where a display and a browser exist.
set -euo pipefail
build=${1:-build}
args=(--portable)
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Sin pantalla: Zelto sirve en http://127.0.0.1:47811/ sin abrir ventana."
  args+=(--sin-ventana)
fi
exec "$build/zelto" "${args[@]}"
