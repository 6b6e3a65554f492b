# An MSVC-style toolchain without an MSVC runtime: Clang for the MSVC target the including
# file names, linking with lld-link, reading MinGW's Windows headers. Compiler checks build a
# static library only, since there is no C runtime to link a test program with. CMake
# enables the resource compiler for this target as well and looks only for rc and llvm-rc,
# which Debian's llvm-14 names llvm-rc-14.
set(CMAKE_SYSTEM_NAME Windows)
find_program(CMAKE_C_COMPILER NAMES clang-14 clang REQUIRED)
find_program(CMAKE_LINKER NAMES lld-link-14 lld-link REQUIRED)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
find_program(CMAKE_RC_COMPILER NAMES llvm-rc-14 llvm-rc REQUIRED)
