# The 32-bit Linux build (Debian's g++-multilib): the same compilers with -m32,
# so the records shared with the host take their 4-byte-pointer layouts.
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
# Debian ships GoogleTest built for the native architecture only: the tests
# build it from its sources.
set(KOCPU_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources, built with the tests")
