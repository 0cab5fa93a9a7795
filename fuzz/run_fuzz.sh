#!/bin/sh
# Builds the import fuzzer with clang in BUILD_FOLDER and runs it for SECONDS
# (default 60), starting from the saved inputs in fuzz/corpus and the
# project's own GEDCOM fixtures. ./test.sh replays those same inputs on every
# run; this script is for searching further.
# Usage: fuzz/run_fuzz.sh BUILD_FOLDER [SECONDS]
#
# To keep what a longer run found, merge it into fuzz/corpus. Only inputs
# that reach code the fixtures and the saved inputs do not are kept, the
# fewest and smallest that do (so the replay in ./test.sh stays quick):
#   rm -rf /tmp/kept && mkdir /tmp/kept
#   cp -r tests/fixtures/import/. data/voorbeeld/. fuzz/corpus/. /tmp/kept/
#   BUILD_FOLDER/import_fuzz -set_cover_merge=1 -use_counters=0 -max_len=8192 \
#     /tmp/kept BUILD_FOLDER/import-corpus
# then copy the new files in /tmp/kept (named by their SHA-1) to fuzz/corpus.
set -eu
build=${1:?"Gebruik: fuzz/run_fuzz.sh BOUWMAP [SECONDEN]"}
seconds=${2:-60}
source=$(cd "$(dirname "$0")/.." && pwd)

"$source/scripts/install-packages.sh" --fuzz
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DBRANTOVEL_FUZZ=ON -DBRANTOVEL_TESTS=OFF -DBRANTOVEL_DESKTOP=OFF -DBRANTOVEL_SANITIZE=OFF >/dev/null
ninja -C "$build" import_fuzz

corpus="$build/import-corpus"
mkdir -p "$corpus"
# New finds go into $corpus, the first folder; the others are only read.
"$build/import_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/" \
  "$corpus" "$source/fuzz/corpus" "$source/tests/fixtures/import" "$source/data/voorbeeld"
