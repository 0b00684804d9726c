# Runs the range dialog script as compare_output.cmake does, then checks its
# snapshots in OUTDIR: the box differs from the dialog left after it, the
# dialog is still on screen after the box (it differs from the screen before
# it opened), and once a valid number closed it the screen is as before.
include(${CMAKE_CURRENT_LIST_DIR}/compare_output.cmake)
function(expect_files first second same why)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTDIR}/${first} ${OUTDIR}/${second}
                  RESULT_VARIABLE differs)
  if((same AND NOT differs EQUAL 0) OR (NOT same AND differs EQUAL 0))
    message(FATAL_ERROR "${why}")
  endif()
endfunction()
expect_files(screen_dialog_box.png screen_dialog_stays.png FALSE "the refusal shows no box")
expect_files(screen_dialog_before.png screen_dialog_stays.png FALSE "the dialog closed on a refused value")
expect_files(screen_dialog_before.png screen_dialog_after.png TRUE "the dialog did not close on a valid value")
