# Runs PROBE with ARGS (a space-separated list), INPUT on standard input, and
# fails unless standard output equals the file EXPECTED and the exit status
# is STATUS (0 when not given).
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${PROBE} ${args} INPUT_FILE ${INPUT} OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "${PROBE} ${ARGS} exited with ${status}, not ${STATUS}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "output of ${PROBE} ${ARGS} < ${INPUT}:\n${output}\nexpected (${EXPECTED}):\n${expected}")
endif()
