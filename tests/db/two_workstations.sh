#!/usr/bin/env bash
# Two (and more) workstations inserting into one table at once through a Firebird server of our
# own: a private root folder, its own copy of the security database, a free loopback port.
set -euo pipefail
worker=$1
cli=$2
workers=${WORKERS:-3}
rows=${ROWS:-150}

fbbase=/usr/lib/x86_64-linux-gnu/firebird/3.0
server=/usr/sbin/firebird
secdb=/var/lib/firebird/3.0/system/security3.fdb
for f in "$server" "$secdb" "$fbbase/plugins"; do
  [ -e "$f" ] || { echo "missing $f (package firebird3.0-server)"; exit 1; }
done

root=$(mktemp -d /tmp/velmora-fbtest.XXXXXX)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
password=test-$RANDOM$RANDOM
# A real copy: the engine does not load its character sets through a linked folder.
for f in intl plugins lib UDF firebird.msg plugins.conf fbtrace.conf; do cp -rL "$fbbase/$f" "$root/$f"; done
cp "$secdb" "$root/security3.fdb"
chmod 600 "$root/security3.fdb"
cat > "$root/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
UdfAccess = None
CONF
cat > "$root/databases.conf" <<CONF
security.db = $root/security3.fdb
{
	RemoteAccess = false
}
CONF
export FIREBIRD=$root FIREBIRD_LOCK=$root/lock FIREBIRD_TMP=$root
echo "CREATE OR ALTER USER SYSDBA PASSWORD '$password'; COMMIT;" | isql-fb -q -user SYSDBA "$root/security3.fdb" >/dev/null

"$server" >"$root/server.log" 2>&1 &
pid=$!
for _ in $(seq 300); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.1
done
unset FIREBIRD FIREBIRD_LOCK FIREBIRD_TMP

db="127.0.0.1/$port:$root/VELKOOP.GDB"
"$cli" --user SYSDBA --password "$password" create-db "$db"

pids=()
for w in $(seq "$workers"); do
  "$worker" insert "$db" "$password" "w$w" "$rows" & pids+=($!)
done
fail=0
for p in "${pids[@]}"; do wait "$p" || fail=1; done
[ "$fail" = 0 ] || { echo "a worker failed"; cat "$root/server.log"; exit 1; }

total=$((workers * rows))
"$worker" check "$db" "$password" "$total"
