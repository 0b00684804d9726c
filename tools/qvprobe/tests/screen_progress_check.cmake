# Runs the progress window script as compare_output.cmake does, then checks
# that the bar moved between its two snapshots in OUTDIR.
include(${CMAKE_CURRENT_LIST_DIR}/compare_output.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTDIR}/screen_progress_half.png
                        ${OUTDIR}/screen_progress_full.png RESULT_VARIABLE differs)
if(differs EQUAL 0)
  message(FATAL_ERROR "the progress bar did not move")
endif()
