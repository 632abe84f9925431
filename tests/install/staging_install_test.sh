#!/usr/bin/env bash
# Installs the build into a temporary prefix as a packager does, checks that everything is in
# place and that the desktop entry and the metainfo validate, then runs the installed
# caskwell-cli from another working directory with the source tree out of reach.
#   staging_install_test.sh CMAKE BUILD_DIR WITH_APP(0|1)
set -euo pipefail
cmake=$1
build=$2
with_app=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() {
  echo "staging install: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log"

app_id=org.caskwell.Caskwell
expected=(bin/caskwell-cli bin/caskwell-market share/caskwell/category_names.txt
  share/man/man1/caskwell-cli.1 share/man/man1/caskwell-market.1)
if [ "$with_app" = 1 ]; then
  expected+=(bin/caskwell share/man/man1/caskwell.1 "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml" "share/icons/hicolor/scalable/apps/$app_id.svg")
  for size in 16 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
  done
fi
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "$file was not installed"
done

if [ "$with_app" = 1 ]; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry does not validate"
  appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" > "$work/appstream.log" ||
    { cat "$work/appstream.log" >&2; fail "the metainfo does not validate"; }
fi

# A user's environment: another working directory, homes and temporary files of its own, and
# no pointer to the source tree.
mkdir -p "$work/elsewhere" "$work/user" "$work/tmp"
cd "$work/elsewhere"
run() {
  env -u CASKWELL_SOURCE_DIR -u CASKWELL_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME \
    HOME="$work/user" TMPDIR="$work/tmp" "$@"
}
missing_table="找不到类目名称表"

# The demo starts the installed marketplace and copies its sample items.
run "$prefix/bin/caskwell-cli" demo > "$work/demo.out" 2> "$work/demo.err" ||
  { cat "$work/demo.err" >&2; fail "caskwell-cli demo failed"; }
! grep -q "$missing_table" "$work/demo.err" || fail "the installed program did not find the category table"
grep -q "文件写成功" "$work/demo.out" || fail "the demo wrote no package"
grep -Eq "成功下载： [1-9]" "$work/demo.out" || fail "the demo copied no item"

# Without the installed table the program says so: it does not read the source tree.
rm "$prefix/share/caskwell/category_names.txt"
: > "$work/empty.txt"
set +e
run "$prefix/bin/caskwell-cli" --home "$work/home" copy --list "$work/empty.txt" > /dev/null 2> "$work/copy.err"
set -e
grep -q "$missing_table" "$work/copy.err" || fail "without the installed table the program found one elsewhere"

# The user's own homes follow XDG and nothing was left in them by the demo.
[ ! -e "$work/user/.local/share/caskwell" ] || fail "the demo left files in the user's data home"
echo "staging install: all in place in $prefix"
