# Runs the canvas drag script as compare_output.cmake does, then checks its
# snapshots in OUTDIR: the one taken during the drag differs from the one
# before it, and the one taken after the pen is lifted and the mode cancelled
# equals it byte for byte. The pixels of the line are checked by the host
# tests, which run the same script.
include(${CMAKE_CURRENT_LIST_DIR}/compare_output.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTDIR}/screen_canvas_before.png
                        ${OUTDIR}/screen_canvas_after.png RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "the canvas after the drag is not as before it")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTDIR}/screen_canvas_before.png
                        ${OUTDIR}/screen_canvas_line.png RESULT_VARIABLE differs)
if(differs EQUAL 0)
  message(FATAL_ERROR "the drag shows no line")
endif()
