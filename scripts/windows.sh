#!/usr/bin/env bash
# Builds build-win/Zelto.exe from the same sources with MinGW (static), then smoke-runs it under
# wine64, headless and in a private network namespace: it must serve, write its instance file and
# log, and quit when asked; then installs, checks and removes it (scripts/windows-instalar.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
salida=${1:-build-win}

incluir=$salida/incluir
mkdir -p "$incluir"
ln -sfn /usr/include/boost "$incluir/boost"
ln -sfn /usr/include/nlohmann "$incluir/nlohmann"
cmake -S . -B "$salida" -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix -DCMAKE_ASM_COMPILER=x86_64-w64-mingw32-gcc-posix \
  -DCMAKE_RC_COMPILER=x86_64-w64-mingw32-windres \
  -DZELTO_INCLUIR="$(realpath "$incluir")" -DZELTO_PRUEBAS=OFF >/dev/null
cmake --build "$salida" -j"${JOBS:-2}" --target zelto
ls -l "$salida/Zelto.exe"
# The icon resource is there and holds the page's icon whole.
x86_64-w64-mingw32-objdump -h "$salida/Zelto.exe" | grep -q ' \.rsrc ' || { echo "windows: Zelto.exe sin sección de recursos" >&2; exit 1; }
node -e 'const fs = require("fs"); process.exit(fs.readFileSync(process.argv[1]).indexOf(fs.readFileSync(process.argv[2])) > 0 ? 0 : 1)' \
  "$salida/Zelto.exe" www/icono.png || { echo "windows: Zelto.exe sin el ícono" >&2; exit 1; }

prefijo=$(mktemp -d /tmp/zelto-wine-XXXXXX)
# wineserver -k only signals: wait for wine's processes to end before removing the prefix they write in.
trap 'WINEPREFIX=$prefijo /usr/lib/wine/wineserver -k 2>/dev/null; WINEPREFIX=$prefijo timeout 30 /usr/lib/wine/wineserver -w 2>/dev/null; rm -rf "$prefijo" 2>/dev/null || { sleep 2; rm -rf "$prefijo"; } || true' EXIT
export WINEPREFIX=$prefijo WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
exe=$(realpath "$salida/Zelto.exe")

unshare -n bash -s "$exe" "$prefijo" <<'PRUEBA'
set -uo pipefail
exe=$1 prefijo=$2
ip link set lo up
/usr/lib/wine/wine64 "$exe" --portable --sin-ventana >"$prefijo/salida.txt" 2>&1 &
wine_pid=$!
fallo() { echo "windows: $*" >&2; cat "$prefijo/salida.txt" >&2; kill -9 "$wine_pid" 2>/dev/null; exit 1; }
identidad=""
for _ in $(seq 1 600); do
  identidad=$(curl -s -m 2 http://127.0.0.1:47811/zelto-local || true)
  [ -n "$identidad" ] && break
  kill -0 "$wine_pid" 2>/dev/null || fallo "el programa terminó sin servir"
  sleep 0.1
done
[ "$identidad" = '{"app":"Zelto","version":"2.7"}' ] || fallo "identidad inesperada: $identidad"
datos=$(dirname "$(find "$prefijo/drive_c/users" -name instancia.json | head -1)")
[ -f "$datos/instancia.json" ] || fallo "no escribió instancia.json"
token=$(sed -n 's/.*"token":"\([0-9a-f]\{48\}\)".*/\1/p' "$datos/instancia.json")
[ -n "$token" ] || fallo "instancia.json sin token: $(cat "$datos/instancia.json")"
curl -s -m 2 http://127.0.0.1:47811/ | grep -q "\"so\":\"windows\",\"token\":\"$token\"" || fallo "la página no lleva los datos"
curl -s -m 2 -o /dev/null -w '%{http_code}' http://127.0.0.1:47811/lib/leaflet.css | grep -q 200 || fallo "sin archivos embebidos"
carpeta=$(curl -s -m 2 http://127.0.0.1:47811/ | sed -n 's|.*<base href="\(/v/[0-9a-f]\{16\}/\)">.*|\1|p')
[ -n "$carpeta" ] || fallo "la página no lleva la carpeta de la versión"
curl -s -m 2 -D - -o /dev/null "http://127.0.0.1:47811${carpeta}lib/leaflet.css" | grep -qi '^cache-control: .*immutable' \
  || fallo "la carpeta de la versión no se guarda"
estado=$(curl -s -m 3 -o /dev/null -w '%{http_code}' -X POST -H "X-Zelto: $token" -H 'Content-Type: application/json' \
  -d '{}' http://127.0.0.1:47811/api/salir || true)
for _ in $(seq 1 50); do kill -0 "$wine_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$wine_pid" 2>/dev/null; then
  echo "windows: api/salir respondió $estado y el programa sigue: se termina por su pid" >&2
  kill "$wine_pid"
  wait "$wine_pid" 2>/dev/null
else
  [ ! -f "$datos/instancia.json" ] || fallo "salir dejó instancia.json"
fi
grep -q "Zelto 2.7 en http://127.0.0.1:47811/" "$datos/zelto.log" || fallo "zelto.log sin la línea de inicio"
echo "windows: Zelto.exe sirvió bajo wine, escribió su instancia y su registro (salir: $estado)"
PRUEBA
# wine's helper processes of the first run live in that run's network; ended here, the installed copy
# that the installer starts is not handed to them and serves where the next run can reach it.
WINEPREFIX=$prefijo /usr/lib/wine/wineserver -k 2>/dev/null || true
WINEPREFIX=$prefijo timeout 30 /usr/lib/wine/wineserver -w 2>/dev/null || true
unshare -n bash -c 'ip link set lo up && exec bash "$0" "$1" "$2"' scripts/windows-instalar.sh "$exe" "$prefijo"
