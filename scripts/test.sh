#!/usr/bin/env bash
# Builds, then runs every test (logic against real Firebird, windows offscreen).
# The server-mode tests get a Firebird server of their own on 127.0.0.1
# (scripts/fbserver.sh), started here and stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/build.sh

fb_dir=""
stop_server() {
  if [ -n "$fb_dir" ]; then bash "$root/scripts/fbserver.sh" stop "$fb_dir"; fi
}
trap stop_server EXIT

server=$(bash scripts/fbserver.sh start)
fb_dir=$(sed -n 's/^DIR=//p' <<< "$server")
DIARIO_FB_SERVER=$(sed -n 's/^SERVER=//p' <<< "$server")
export DIARIO_FB_SERVER DIARIO_FB_SERVER_DIR="$fb_dir/data"
echo "Servidor Firebird de teste: $DIARIO_FB_SERVER (pid $(sed -n 's/^PID=//p' <<< "$server"))"

export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
