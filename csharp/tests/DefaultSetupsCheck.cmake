# The binding's built-in default settings are the profile library's: the
# committed src/DefaultSetups.cs is what the generator writes today.
# -DGENERATOR, -DCOMMITTED, -DWORK.
execute_process(COMMAND ${GENERATOR} OUTPUT_FILE ${WORK}/DefaultSetups.cs RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} ended with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/DefaultSetups.cs ${COMMITTED}
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${COMMITTED} is out of date: the default profiles changed. Write it again with\n"
                      "  ${GENERATOR} > ${COMMITTED}")
endif()
