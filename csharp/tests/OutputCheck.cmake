# Runs a C# program under mono and holds its standard output to a file.
# -DMONO, -DPROGRAM, -DEXPECTED.
execute_process(COMMAND ${MONO} ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE output
  ERROR_VARIABLE errors TIMEOUT 60)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}:\n${output}${errors}")
endif()
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM} printed\n${output}\nwhere ${EXPECTED} says\n${expected}")
endif()
