#!/usr/bin/env bash
# Installs what the build and the tests need and is not on the machine yet:
# Debian packages (as root) and the npm tree from the lockfile. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

paquetes=(cmake g++ make pkg-config clang clang-format
  libboost1.81-dev nlohmann-json3-dev libgtest-dev
  chromium poppler-utils xvfb nodejs npm
  fonts-noto-color-emoji  # the country flags draw as flags, not as empty boxes
  python3-openpyxl python3-docx libreoffice-writer-nogui libreoffice-calc-nogui  # independent readers of the exported files
  desktop-file-utils nginx-light)  # the Linux menu entry's check; the published web app's server in the tests
[ "${ZELTO_EXTRAS:-}" = bench ] && paquetes+=(wrk)
[ "${ZELTO_EXTRAS:-}" = fuzz ] && paquetes+=(libfuzzer-14-dev libclang-rt-14-dev)
[ "${ZELTO_EXTRAS:-}" = windows ] && paquetes+=(g++-mingw-w64-x86-64-posix wine64)

faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
# node and npm may come from outside Debian's packages; only install them when missing
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtrados=()
  for p in "${faltan[@]}"; do [[ $p == nodejs || $p == npm ]] || filtrados+=("$p"); done
  faltan=("${filtrados[@]}")
fi
if [ ${#faltan[@]} -gt 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "Faltan paquetes de Debian: ${faltan[*]} (instálalos como root)" >&2
    exit 1
  fi
  echo "Instalando: ${faltan[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${faltan[@]}" >/dev/null
fi

# npm ci only when the lockfile changed since the last install
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
