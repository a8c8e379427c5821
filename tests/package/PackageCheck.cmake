# Installs the build into a fresh prefix and builds a tiny host against it in
# both ways a project finds the module: find_package(kocpu) and pkg-config,
# each with the shared and with the static library. Every host must run.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${rc}): ${command}\n${out}")
  endif()
  set(RUN_OUTPUT "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The tree: the header, the versioned shared library with its links, the static
# library, the CMake package and the pkg-config file (and the tool, below).
set(lib ${prefix}/${LIBDIR})
foreach(file include/kocpu/kocpu.h ${LIBDIR}/libkocpu.so.${VERSION} ${LIBDIR}/libkocpu.a
        ${LIBDIR}/cmake/kocpu/kocpuConfig.cmake ${LIBDIR}/cmake/kocpu/kocpuConfigVersion.cmake
        ${LIBDIR}/cmake/kocpu/kocpuTargets.cmake ${LIBDIR}/pkgconfig/kocpu.pc)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(link libkocpu.so.${SOVERSION}:libkocpu.so.${VERSION} libkocpu.so:libkocpu.so.${SOVERSION})
  string(REPLACE ":" ";" link ${link})
  list(GET link 0 name)
  list(GET link 1 expected)
  file(READ_SYMLINK ${lib}/${name} target)
  if(NOT target STREQUAL expected)
    message(FATAL_ERROR "${name} points to '${target}', not to ${expected}")
  endif()
endforeach()
run(${READELF} -d ${lib}/libkocpu.so.${VERSION})
string(REPLACE "." "\\." soname "libkocpu.so.${SOVERSION}")
if(NOT RUN_OUTPUT MATCHES "Library soname: \\[${soname}\\]")
  message(FATAL_ERROR "the SONAME is not libkocpu.so.${SOVERSION}:\n${RUN_OUTPUT}")
endif()

# The tool, where the build has one, runs from the installed tree.
if(EXISTS ${prefix}/bin/kocpu)
  run(${prefix}/bin/kocpu --help)
endif()

# find_package(kocpu): kocpu::kocpu and kocpu::kocpu_static.
set(toolchain "")
if(TOOLCHAIN_FILE)
  set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/cmake ${toolchain}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake)
foreach(consumer consumer_shared consumer_static)
  run(${WORK_DIR}/cmake/${consumer})
  message(STATUS "find_package ${consumer}: ${RUN_OUTPUT}")
endforeach()
run(${READELF} -d ${WORK_DIR}/cmake/consumer_shared)
if(NOT RUN_OUTPUT MATCHES "NEEDED[^\n]*\\[${soname}\\]")
  message(FATAL_ERROR "the shared consumer does not load libkocpu.so.${SOVERSION}")
endif()

# pkg-config: kocpu.pc, relocated with the tree.
set(ENV{PKG_CONFIG_PATH} ${lib}/pkgconfig)
run(${PKG_CONFIG} --modversion kocpu)
string(STRIP "${RUN_OUTPUT}" version)
if(NOT version STREQUAL VERSION)
  message(FATAL_ERROR "kocpu.pc has version '${version}', the project ${VERSION}")
endif()
run(${PKG_CONFIG} --variable=libdir kocpu)
string(STRIP "${RUN_OUTPUT}" libdir)
file(REAL_PATH ${libdir} libdir)
file(REAL_PATH ${lib} lib_real)
if(NOT libdir STREQUAL lib_real)
  message(FATAL_ERROR "kocpu.pc points to ${libdir}, not to ${lib_real}")
endif()
separate_arguments(c_flags UNIX_COMMAND "${C_FLAGS}")
run(${PKG_CONFIG} --cflags --libs kocpu)
separate_arguments(flags UNIX_COMMAND "${RUN_OUTPUT}")
file(MAKE_DIRECTORY ${WORK_DIR}/pkgconfig)
run(${C_COMPILER} ${c_flags} ${CONSUMER_DIR}/consumer.c ${flags} -Wl,-rpath,${libdir}
    -o ${WORK_DIR}/pkgconfig/consumer_shared)
# The static library, with the runtime its Libs.private names.
run(${PKG_CONFIG} --cflags --static --libs kocpu)
separate_arguments(flags UNIX_COMMAND "${RUN_OUTPUT}")
list(TRANSFORM flags REPLACE "^-lkocpu$" "-Wl,-Bstatic;-lkocpu;-Wl,-Bdynamic")
run(${C_COMPILER} ${c_flags} ${CONSUMER_DIR}/consumer.c ${flags} -o ${WORK_DIR}/pkgconfig/consumer_static)
run(${READELF} -d ${WORK_DIR}/pkgconfig/consumer_static)
if(RUN_OUTPUT MATCHES "libkocpu")
  message(FATAL_ERROR "the static consumer still loads libkocpu")
endif()
foreach(consumer consumer_shared consumer_static)
  run(${WORK_DIR}/pkgconfig/${consumer})
  message(STATUS "pkg-config ${consumer}: ${RUN_OUTPUT}")
endforeach()
