#!/usr/bin/env bash
# run_tokenise_fuzz.sh [SECONDS]: builds the tokeniser's fuzz target with
# clang's libFuzzer and the sanitizers, and runs it (default 60 seconds).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${TMPDIR:-/tmp}/qv_tokenise_fuzz
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root" \
  "$root/fuzz/tokenise_fuzz.cpp" \
  "$root"/algebra/core/{tokeniser,token_scanner,structure_pass,keyword_table,calc_text,kernel_flags}.cpp \
  "$root"/storage/main_memory_*.cpp -o "$out/tokenise_fuzz"
"$out/tokenise_fuzz" -max_total_time="${1:-60}" -max_len=4096 "$out/corpus"
