#!/usr/bin/env bash
# Two (and more) workstations inserting into one table at once through a Firebird server of our
# own: a private root folder, its own copy of the security database, a free loopback port.
set -euo pipefail
worker=$1
cli=$2
workers=${WORKERS:-3}
rows=${ROWS:-150}

. "$(dirname "$0")/../support/fbserver.sh"
start_test_server velmora-fbtest

db="127.0.0.1/$port:$root/VELKOOP.GDB"
"$cli" --user SYSDBA --password "$password" create-db "$db"

pids=()
for w in $(seq "$workers"); do
  "$worker" insert "$db" "$password" "w$w" "$rows" & pids+=($!)
done
fail=0
for p in "${pids[@]}"; do wait "$p" || fail=1; done
[ "$fail" = 0 ] || { echo "a worker failed"; cat "$server_log"; exit 1; }

total=$((workers * rows))
"$worker" check "$db" "$password" "$total"
