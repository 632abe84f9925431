#!/usr/bin/env bash
# Runs every fuzz target of a build folder for a few seconds, starting from its seed corpus.
# New inputs go to BUILD/fuzz-corpus/<name>, findings to BUILD/fuzz-findings/ (the tree's
# corpus stays as it is). Usage: fuzz/run.sh BUILD SECONDS
set -euo pipefail
build=$1
seconds=$2
source_dir=$(cd "$(dirname "$0")" && pwd)
status=0
for corpus in "$source_dir"/corpus/*/; do
  name=$(basename "$corpus")
  mkdir -p "$build/fuzz-corpus/$name" "$build/fuzz-findings"
  echo "== fuzz_$name: ${seconds}s"
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$name-" \
      "$build/fuzz-corpus/$name" "$corpus" 2>"$build/fuzz-findings/$name.log"; then
    tail -40 "$build/fuzz-findings/$name.log"
    status=1
  else
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$build/fuzz-findings/$name.log" || true
  fi
done
exit $status
