# Runs the native tool's `map --svg -` and the WebAssembly map drawing on one
# family's default profile and fails unless both print the same bytes.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${TOOL} --family ${FAMILY} map --svg -
                OUTPUT_FILE ${WORK}/${FAMILY}.native.svg RESULT_VARIABLE native)
execute_process(COMMAND ${NODE} ${PROGRAM} ${FAMILY}
                OUTPUT_FILE ${WORK}/${FAMILY}.wasm.svg RESULT_VARIABLE wasm)
if(NOT native EQUAL 0 OR NOT wasm EQUAL 0)
  message(FATAL_ERROR "the tool answered ${native}, the WebAssembly drawing ${wasm}")
endif()
file(SIZE ${WORK}/${FAMILY}.native.svg size)
if(size LESS 1000)
  message(FATAL_ERROR "the tool drew only ${size} bytes")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${FAMILY}.native.svg
                        ${WORK}/${FAMILY}.wasm.svg RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the pictures differ: ${WORK}/${FAMILY}.native.svg ${WORK}/${FAMILY}.wasm.svg")
endif()
