#!/usr/bin/env bash
# Host figures with 2,000 idle connections held open by a neighbour, in a private network
# namespace: resident memory and open descriptors before and with them, and wrk requests per
# second for the page and the identity answer while they stay open.
source "$(dirname "$0")/preparar.bash"

unshare -n bash -s "$bin" "$trabajo" <<'MEDIR'
set -euo pipefail
bin=$1 trabajo=$2
ip link set lo up
ulimit -n "$(ulimit -Hn)"
export LOCALAPPDATA=$trabajo/datos HOME=$trabajo
"$bin" --sin-ventana 2>/dev/null &
pid=$!
for _ in $(seq 100); do (exec 3<>/dev/tcp/127.0.0.1/47811) 2>/dev/null && break; sleep 0.05; done
sleep 0.5
memoria() { awk '/VmRSS/ {printf "%.1f", $2/1024}' /proc/$pid/status; }
descriptores() { ls /proc/$pid/fd | wc -l; }
hilos() { awk '/Threads/ {print $2}' /proc/$pid/status; }
rss0=$(memoria) fd0=$(descriptores) hilos0=$(hilos)

# The neighbour: 2,000 connections that never send a byte, held until killed.
python3 - "$trabajo/listo" <<'PY' &
import socket, sys, time
abiertas = [socket.create_connection(("127.0.0.1", 47811)) for _ in range(2000)]
open(sys.argv[1], "w").write(str(len(abiertas)))
time.sleep(3600)
PY
vecino=$!
for _ in $(seq 200); do [ -s "$trabajo/listo" ] && break; sleep 0.05; done
sleep 1
rss1=$(memoria) fd1=$(descriptores) hilos1=$(hilos)
medir() { wrk -t2 -c16 -d6s -H 'Host: 127.0.0.1:47811' "$1" | awk '/Requests\/sec/ {print $2}'; }
pagina=$(medir http://127.0.0.1:47811/)
identidad=$(medir http://127.0.0.1:47811/zelto-local)
rss2=$(memoria) fd2=$(descriptores)
vivo=$(kill -0 "$pid" 2>/dev/null && echo sí || echo no)
kill "$vecino" "$pid" 2>/dev/null || true
printf 'en reposo: %s MB residentes, %s descriptores, %s hilos\n' "$rss0" "$fd0" "$hilos0"
printf 'con %s conexiones ociosas abiertas: %s MB residentes, %s descriptores, %s hilos\n' \
  "$(cat "$trabajo/listo")" "$rss1" "$fd1" "$hilos1"
printf 'wrk mientras siguen abiertas: página %s req/s, identidad %s req/s\n' "$pagina" "$identidad"
printf 'después de wrk: %s MB residentes, %s descriptores; proceso vivo: %s\n' "$rss2" "$fd2" "$vivo"
MEDIR
