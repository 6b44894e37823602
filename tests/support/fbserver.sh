# Sourced by tests that need a Firebird server of their own: a private root folder, its own copy
# of the security database with a random SYSDBA password, a free 127.0.0.1 port; never a system
# service. After start_test_server: $root (scratch folder), $port, $password, $server_log.
fbbase=/usr/lib/x86_64-linux-gnu/firebird/3.0
fbserver=/usr/sbin/firebird
fbsecdb=/var/lib/firebird/3.0/system/security3.fdb
fbpid=

stop_test_server() {
  if [ -n "$fbpid" ]; then
    kill "$fbpid" 2>/dev/null || true
    # Under load the server has been seen not to stop on TERM; the test is over, so wait five
    # seconds at most and then stop it hard rather than hang until ctest's time-out.
    local _
    for _ in $(seq 50); do kill -0 "$fbpid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$fbpid" 2>/dev/null || true
    wait "$fbpid" 2>/dev/null || true
  fi
  [ -n "${root:-}" ] && rm -rf "$root"
}

start_test_server() {
  local f
  for f in "$fbserver" "$fbsecdb" "$fbbase/plugins"; do
    [ -e "$f" ] || { echo "missing $f (package firebird3.0-server)"; exit 1; }
  done
  root=$(mktemp -d "${TMPDIR:-/tmp}/${1:-velmora-fbtest}.XXXXXX")
  trap stop_test_server EXIT
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
  password=test-$RANDOM$RANDOM
  server_log=$root/server.log
  # A real copy: the engine does not load its character sets through a linked folder.
  for f in intl plugins lib UDF firebird.msg plugins.conf fbtrace.conf; do cp -rL "$fbbase/$f" "$root/$f"; done
  cp "$fbsecdb" "$root/security3.fdb"
  chmod 600 "$root/security3.fdb"
  cat > "$root/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
UdfAccess = None
SecurityDatabase = $root/security3.fdb
CONF
  cat > "$root/databases.conf" <<CONF
security.db = $root/security3.fdb
{
	RemoteAccess = false
}
CONF
  echo "CREATE OR ALTER USER SYSDBA PASSWORD '$password'; COMMIT;" |
    FIREBIRD=$root FIREBIRD_LOCK=$root/lock isql-fb -q -user SYSDBA "$root/security3.fdb" >/dev/null
  FIREBIRD=$root FIREBIRD_LOCK=$root/lock FIREBIRD_TMP=$root "$fbserver" >"$server_log" 2>&1 &
  fbpid=$!
  local _
  for _ in $(seq 300); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the test server did not start"; cat "$server_log"; exit 1
}
