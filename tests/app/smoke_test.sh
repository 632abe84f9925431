#!/usr/bin/env bash
# Starts the real desktop program under a virtual X server on the sample marketplace; it saves
# pictures of its main window and of the generation wizard and ends by itself. Then it ends the
# program with SIGTERM. Neither way leaves the demo's temporary home behind.
#   smoke_test.sh PROGRAM OUTPUT_DIR
set -euo pipefail
program=$1
out=$2

# Chinese captions need a font that has them.
if [ -z "$(fc-list :lang=zh family)" ]; then
  echo "smoke test: no font with Chinese characters is installed (fonts-noto-cjk)" >&2
  exit 1
fi

# The demo makes its home in the temporary folder; every way out must take it away.
demo_tmp=$(mktemp -d)
trap 'rm -rf "$demo_tmp"' EXIT
no_demo_home_left() {
  if compgen -G "$demo_tmp/caskwell-demo-*" >/dev/null; then
    echo "smoke test: the demo's home was left behind $1" >&2
    exit 1
  fi
}

# As root without the browser's sandbox switched off the program says what to set, before it
# makes anything.
if [ "$(id -u)" = 0 ]; then
  set +e
  TMPDIR=$demo_tmp env -u QTWEBENGINE_DISABLE_SANDBOX "$program" --demo 2> "$demo_tmp/root.err"
  status=$?
  set -e
  [ "$status" = 1 ] && grep -q "QTWEBENGINE_DISABLE_SANDBOX=1" "$demo_tmp/root.err" || {
    echo "smoke test: as root without QTWEBENGINE_DISABLE_SANDBOX=1 the program did not say so" >&2
    exit 1
  }
  no_demo_home_left "as root without the sandbox switched off"
fi

# The program makes the folder of its pictures.
rm -rf "$out"
TMPDIR=$demo_tmp timeout 240 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --demo --screenshots "$out"
no_demo_home_left "after the pictures"

# Ended by a signal, as `kill` or the end of a desktop session does.
status=0
TMPDIR=$demo_tmp timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0" --demo & pid=$!
  for _ in $(seq 1 300); do
    compgen -G "$TMPDIR/caskwell-demo-*" >/dev/null && break
    sleep 0.1
  done
  sleep 2
  kill -TERM "$pid"
  wait "$pid"' "$program" || status=$?
if [ "$status" -ne 143 ]; then
  echo "smoke test: the program did not end on SIGTERM as asked (status $status)" >&2
  exit 1
fi
no_demo_home_left "after SIGTERM"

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
