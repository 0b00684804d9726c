# The build configuration that scripts/run.sh and scripts/test.sh share:
# both build this program, with these options, into build/, so that one
# command after the other recompiles nothing. Sourced, not run.
#
# -O2 without debug information (nothing reads it here, and the build takes
# about 5% less CPU time without it).
#
# Each test executable runs in shards of about 25 tests, one CTest entry a
# shard: every test runs, and process starts (most of a small test's time,
# above all under the sanitizers) drop from thousands to a few hundred.
#
# The tests' own sources are compiled unoptimised (the code they test keeps
# its build's optimisation): that halves their compile time.
#
# Libraries and the probe are compiled in unity batches of 32 sources: most
# of a source's compile time goes into the headers it shares with its
# neighbours, which a batch reads once (the libraries' objects take 6% less
# CPU time than in batches of 16; sources with a local name in common still
# go to different batches, so most libraries keep several). A test
# executable's files go into as few batches as their local names allow (0:
# no size limit; one batch for all but one executable): each batch reads the
# headers of the code under test once more. A batch must never be what makes
# a source compile: tools/compile_alone_check.py, run by the test command,
# compiles every batched source alone.
qv_unity_options=(-DQV_LIBRARY_UNITY_BATCH=32 -DQV_TEST_UNITY_BATCH=0)
qv_shard_option=-DQV_TEST_SHARD_SIZE=25
qv_normal_build_options=(
  -DCMAKE_BUILD_TYPE=Release "$qv_shard_option" -DQV_TEST_COMPILE_OPTIONS=-O0 "${qv_unity_options[@]}"
  "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
)
