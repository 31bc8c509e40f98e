#!/usr/bin/env bash
# `make fuzz`: builds every fuzz target (fuzz/*.cpp; libFuzzer, ASan, UBSan, with clang) and runs
# each for a bounded time from its corpus in fuzz/corpus/<target>: 60 s in all by default, or
# ZELTO_FUZZ_SEGUNDOS split among the targets. `make fuzz-largo` gives 1800 s and then folds
# what the run found into fuzz/corpus, minimised (-merge=1), to be committed.
set -euo pipefail
cd "$(dirname "$0")/.."
salida=build-fuzz
total=${ZELTO_FUZZ_SEGUNDOS:-60}
guardar=${ZELTO_FUZZ_GUARDAR:-}
objetivos=$(ls fuzz/*.cpp | xargs -n1 basename | sed 's/\.cpp$//')
por_objetivo=$((total / $(echo "$objetivos" | wc -w)))
mkdir -p "$salida/hallazgos"
node host/empaquetar.mjs . "$salida"
printf '.section .rodata\n.balign 16\n.globl zelto_www_inicio\n.globl zelto_www_fin\nzelto_www_inicio:\n.incbin "%s"\nzelto_www_fin:\n.section .note.GNU-stack,"",@progbits\n' \
  "$(realpath "$salida/www.bin")" >"$salida/arbol.S"
fuentes=$(ls host/*.cpp | grep -v '^host/main.cpp$')

# Seeds of the request target, kept beside its grown corpus.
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
  $'POST /zelto/sync HTTP/1.1\r\nHost: pc\r\n\r\n0123456789ab.j.QUJD.REVG=='
)
mkdir -p fuzz/corpus/peticion fuzz/corpus/nombre
i=0
for s in "${semillas[@]}"; do printf '%s' "$s" >"fuzz/corpus/peticion/semilla$i"; i=$((i + 1)); done
printf '%s' 'Contrato: CL-001/2024?.pdf' >fuzz/corpus/nombre/semilla0
printf '%s' "$(printf '€%.0s' $(seq 94)).pdf" >fuzz/corpus/nombre/semilla1
printf '%s' 'C:\x\..\con.txt' >fuzz/corpus/nombre/semilla2

# The host's sources are compiled once for all targets.
opciones=(-std=c++20 -O1 -g -fno-sanitize-recover=undefined -Ihost)
mkdir -p "$salida/obj"
objetos=()
for f in $fuentes host/platform/posix.cpp; do
  o="$salida/obj/$(basename "${f%.cpp}").o"
  if [ ! -f "$o" ] || [ "$f" -nt "$o" ] || [ -n "$(find host -name '*.h' -newer "$o")" ]; then
    echo "Compilando $f…"
    clang++ "${opciones[@]}" -fsanitize=fuzzer-no-link,address,undefined -c "$f" -o "$o"
  fi
  objetos+=("$o")
done
for objetivo in $objetivos; do
  binario="$salida/$objetivo"
  if [ ! -x "$binario" ] || [ -n "$(find host fuzz -newer "$binario" \( -name '*.cpp' -o -name '*.h' \))" ]; then
    echo "Enlazando $objetivo (clang, libFuzzer)…"
    clang++ "${opciones[@]}" -fsanitize=fuzzer,address,undefined -o "$binario" "fuzz/$objetivo.cpp" \
      "${objetos[@]}" "$salida/arbol.S" -lpthread
  fi
  # The run grows a scratch corpus; the kept one only changes through the merge below.
  trabajo="$salida/corpus-$objetivo"
  mkdir -p "$trabajo"
  echo "Fuzzing $objetivo ${por_objetivo} s…"
  "$binario" -max_total_time="$por_objetivo" -max_len=4096 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$salida/hallazgos/$objetivo-" -print_final_stats=1 "$trabajo" "fuzz/corpus/$objetivo" 2>&1 |
    grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::new_units_added|==[0-9]+==ERROR|SUMMARY|Done)' || true
  if [ -n "$guardar" ]; then
    "$binario" -merge=1 "fuzz/corpus/$objetivo" "$trabajo" 2>&1 | grep -E 'MERGE-OUTER: [0-9]+ new files' || true
  fi
done
if ls "$salida"/hallazgos/* >/dev/null 2>&1; then
  echo "fuzz: hallazgos en $salida/hallazgos" >&2
  exit 1
fi
echo "fuzz: sin hallazgos"
