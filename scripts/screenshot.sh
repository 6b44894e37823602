#!/usr/bin/env bash
# Renders the main window of a fresh installation (offscreen) into docs/main-window.png.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '[General]\nDataFolder=%s/data\n' "$tmp" > "$tmp/velmora.ini"
VELMORA_SETTINGS="$tmp/velmora.ini" QT_QPA_PLATFORM=offscreen "$build/src/app/velmora" --screenshot docs/main-window.png
echo "docs/main-window.png"
