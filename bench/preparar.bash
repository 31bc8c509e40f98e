# Sourced by the host benchmarks (bench/*.sh): the build's binary in $bin and a scratch folder
# in $trabajo, removed on exit.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
bin=$build/zelto
[ -x "$bin" ] || { echo "falta $bin (make build)"; exit 1; }
trabajo=$(mktemp -d /tmp/zelto-bench-XXXXXX)
trap 'rm -rf "$trabajo"' EXIT
