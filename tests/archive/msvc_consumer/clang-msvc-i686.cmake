# Clang for i686-pc-windows-msvc with lld-link (see clang-msvc-common.cmake).
set(CMAKE_SYSTEM_PROCESSOR X86)
set(CMAKE_C_COMPILER_TARGET i686-pc-windows-msvc)
include(${CMAKE_CURRENT_LIST_DIR}/clang-msvc-common.cmake)
