#!/usr/bin/env bash
# Installs the build into a temporary prefix as a packager does, checks that everything is in
# place and that the desktop entry and the metainfo validate, then runs the installed
# caskwell-cli from another working directory with the build and source trees out of reach.
#   staging_install_test.sh CMAKE BUILD_DIR SOURCE_DIR WITH_APP(0|1)
set -euo pipefail
cmake=$1
build=$(realpath "$2")
source=$(realpath "$3")
with_app=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() {
  echo "staging install: $*" >&2
  exit 1
}

# Stripped, as the package has them.
"$cmake" --install "$build" --prefix "$prefix" --strip > "$work/install.log"

app_id=org.caskwell.Caskwell
expected=(bin/caskwell-cli lib/caskwell/caskwell-market share/caskwell/category_names.txt
  share/caskwell/rules.ini share/man/man1/caskwell-cli.1.gz share/man/man1/caskwell-market.1.gz
  share/doc/caskwell/copyright share/doc/caskwell/changelog.gz
  share/bash-completion/completions/caskwell-cli share/zsh/vendor-completions/_caskwell-cli)
if [ "$with_app" = 1 ]; then
  expected+=(bin/caskwell share/man/man1/caskwell.1.gz "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml" "share/icons/hicolor/scalable/apps/$app_id.svg")
  for size in 16 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
  done
fi
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "$file was not installed"
done
[ ! -e "$prefix/bin/caskwell-market" ] || fail "the sample marketplace is a command in bin"

# No installed program holds a path of the machine that built it, nor looks there.
for program in "$prefix"/bin/* "$prefix/lib/caskwell/caskwell-market"; do
  ! grep -qF -e "$build" -e "$source" "$program" || fail "$program holds the path of the build or source tree"
done

if [ "$with_app" = 1 ]; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry does not validate"
  appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" > "$work/appstream.log" ||
    { cat "$work/appstream.log" >&2; fail "the metainfo does not validate"; }
fi

# A user's environment: another working directory, homes and temporary files of its own, no
# pointer to the source tree, and, where a mount namespace can be had, the build and source trees
# moved away (an empty folder mounted over each).
mkdir -p "$work/elsewhere" "$work/user" "$work/tmp"
cd "$work/elsewhere"
hide=()
if unshare -rm true 2> /dev/null; then
  hide=(unshare -rm sh -c 'mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && shift 2 && exec "$@"'
    hide "$build" "$source")
else
  echo "staging install: no mount namespace here; the build tree stays in place" >&2
fi
run() {
  env -u CASKWELL_SOURCE_DIR -u CASKWELL_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME \
    -u XDG_STATE_HOME HOME="$work/user" TMPDIR="$work/tmp" "${hide[@]}" "$@"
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
