# Sourced by the low-memory tests (in the test's own folder, with Q and
# tests set): fill_main_memory FILE makes the state file FILE (the items of
# state_round_trip_store.in) and fills its main memory until 100 bytes are
# free, failing the test when it cannot; fill_main_memory_to fills one
# to any level.
free_bytes() { printf 'launch SYSTEM\ndump\n' | "$Q" screen --state "$1" - | sed -n 's/^free //p'; }
fill_main_memory() {
  "$Q" screen --state "$1" "$tests/state_round_trip_store.in" > /dev/null
  fill_main_memory_to "$1" 100
}
# fill_main_memory_to FILE FREE fills the main memory of the state file
# FILE until FREE bytes (a multiple of 4) are free.
fill_main_memory_to() {
  # Items of 60,000 bytes, then one that leaves FREE bytes (an item costs
  # 20 more for its record).
  free=$(free_bytes "$1")
  block=$(head -c 60000 /dev/zero | od -An -v -tx1 | tr -d ' \n')
  n=0
  while [ "$free" -gt $((60020 + $2 + 20)) ]; do
    n=$((n + 1))
    "$Q" state put "$1" main fill$n 3 "$block" > /dev/null
    free=$((free - 60020))
  done
  "$Q" state put "$1" main last 3 "$(head -c $((free - $2 - 20)) /dev/zero | od -An -v -tx1 | tr -d ' \n')" > /dev/null
  if [ "$(free_bytes "$1")" != "$2" ]; then
    echo "the filled memory has $(free_bytes "$1") bytes free, not $2"
    exit 1
  fi
}
