# Sourced by the tests of two calculators on one state file (in the test's
# own folder, with Q set): check A B fails the test unless A is B, and
# hold_state_file FILE ITEM starts the first calculator, a probe holding
# FILE (the exchange client over the running calculator, waiting on file
# descriptor 3 for its next line; its pid in $holder), and returns once it
# has read the file and listed ITEM of "main". Closing descriptor 3 and
# waiting for $holder ends it.
check() {
  if [ "$1" != "$2" ]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$2" "$1"
    exit 1
  fi
}
hold_state_file() {
  mkfifo feed
  stdbuf -oL "$Q" exchange --state "$1" < feed > first.txt &
  holder=$!
  exec 3> feed
  printf 'running\nitems main\n' >&3
  tries=0
  until grep -q "^item $2" first.txt; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then
      echo "the first calculator did not answer"
      exit 1
    fi
    sleep 0.05
  done
}
