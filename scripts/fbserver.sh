#!/usr/bin/env bash
# A Firebird server of the suite's own on 127.0.0.1: its own configuration,
# security database (with the suite's user QORZOLV8), lock directory and data
# directory, so that it shares nothing with the embedded tests or with any other
# server on the machine. Used by scripts/test.sh for the server-mode tests and by
# the tests that stop a server in the middle of a job.
#
#   fbserver.sh start [DIR]  prepares DIR (a new directory when none is given) and
#                            starts the server there; prints DIR=..., SERVER=...
#                            (the `Servidor` value) and PID=... . A DIR that held a
#                            server before is started again on its old port.
#   fbserver.sh kill DIR     kills the server at once (SIGKILL), keeping DIR.
#   fbserver.sh stop DIR     stops the server and removes DIR.
set -euo pipefail

FB_LIB=/usr/lib/$(gcc -dumpmachine)/firebird/3.0
FB_SECURITY_SQL=/usr/share/firebird/3.0/security.sql

pid_of() {
  cat "$1/server.pid" 2>/dev/null || true
}

running() {
  [ -n "$1" ] && [ -e "/proc/$1" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# Written before anything runs with this root: without it the engine would use
# the system's security database.
write_server_conf() {
  cat > "$1/firebird.conf" <<EOF
RemoteServicePort = $2
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $1/security3.fdb
UdfAccess = None
EOF
}

prepare_server_dir() {
  local dir=$1
  umask 022
  chmod 755 "$dir"
  mkdir -p "$dir/lock" "$dir/tmp" "$dir/data"
  for f in plugins UDF lib firebird.msg plugins.conf; do
    ln -sfn "$FB_LIB/$f" "$dir/$f"
  done
  # The engine does not take the character sets from a linked module: without a
  # copy under this root, WIN1252 is "not installed".
  mkdir -p "$dir/intl"
  cp "$FB_LIB/intl/libfbintl.so" "$FB_LIB/intl/fbintl.conf" "$dir/intl/"
  write_server_conf "$dir" 3050
  cat > "$dir/databases.conf" <<EOF
security.db = $dir/security3.fdb
{
  RemoteAccess = false
}
EOF
  # The security database is made the way the Debian package makes its own, then
  # the suite's fixed user is added to it; both through the embedded engine, with
  # this directory's configuration, before the server runs.
  (
    export FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" LANG=C
    echo "create database '$dir/security3.fdb';" | isql-fb -q
    isql-fb -q -user SYSDBA -i "$FB_SECURITY_SQL" "$dir/security3.fdb"
    printf "create user QORZOLV8 password 'kwbx';\ngrant create database to user QORZOLV8;\ncommit;\n" |
      isql-fb -q -user SYSDBA "$dir/security3.fdb"
  ) > "$dir/prepare.log" 2>&1
  if [ "$(id -u)" = 0 ]; then
    chown -R firebird:firebird "$dir/lock" "$dir/tmp" "$dir/data" "$dir/security3.fdb"
  fi
  chmod 1777 "$dir/data"
}

# The server's command: root hands it to the `firebird` user. One process from
# start to end, so that its pid is the server's; in a session of its own, so
# that it outlives this script and no terminal signal reaches it.
server_command() {
  local dir=$1
  local env=(env FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp")
  if [ "$(id -u)" = 0 ]; then
    server=(setsid setpriv --reuid=firebird --regid=firebird --init-groups -- "${env[@]}" /usr/sbin/firebird)
  else
    server=(setsid "${env[@]}" /usr/sbin/firebird)
  fi
}

# A server asked to stop may wait for its network threads indefinitely; its data
# is thrown away, so it gets a short grace and is then killed.
stop_pid() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 15); do
    running "$pid" || break
    sleep 0.2
  done
  kill -KILL "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    running "$pid" || break
    sleep 0.1
  done
}

# Starts the server on `port` and waits until it listens (up to a minute: the
# machine may be busy building). Fails when it does not come up.
try_port() {
  local dir=$1 port=$2 pid
  write_server_conf "$dir" "$port"
  "${server[@]}" > "$dir/server.log" 2>&1 < /dev/null &
  pid=$!
  echo "$pid" > "$dir/server.pid"
  for _ in $(seq 300); do
    running "$pid" || return 1
    if port_in_use "$port"; then
      echo "$port" > "$dir/server.port"
      return 0
    fi
    sleep 0.2
  done
  stop_pid "$pid"
  return 1
}

# The suite names a server on the default port by its host alone.
server_name() {
  if [ "$1" = 3050 ]; then echo localhost; else echo "localhost/$1"; fi
}

report() {
  echo "DIR=$1"
  echo "SERVER=$(server_name "$2")"
  echo "PID=$(pid_of "$1")"
}

# A root whose server runs already is only reported.
start() {
  local dir=${1:-} port ports
  if [ -z "$dir" ]; then dir=$(mktemp -d /tmp/diario-fbserver-XXXXXX); fi
  mkdir -p "$dir"
  if [ ! -f "$dir/security3.fdb" ]; then prepare_server_dir "$dir"; fi
  if [ -f "$dir/server.port" ] && running "$(pid_of "$dir")"; then
    report "$dir" "$(cat "$dir/server.port")"
    return 0
  fi
  server_command "$dir"
  # A server started again keeps its port, so that the names its clients hold
  # still reach it.
  if [ -f "$dir/server.port" ]; then ports=$(cat "$dir/server.port"); else ports=$(seq 3050 3099); fi
  for port in $ports; do
    if port_in_use "$port"; then continue; fi
    if try_port "$dir" "$port"; then
      report "$dir" "$port"
      return 0
    fi
  done
  echo "Não foi possível iniciar o servidor Firebird de teste:" >&2
  cat "$dir/server.log" >&2 || true
  return 1
}

case "${1:-}" in
  start) start "${2:-}" ;;
  kill)
    pid=$(pid_of "$2")
    if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi
    for _ in $(seq 50); do running "$pid" || break; sleep 0.1; done
    ;;
  stop)
    stop_pid "$(pid_of "$2")"
    rm -rf "$2"
    ;;
  *)
    echo "uso: $0 start [DIR] | kill DIR | stop DIR" >&2
    exit 2
    ;;
esac
