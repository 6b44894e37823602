#!/bin/sh
# velmora-cli runs on machines without a display: it loads Qt Core but no widget library.
set -eu
libs=$(ldd "$1") || { echo "ldd failed on $1"; exit 1; }
echo "$libs" | grep -q 'libQt6Core' || { echo "ldd lists no Qt Core for $1:"; echo "$libs"; exit 1; }
if echo "$libs" | grep -E 'libQt6(Widgets|PrintSupport)'; then
  echo "$1 loads the widget libraries above"
  exit 1
fi
