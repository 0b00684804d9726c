#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test twice: once in a
# normal build and once under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Each phase's wall time and the CPU time (user + system) of the commands it
# ran, printed again at the end.
phases=()
phase_start=$(date +%s)
phase_cpu=0
times_file=$(mktemp)
# phase NAME [EXTRA]: EXTRA is CPU seconds this shell does not see.
phase() {
  local now cpu; now=$(date +%s)
  # `times` runs in this shell (not in a subshell, whose children are none):
  # its second line is the CPU time of the finished commands it started.
  times > "$times_file"
  cpu=$(awk 'NR == 2 {
    for (i = 1; i <= 2; i++) { split($i, t, "m"); total += t[1] * 60 + t[2] }
    printf "%d", total + 0.5 }' "$times_file")
  local extra; extra=$(awk -v e="${2:-0}" 'BEGIN { printf "%d", e + 0.5 }')
  phases+=("$1: $((now - phase_start)) s wall, $((cpu - phase_cpu + extra)) s CPU")
  phase_start=$now
  phase_cpu=$cpu
}
# The tests' Python scripts run in children of the build's fork server
# (tools/pyfork), detached from this shell: the server is stopped after a
# build's tests and prints the CPU seconds it and its children took.
pyfork_cpu() {
  /usr/bin/python3 -S "$root/tools/pyfork/client.py" "$1/pyfork" --stop
}
report() {
  rm -f "$times_file"
  echo "== time by phase"
  printf '  %s\n' "${phases[@]}"
}
trap report EXIT

bash "$root/scripts/install-deps.sh"
phase "install check"
jobs=$(nproc)
# Each test executable runs in shards of about 25 tests, one CTest entry a
# shard: every test runs, and process starts (most of a small test's time,
# above all under the sanitizers) drop from thousands to a few hundred.
shard=-DQV_TEST_SHARD_SIZE=25
# The tests' own sources are compiled unoptimised (the code they test keeps
# its build's optimisation): that halves their compile time.
testopt=-DQV_TEST_COMPILE_OPTIONS=-O0
# Libraries and the probe are compiled in unity batches of 32 sources: most
# of a source's compile time goes into the headers it shares with its
# neighbours, which a batch reads once (the libraries' objects take 6% less
# CPU time than in batches of 16; sources with a local name in common still
# go to different batches, so most libraries keep several). A test
# executable's files go into as few batches as their local names allow (0:
# no size limit; one batch for all but one executable): each batch reads the
# headers of the code under test once more: the two builds' test objects
# take an eighth less CPU time than in batches of 16 (the normal build's a
# quarter less), and a quarter less time on 2 cores.
unity=(-DQV_LIBRARY_UNITY_BATCH=32 -DQV_TEST_UNITY_BATCH=0)

# CTest starts the costliest tests first when it knows their costs; a fresh
# build does not, and would leave the slow reference scripts, declared late,
# running alone at the end. scripts/test_costs.tsv keeps measured seconds for
# the slow tests (column 2 the normal build, column 3 the sanitizer build);
# they seed a build's cost file unless CTest has written one of its own.
seed_costs() {
  local dir=$1/Testing/Temporary column=$2
  [ -f "$dir/CTestCostData.txt" ] && return 0
  mkdir -p "$dir"
  awk -F'\t' -v c="$column" 'NR > 1 { print $1, 1, $c } END { print "---" }' \
    "$root/scripts/test_costs.tsv" > "$dir/CTestCostData.txt"
}

# Both builds keep line tables only (-g1): enough for the sanitizers' and a
# debugger's stack traces, and a third cheaper to compile than full -g.
echo "== normal build"
bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$shard" "$testopt" "${unity[@]}" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
phase "normal build (configure and compile)"
seed_costs "$root/build" 2
ctest --test-dir "$root/build" -j "$jobs" --output-on-failure
phase "normal tests" "$(pyfork_cpu "$root/build")"

# The sanitizer build is optimised for debugging (-Og) with every local in a
# stack slot of its own (-fstack-reuse=none: a pointer kept past the end of
# its object's scope is caught, which reused slots would hide), and its run
# keeps the frames of returned functions poisoned for a while
# (detect_stack_use_after_return: a pointer kept into a returned function's
# frame is caught however the frames are laid out; -O0 caught such a pointer
# only where the frames happened to overlap). The check costs the tests a
# quarter more CPU time; with it they still take a third less than at -O0.
# Its run draws a quarter of the random cases of the reference scripts; the
# normal run draws them all.
echo "== sanitizer build"
bash "$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_BENCH=OFF "$shard" "$testopt" "${unity[@]}" \
  "-DCMAKE_CXX_FLAGS_DEBUG=-Og -g1 -fstack-reuse=none" "-DCMAKE_C_FLAGS_DEBUG=-Og -g1 -fstack-reuse=none"
phase "sanitizer build (configure and compile)"
seed_costs "$root/build-asan" 3
QV_ORACLE_SCALE=0.25 \
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" -j "$jobs" --output-on-failure
phase "sanitizer tests" "$(pyfork_cpu "$root/build-asan")"
