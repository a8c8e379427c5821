# The Windows build's tool: kocpu.exe and the host kit cross-built beside
# kocpu.dll, and Wine to run them in the tests.
#
# The libraries the tool and the kit use are header-only (CLI11, toml++,
# nlohmann/json, and {fmt} in its header-only form). Their headers come from
# the build machine's packages (scripts/install-deps), copied into the build
# folder so that the cross compiler never sees the build machine's C library
# headers beside them; each gets the imported target its find_package() gives
# natively, through a package file of its own.
set(KOCPU_WINDOWS_HEADERS ${CMAKE_BINARY_DIR}/windows-headers)
set(KOCPU_WINDOWS_PACKAGES ${CMAKE_BINARY_DIR}/windows-packages)
function(kocpu_header_package package target header)
  find_path(KOCPU_${package}_HEADERS ${header} PATHS /usr/include NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  string(REGEX REPLACE "/.*" "" folder "${header}")
  file(COPY ${KOCPU_${package}_HEADERS}/${folder} DESTINATION ${KOCPU_WINDOWS_HEADERS})
  file(WRITE ${KOCPU_WINDOWS_PACKAGES}/${package}Config.cmake
    "if(NOT TARGET ${target})\n"
    "  add_library(${target} INTERFACE IMPORTED)\n"
    "  set_target_properties(${target} PROPERTIES\n"
    "    INTERFACE_INCLUDE_DIRECTORIES \"${KOCPU_WINDOWS_HEADERS}\"\n"
    "    INTERFACE_COMPILE_DEFINITIONS \"${ARGN}\")\n"
    "endif()\n")
  set(${package}_DIR ${KOCPU_WINDOWS_PACKAGES} CACHE PATH "header-only ${package} for Windows" FORCE)
endfunction()
kocpu_header_package(CLI11 CLI11::CLI11 CLI/CLI.hpp)
kocpu_header_package(tomlplusplus tomlplusplus::tomlplusplus toml++/toml.h TOML_HEADER_ONLY=1)
kocpu_header_package(nlohmann_json nlohmann_json::nlohmann_json nlohmann/json.hpp)
kocpu_header_package(fmt fmt::fmt fmt/format.h FMT_HEADER_ONLY=1)

# Wine runs headless in a prefix of this build's own, made on first use by
# the test WinePrefixReady (the fixture WinePrefix).
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(KOCPU_WINEARCH win32)
else()
  set(KOCPU_WINEARCH win64)
endif()
find_program(KOCPU_WINE NAMES wine REQUIRED)
find_program(KOCPU_WINESERVER NAMES wineserver REQUIRED)
set(KOCPU_WINE_ENVIRONMENT
  WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEARCH=${KOCPU_WINEARCH} WINEDEBUG=-all
  "WINEDLLOVERRIDES=mscoree,mshtml=" DISPLAY=)
