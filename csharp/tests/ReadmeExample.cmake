# The C# example of the README's "## C#" section, built against Kocpu.dll and
# run under mono: it must print exactly the text block that follows it there.
# -DMONO, -DMCS, -DREADME, -DDLL, -DWORK.
file(READ ${README} readme)
string(FIND "${readme}" "\n## C#\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${README} has no \"## C#\" section")
endif()
string(SUBSTRING "${readme}" ${start} -1 section)
string(REGEX MATCH "```csharp\n(.*)```\n\nIt prints:\n\n```text\n([^`]*)```" found "${section}")
if(NOT found)
  message(FATAL_ERROR "the C# section has no ```csharp example followed by \"It prints:\" and its output")
endif()
set(code "${CMAKE_MATCH_1}")
set(expected "${CMAKE_MATCH_2}")
# The first code block only: the match above may run on to a later one.
string(FIND "${code}" "```" end)
if(NOT end EQUAL -1)
  message(FATAL_ERROR "the C# example must be followed directly by its output")
endif()
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/ReadmeExample.cs "${code}")
get_filename_component(folder ${DLL} DIRECTORY)
execute_process(COMMAND ${MCS} -nologo -warnaserror+ -r:${DLL} -out:${folder}/ReadmeExample.exe
  ${WORK}/ReadmeExample.cs RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the README's C# example does not compile:\n${output}")
endif()
execute_process(COMMAND ${MONO} ${folder}/ReadmeExample.exe RESULT_VARIABLE status OUTPUT_VARIABLE output
  ERROR_VARIABLE errors TIMEOUT 60)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "the README's C# example ended with ${status} and printed\n${output}${errors}\n"
                      "where the README says\n${expected}")
endif()
