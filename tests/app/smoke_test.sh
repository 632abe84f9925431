#!/usr/bin/env bash
# Starts the real desktop program under a virtual X server on the sample marketplace; it saves
# pictures of its main window and of the generation wizard and ends by itself.
#   smoke_test.sh PROGRAM OUTPUT_DIR
set -euo pipefail
program=$1
out=$2

# Chinese captions need a font that has them.
if [ -z "$(fc-list :lang=zh family)" ]; then
  echo "smoke test: no font with Chinese characters is installed (fonts-noto-cjk)" >&2
  exit 1
fi

rm -rf "$out"
mkdir -p "$out"
timeout 240 xvfb-run -a -s "-screen 0 1280x1024x24" "$program" --demo --screenshots "$out"

for picture in main-window.png wizard.png; do
  file="$out/$picture"
  if [ ! -s "$file" ]; then
    echo "smoke test: $picture was not saved" >&2
    exit 1
  fi
  # A window with its controls and text is far more than a few hundred bytes of one colour.
  if [ "$(stat -c %s "$file")" -lt 10000 ]; then
    echo "smoke test: $picture looks empty" >&2
    exit 1
  fi
done
echo "smoke test: pictures in $out"
