#!/usr/bin/env bash
# Host figures, measured in one run in a private network namespace: start to first page (cold),
# idle resident memory, binary size, and wrk requests per second for an embedded file of about
# 100 KB against nginx serving the same file from disk.
source "$(dirname "$0")/preparar.bash"
g++ -O2 -o "$trabajo/arranque" bench/arranque.cpp

# The embedded file nearest to 100 KB.
archivo=$(cd "$build/www" && find . -type f -printf '%s %P\n' | awk '{d=$1-102400; if(d<0)d=-d; print d, $1, $2}' | sort -n | head -1)
tam=$(echo "$archivo" | cut -d' ' -f2)
nombre=$(echo "$archivo" | cut -d' ' -f3)

unshare -n bash -s "$bin" "$trabajo" "$build/www" "$nombre" "$tam" <<'MEDIR'
set -euo pipefail
bin=$1 trabajo=$2 www=$3 nombre=$4 tam=$5
ip link set lo up
export LOCALAPPDATA=$trabajo/datos HOME=$trabajo
sync; echo 3 >/proc/sys/vm/drop_caches 2>/dev/null || true
read -r ms pid < <("$trabajo/arranque" "$bin" --sin-ventana 2>/dev/null)
sleep 1
rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
cat >"$trabajo/nginx.conf" <<CONF
worker_processes 1;
pid $trabajo/nginx.pid;
error_log $trabajo/nginx-error.log;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on; tcp_nopush on; tcp_nodelay on;
  keepalive_requests 1000000;
  server { listen 127.0.0.1:8089; root $www; }
}
CONF
nginx -c "$trabajo/nginx.conf"
medir() { wrk -t2 -c16 -d8s -H 'Host: 127.0.0.1:47811' "$1" | awk '/Requests\/sec/ {print $2}'; }
medir "http://127.0.0.1:47811/$nombre" >/dev/null # warm both
zelto_rps=$(medir "http://127.0.0.1:47811/$nombre")
nginx_rps=$(medir "http://127.0.0.1:8089/$nombre")
kill "$(cat "$trabajo/nginx.pid")" "$pid" 2>/dev/null || true
printf 'arranque hasta la primera página (frío): %s ms   (meta < 50 ms)\n' "$ms"
printf 'memoria residente en reposo: %.1f MB   (meta < 10 MB)\n' "$(awk "BEGIN{print $rss/1024}")"
printf 'tamaño del binario: %.1f MB\n' "$(awk "BEGIN{print $(stat -c %s "$bin")/1048576}")"
printf 'wrk, %s (%s bytes): zelto %s req/s, nginx %s req/s, proporción %.2f   (meta >= 0.50)\n' \
  "$nombre" "$tam" "$zelto_rps" "$nginx_rps" "$(awk "BEGIN{print $zelto_rps/$nginx_rps}")"
MEDIR
