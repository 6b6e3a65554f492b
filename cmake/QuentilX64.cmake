# The x64 build: the same sources configured again with the x86-64 MinGW toolchain, as a tree
# of its own in x64/ (its DLL, import libraries, favo.exe, test programs, stress and bench in
# x64/bin and x64/lib). It is built with the main tree, every time, so that its programs are
# never older than their sources; the main tree registers the tests that run them and packs
# its SDK as the win64 archive.
include(ExternalProject)

set(QUENTIL_X64_DIR ${CMAKE_BINARY_DIR}/x64)
set(QUENTIL_X64_BIN ${QUENTIL_X64_DIR}/bin)
ExternalProject_Add(quentil_x64
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${QUENTIL_X64_DIR}
    PREFIX ${CMAKE_BINARY_DIR}/x64-steps
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-x86_64.cmake
               -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DQUENTIL_X86_BIN=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
               --no-warn-unused-cli
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD OFF)
