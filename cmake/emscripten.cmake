# The WebAssembly build: Debian's Emscripten platform file, and what this
# build adds to it. Emscripten's optimiser runs at link time under Node and
# needs Debian's acorn, which Node finds through NODE_PATH; the compile and
# link steps get it by a launcher, since the environment of the configure
# step does not reach the build.
set(KOCPU_EMSCRIPTEN_PLATFORM /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT EXISTS ${KOCPU_EMSCRIPTEN_PLATFORM})
  message(FATAL_ERROR "Emscripten's platform file ${KOCPU_EMSCRIPTEN_PLATFORM} is missing: "
                      "scripts/install-deps installs emscripten")
endif()
include(${KOCPU_EMSCRIPTEN_PLATFORM})

set(KOCPU_NODE_PATH /usr/share/nodejs CACHE PATH "Where Node finds acorn for Emscripten's optimiser")
set(ENV{NODE_PATH} ${KOCPU_NODE_PATH})
foreach(language C CXX)
  set(CMAKE_${language}_COMPILER_LAUNCHER env NODE_PATH=${KOCPU_NODE_PATH})
  set(CMAKE_${language}_LINKER_LAUNCHER env NODE_PATH=${KOCPU_NODE_PATH})
endforeach()

# Debian ships GoogleTest built for the native architecture only: the tests
# build it from its sources.
set(KOCPU_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources, built with the tests")
# The WebAssembly build has no threads: GoogleTest is built without them.
set(gtest_disable_pthreads ON CACHE BOOL "GoogleTest without threads")
