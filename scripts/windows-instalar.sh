#!/usr/bin/env bash
# Installation smoke run of Zelto.exe under wine (called by windows.sh, inside a private network
# namespace): install into the wine prefix, check the files and the uninstall entry with wine's
# reg, check that the installed copy serves, then remove it with its data. The questions are
# answered beforehand through ZELTO_PRUEBA_RESPUESTAS (no message box can be clicked here).
set -uo pipefail
exe=$1 prefijo=$2
wine=/usr/lib/wine/wine64
clave='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZeltoRorizedod'
export ZELTO_SIN_VENTANA=1
fallo() { echo "windows (instalación): $*" >&2; [ -n "${datos:-}" ] && cat "$datos/zelto.log" >&2; exit 1; }

esperar_servicio() {
  for _ in $(seq 1 300); do
    [ "$(curl -s -m 2 http://127.0.0.1:47811/zelto-local)" = '{"app":"Zelto","version":"2.7"}' ] && return 0
    sleep 0.1
  done
  return 1
}
salir() {
  local token
  token=$(sed -n 's/.*"token":"\([0-9a-f]\{48\}\)".*/\1/p' "$datos/instancia.json")
  curl -s -m 3 -o /dev/null -X POST -H "X-Zelto: $token" -H 'Content-Type: application/json' -d '{}' \
    http://127.0.0.1:47811/api/salir || true
  for _ in $(seq 1 50); do curl -s -m 1 http://127.0.0.1:47811/zelto-local >/dev/null || return 0; sleep 0.1; done
  fallo "la copia instalada no terminó al pedírselo"
}

ZELTO_PRUEBA_RESPUESTAS=si "$wine" "$exe" >"$prefijo/instalar.txt" 2>&1 || fallo "el instalador terminó con error"
instalado=$(find "$prefijo/drive_c/users" -path '*/Programs/ZeltoRorizedod/Zelto.exe' | head -1)
[ -n "$instalado" ] || fallo "no quedó Programs/ZeltoRorizedod/Zelto.exe"
programa=$(dirname "$instalado")
datos=$(dirname "$(dirname "$programa")")/ZeltoRorizedod
cmp -s "$exe" "$instalado" || fallo "la copia instalada difiere del programa"
[ "$(cat "$programa/version.txt")" = "2.7" ] && [ "$(stat -c %s "$programa/version.txt")" = 3 ] || fallo "version.txt no es «2.7»"
esperar_servicio || fallo "la copia instalada no sirve"
grep -q "instalado en C:.*Programs.ZeltoRorizedod.Zelto.exe" "$datos/zelto.log" || fallo "zelto.log sin «instalado en»"

entrada=$("$wine" reg query "$clave" 2>/dev/null | tr -d '\r')
hoy=$(date +%Y%m%d)
kib=$(( $(stat -c %s "$instalado") / 1024 ))
for linea in 'DisplayName    REG_SZ    Zelto Pr' 'DisplayVersion    REG_SZ    2.7' 'Publisher    REG_SZ    Zelto Pr' \
  'DisplayIcon    REG_SZ    C:\' 'InstallLocation    REG_SZ    C:\' 'UninstallString    REG_SZ    "C:\' \
  'NoModify    REG_DWORD    0x1' 'NoRepair    REG_DWORD    0x1' "EstimatedSize    REG_DWORD    $(printf '0x%x' "$kib")" \
  "InstallDate    REG_SZ    $hoy"; do
  grep -qF "    $linea" <<<"$entrada" || fallo "falta en la entrada de desinstalación: $linea"$'\n'"$entrada"
done
grep -qE 'UninstallString    REG_SZ    "C:\\.*\\Programs\\ZeltoRorizedod\\Zelto\.exe" --desinstalar$' <<<"$entrada" \
  || fallo "UninstallString inesperado: $entrada"
grep -qE 'InstallLocation    REG_SZ    C:\\.*\\Programs\\ZeltoRorizedod$' <<<"$entrada" || fallo "InstallLocation inesperado"
salir

# The same version started again from elsewhere: no question, the installed copy is started.
antes=$(grep -c 'mensaje: ' "$datos/zelto.log")
"$wine" "$exe" >>"$prefijo/instalar.txt" 2>&1 || fallo "el segundo inicio terminó con error"
esperar_servicio || fallo "el segundo inicio no abrió la copia instalada"
[ "$(grep -c 'mensaje: ' "$datos/zelto.log")" = "$antes" ] || fallo "preguntó otra vez"
salir

ZELTO_PRUEBA_RESPUESTAS=si,si "$wine" "$instalado" --desinstalar >>"$prefijo/instalar.txt" 2>&1 || fallo "la desinstalación terminó con error"
"$wine" reg query "$clave" >/dev/null 2>&1 && fallo "la entrada de desinstalación sigue"
for _ in $(seq 1 100); do [ -e "$programa" ] || [ -e "$datos" ] || break; sleep 0.1; done
[ -e "$programa" ] && fallo "la carpeta del programa sigue tras desinstalar"
[ -e "$datos" ] && fallo "la carpeta de datos sigue aunque se pidió borrarla"
echo "windows: instaló en $programa (10 valores en el registro), abrió la copia instalada y la desinstaló con sus datos"
