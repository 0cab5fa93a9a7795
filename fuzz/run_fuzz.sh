#!/bin/sh
# Builds the import fuzzer with clang in BUILD_FOLDER and runs it for SECONDS
# (default 60), starting from the project's own GEDCOM fixtures.
# Usage: fuzz/run_fuzz.sh BUILD_FOLDER [SECONDS]
set -eu
build=${1:?"Gebruik: fuzz/run_fuzz.sh BOUWMAP [SECONDEN]"}
seconds=${2:-60}
source=$(cd "$(dirname "$0")/.." && pwd)

cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DBRANTOVEL_FUZZ=ON -DBRANTOVEL_TESTS=OFF -DBRANTOVEL_DESKTOP=OFF -DBRANTOVEL_SANITIZE=OFF >/dev/null
ninja -C "$build" import_fuzz

corpus="$build/import-corpus"
mkdir -p "$corpus"
# Seeds: our fixtures and the example tree; new finds go into $corpus.
"$build/import_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/" \
  "$corpus" "$source/tests/fixtures/import" "$source/data/voorbeeld"
