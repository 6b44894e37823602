#!/usr/bin/env bash
# A new school's database made on a Firebird server of our own: a private root folder, its own
# copy of the security database, a free loopback port.
set -euo pipefail
test_program=$1

. "$(dirname "$0")/../support/fbserver.sh"
# A short folder name: the school file path it leads to must stay within 50 characters.
start_test_server vfbschools

mkdir "$root/data"
VELMORA_TEST_SERVER="127.0.0.1/$port" VELMORA_TEST_ROOT="$root/data" VELMORA_TEST_PASSWORD="$password" \
  QT_QPA_PLATFORM=offscreen "$test_program" || { cat "$server_log"; exit 1; }
