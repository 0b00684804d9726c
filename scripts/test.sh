#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test twice: once in a
# normal build (the program as scripts/run.sh builds it) and once under
# AddressSanitizer + UndefinedBehaviorSanitizer; and checks that every source
# of the normal build compiles on its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The sanitizer build compiles at the lowest priority beside the normal build
# and its tests, so that the processors never wait while one of those has
# fewer jobs left than processors (its first and last steps, a test left
# running alone); its tests run when both are done. Each phase's wall time
# (from and to, in seconds since the start) and the CPU time (user + system)
# of the commands it ran are printed at the end.
run_start=$(date +%s)
times_dir=$(mktemp -d)
sanitizer_pid=""
# phase N NAME COMMAND...: runs COMMAND in a subshell as phase N.
phase() {
  local n=$1
  echo "$2" > "$times_dir/$n.name"
  shift 2
  (
    phase_n=$n
    start=$(($(date +%s) - run_start))
    "$@"
    # `times` in the subshell: its second line is the CPU time of the
    # commands this phase ran.
    times > "$times_dir/$n.times"
    echo "$start $(($(date +%s) - run_start))" > "$times_dir/$n.span"
  )
}
report() {
  if [ -n "$sanitizer_pid" ]; then kill -- "-$sanitizer_pid" 2>/dev/null || true; fi
  echo "== time by phase"
  local total=0 name span extra cpu
  for f in "$times_dir"/*.name; do
    local n=${f%.name}
    name=$(cat "$f")
    if [ ! -f "$n.span" ]; then
      echo "  $name: did not finish"
      continue
    fi
    read -r from to < "$n.span"
    extra=$(cat "$n.extra" 2>/dev/null || echo 0)
    cpu=$(awk -v e="$extra" 'NR == 2 {
      for (i = 1; i <= 2; i++) { split($i, t, "m"); total += t[1] * 60 + t[2] }
      printf "%d", total + e + 0.5 }' "$n.times")
    total=$((total + cpu))
    echo "  $name: $((to - from)) s wall (from $from s to $to s), $cpu s CPU"
  done
  echo "  all: $(($(date +%s) - run_start)) s wall, $total s CPU"
  rm -rf "$times_dir"
}
trap report EXIT
trap 'exit 130' INT TERM

jobs=$(nproc)
source "$root/scripts/build_options.sh"
# Under the sanitizers the tests' memory accesses are checked by calls into
# the runtime rather than by inline code: the same checks, a fourteenth less
# compile time, and the tests run as fast (their time is spent in the code
# under test, whose checks stay inline).
sanitizer_testopt="-DQV_TEST_COMPILE_OPTIONS=-O0;--param=asan-instrumentation-with-call-threshold=0"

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
# The tests' Python scripts run in children of the build's fork server
# (tools/pyfork), detached from this shell: the server is stopped after a
# build's tests and prints the CPU seconds it and its children took, which
# count to the phase.
pyfork_cpu() {
  /usr/bin/python3 -S "$root/tools/pyfork/client.py" "$1/pyfork" --stop > "$times_dir/$phase_n.extra"
}

# The normal build is the program as scripts/run.sh builds it, with the
# options both share (scripts/build_options.sh); the sanitizer build keeps
# line tables (-g1), which its reports' stack traces need.
normal_build() {
  echo "== normal build"
  bash "$root/scripts/build.sh" "$root/build" "${qv_normal_build_options[@]}"
}
# Every source that the build compiles in a unity batch compiles alone too
# (tools/compile_alone_check.py names each one that does not).
compile_alone() {
  echo "== compile-alone check"
  /usr/bin/python3 "$root/tools/compile_alone_check.py" "$root/build" -j "$jobs"
}
normal_tests() {
  echo "== normal tests"
  seed_costs "$root/build" 2
  ctest --test-dir "$root/build" -j "$jobs" --output-on-failure
  pyfork_cpu "$root/build"
}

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
sanitizer_build() {
  nice -n 19 bash "$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_BENCH=OFF \
    "$qv_shard_option" "$sanitizer_testopt" "${qv_unity_options[@]}" \
    "-DCMAKE_CXX_FLAGS_DEBUG=-Og -g1 -fstack-reuse=none" "-DCMAKE_C_FLAGS_DEBUG=-Og -g1 -fstack-reuse=none"
}
sanitizer_tests() {
  echo "== sanitizer tests"
  seed_costs "$root/build-asan" 3
  QV_ORACLE_SCALE=0.25 \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-asan" -j "$jobs" --output-on-failure
  pyfork_cpu "$root/build-asan"
}

phase 1 "install check" bash "$root/scripts/install-deps.sh"
# The sanitizer build runs in a process group of its own (stopped with the
# script) and writes to a log shown once it is done.
sanitizer_log="$times_dir/sanitizer_build.log"
set -m
phase 3 "sanitizer build (configure and compile)" sanitizer_build > "$sanitizer_log" 2>&1 &
sanitizer_pid=$!
set +m
phase 2 "normal build (configure and compile)" normal_build
phase 4 "normal tests" normal_tests
phase 5 "compile-alone check" compile_alone
status=0
wait "$sanitizer_pid" || status=$?
sanitizer_pid=""
echo "== sanitizer build"
cat "$sanitizer_log"
[ "$status" -eq 0 ] || exit "$status"
phase 6 "sanitizer tests" sanitizer_tests
