# Release packages, made by CPack from the install rules of this build.
#
# A native Linux build makes two: a tarball of everything `make install` puts
# under the prefix (library, header, tool, man page, completions, CMake and
# pkg-config files, the Python package), and a Debian package of the same
# files under /usr. `cpack` in the build folder writes both into
# <build>/release/.
#
# The Windows zip gathers the 32-bit and the 64-bit build into one archive,
# which one build folder cannot do alone: the native build writes a second
# CPack configuration (CPackWindowsConfig.cmake) that installs the "windows"
# component of both Windows build folders, each into its own folder of the zip,
# and the header and the readme from this one.

set(CPACK_PACKAGE_NAME kocpu)
set(CPACK_PACKAGE_VENDOR "kocpu")
set(CPACK_PACKAGE_CONTACT "kocpu developers <kocpu@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "CPU model module of a PLC host communication library: device designations, memory areas, write protection")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/release)
set(CPACK_PACKAGE_CHECKSUM SHA256)
# Archives hold their files under kocpu-<version>-<system>/, never loose.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_VERBATIM_VARIABLES ON)
# The packages carry no debugging information: a RelWithDebInfo tool is ten
# times the size of the stripped one.
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # Each Windows build contributes its DLL, its tool, the module definition
  # file and both import libraries to the zip, in a folder named for its
  # pointer size; the zip itself is made from the native build.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(KOCPU_WINDOWS_FOLDER x64)
  else()
    set(KOCPU_WINDOWS_FOLDER x86)
  endif()
  install(TARGETS kocpu RUNTIME DESTINATION ${KOCPU_WINDOWS_FOLDER} COMPONENT windows
                        ARCHIVE DESTINATION ${KOCPU_WINDOWS_FOLDER} COMPONENT windows)
  install(FILES ${CMAKE_BINARY_DIR}/kocpu.def ${KOCPU_LIB}
          DESTINATION ${KOCPU_WINDOWS_FOLDER} COMPONENT windows)
  if(TARGET kocpu_cli)
    install(TARGETS kocpu_cli RUNTIME DESTINATION ${KOCPU_WINDOWS_FOLDER} COMPONENT windows)
  endif()
  return()
endif()

if(CMAKE_CROSSCOMPILING OR CMAKE_SIZEOF_VOID_P EQUAL 4 OR KOCPU_SANITIZE)
  return()
endif()

# ---- The Linux tarball and the Debian package.
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_SYSTEM_NAME linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_PACKAGE_FILE_NAME kocpu-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "CPU model module of a PLC host communication library
 The kocpu library answers everything that depends on the CPU model of a
 controller family: which address, type word and number a device designation
 maps to, which device an address holds, where the memory areas lie, whether a
 range is write protected. The package holds the shared and static library,
 the C header, the kocpu tool with its man page and shell completions, and the
 Python package kocpu.")
# The library's, the tool's and the Python extension's own needs, read from
# their ELF files by dpkg-shlibdeps; the Python package also needs the
# interpreter it was built for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
if(KOCPU_PYTHON_VERSION)
  string(REPLACE "." ";" KOCPU_PYTHON_PARTS ${KOCPU_PYTHON_VERSION})
  list(GET KOCPU_PYTHON_PARTS 0 KOCPU_PYTHON_MAJOR)
  list(GET KOCPU_PYTHON_PARTS 1 KOCPU_PYTHON_MINOR)
  math(EXPR KOCPU_PYTHON_NEXT_MINOR "${KOCPU_PYTHON_MINOR} + 1")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "python3 (>= ${KOCPU_PYTHON_VERSION}), python3 (<< ${KOCPU_PYTHON_MAJOR}.${KOCPU_PYTHON_NEXT_MINOR})")
endif()
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://localhost/kocpu")
# The Debian package installs under /usr, where the system's linker, man and
# python3 look; the tarball holds bin/, lib/, include/ and share/ at its top,
# to be unpacked anywhere (the tool finds its library through its run path).

# ---- The Windows zip, made from both Windows build folders.
set(KOCPU_WIN32_BUILD ${CMAKE_SOURCE_DIR}/build-win32 CACHE PATH
    "The 32-bit Windows build folder whose files the Windows zip takes")
set(KOCPU_WIN64_BUILD ${CMAKE_SOURCE_DIR}/build-win64 CACHE PATH
    "The 64-bit Windows build folder whose files the Windows zip takes")
install(FILES include/kocpu/kocpu.h DESTINATION include/kocpu COMPONENT windows_common
        EXCLUDE_FROM_ALL)
# The readme is read on Windows: its lines end in CR LF.
configure_file(cmake/WindowsReadme.txt ${CMAKE_BINARY_DIR}/WindowsReadme.txt COPYONLY)
file(READ ${CMAKE_BINARY_DIR}/WindowsReadme.txt KOCPU_WINDOWS_README)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/README.txt CONTENT "${KOCPU_WINDOWS_README}"
     @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION . COMPONENT windows_common
        EXCLUDE_FROM_ALL)
# The C# binding: its sources with the project and NuGet files for a .NET
# user's own SDK, and the assembly built here (one for both pointer sizes).
if(TARGET kocpu_csharp)
  install(FILES ${CMAKE_BINARY_DIR}/csharp/Kocpu.dll ${CMAKE_BINARY_DIR}/csharp/Kocpu.xml
                csharp/Kocpu.csproj
          DESTINATION csharp COMPONENT windows_common EXCLUDE_FROM_ALL)
  install(DIRECTORY csharp/src DESTINATION csharp COMPONENT windows_common EXCLUDE_FROM_ALL)
  install(FILES csharp/examples/Host.cs DESTINATION csharp/examples COMPONENT windows_common
          EXCLUDE_FROM_ALL)
endif()
set(KOCPU_WINDOWS_CPACK ${CMAKE_BINARY_DIR}/CPackWindowsConfig.cmake)
file(GENERATE OUTPUT ${KOCPU_WINDOWS_CPACK} CONTENT
"set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME kocpu)
set(CPACK_PACKAGE_VENDOR kocpu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_SOURCE_DIR}/cmake/WindowsReadme.txt)
set(CPACK_PACKAGE_FILE_NAME kocpu-${PROJECT_VERSION}-windows)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/release)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_CMAKE_GENERATOR \"${CMAKE_GENERATOR}\")
set(CPACK_INSTALL_CMAKE_PROJECTS
  \"${KOCPU_WIN32_BUILD};kocpu;windows;/\"
  \"${KOCPU_WIN64_BUILD};kocpu;windows;/\"
  \"${CMAKE_BINARY_DIR};kocpu;windows_common;/\")
")
include(CPack)
