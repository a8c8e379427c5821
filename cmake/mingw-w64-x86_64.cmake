# The 64-bit Windows DLL, cross-compiled with Debian's MinGW-w64.
# The posix thread model gives the standard library its threads and mutexes;
# the runtime is linked statically into the DLL, so that model costs no DLL.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KOCPU_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KOCPU_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOCPU_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KOCPU_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KOCPU_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
