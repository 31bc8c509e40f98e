#!/usr/bin/env bash
# `make fuzz`: builds the request-handling fuzz target with clang (libFuzzer, ASan, UBSan) and runs
# it for a bounded time (ZELTO_FUZZ_SEGUNDOS, 60 by default) from a small seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
salida=build-fuzz
segundos=${ZELTO_FUZZ_SEGUNDOS:-60}
mkdir -p "$salida/corpus" "$salida/hallazgos"
node host/empaquetar.mjs . "$salida"
printf '.section .rodata\n.balign 16\n.globl zelto_www_inicio\n.globl zelto_www_fin\nzelto_www_inicio:\n.incbin "%s"\nzelto_www_fin:\n.section .note.GNU-stack,"",@progbits\n' \
  "$(realpath "$salida/www.bin")" >"$salida/arbol.S"
fuentes=$(ls host/*.cpp | grep -v '^host/main.cpp$')
if [ ! -x "$salida/peticion" ] || [ -n "$(find host fuzz -newer "$salida/peticion" -name '*.cpp' -o -newer "$salida/peticion" -name '*.h')" ]; then
  echo "Compilando el objetivo (clang, libFuzzer)…"
  clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Ihost -o "$salida/peticion" fuzz/peticion.cpp $fuentes host/platform/posix.cpp "$salida/arbol.S" -lpthread
fi
semillas=(
  $'GET / HTTP/1.1\r\nHost: 127.0.0.1:47811\r\n\r\n'
  $'GET /js/../index.html HTTP/1.1\r\nHost: 127.0.0.1:47811\r\n\r\n'
  $'GET /%2e%2e/lib/leaflet.css?x=1 HTTP/1.1\r\nHost: 127.0.0.1:47811\r\n\r\n'
  $'HEAD /lib/leaflet.js HTTP/1.1\r\nHost: 127.0.0.1:47811\r\n\r\n'
  $'GET /app.js?x=1 HTTP/1.1\r\nHost: localhost:47811\r\n\r\n'
  $'POST /zelto-local HTTP/1.0\r\nHost: 127.0.0.1:47811\r\nContent-Length: 2\r\n\r\n{}'
  $'POST /api/info HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nTransfer-Encoding: chunked\r\n\r\n'
  $'POST /api/archivo HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nX-Zelto: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n\r\n{"accion":"guardar","nombre":"con.pdf","b64":"aG9sYQ=="}'
  $'POST /api/sync/responder HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nX-Zelto: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\nOrigin: http://127.0.0.1:47811\r\n\r\n{"id":"fuzz","estado":409,"cuerpo":"x"} resto'
  $'POST /zelto/sync HTTP/1.1\r\nHost: pc\r\n\r\n0123456789ab.sellado'
)
i=0
for s in "${semillas[@]}"; do printf '%s' "$s" >"$salida/corpus/semilla$i"; i=$((i + 1)); done
echo "Fuzzing ${segundos} s…"
"$salida/peticion" -max_total_time="$segundos" -max_len=4096 -timeout=10 -artifact_prefix="$salida/hallazgos/" \
  -print_final_stats=1 "$salida/corpus" 2>&1 | grep -E '^(#[0-9]+ +DONE|stat::|==|SUMMARY|Done)' || true
if ls "$salida"/hallazgos/* >/dev/null 2>&1; then
  echo "fuzz: hallazgos en $salida/hallazgos" >&2
  exit 1
fi
echo "fuzz: sin hallazgos"
