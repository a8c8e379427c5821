# Writes the man page and the completions that the tool prints: cmake -P with
# TOOL and DIR set.
file(MAKE_DIRECTORY ${DIR})
foreach(pair "--man;kocpu.1" "--completion;bash;kocpu.bash" "--completion;zsh;_kocpu"
             "--completion;fish;kocpu.fish")
  list(POP_BACK pair file)
  execute_process(COMMAND ${TOOL} ${pair} OUTPUT_FILE ${DIR}/${file} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOL} ${pair} failed: ${status}")
  endif()
endforeach()
