# Installs the python component into a prefix of its own and imports the
# package from there alone, away from the build folder.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --component python --prefix ${PREFIX}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${status}")
endif()
execute_process(COMMAND ${PYTHON} -I -c
  "import sys; sys.path.insert(0, '${PREFIX}/${SITE}'); import kocpu, os; assert kocpu.__file__.startswith('${PREFIX}'), kocpu.__file__; assert os.path.exists(os.path.join(os.path.dirname(kocpu.__file__), 'py.typed')); print(hex(kocpu.Cpu('wren').convert('D100').address))"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output STREQUAL "0x88c8\n")
  message(FATAL_ERROR "the installed package does not import and convert: ${status} ${output} ${errors}")
endif()
