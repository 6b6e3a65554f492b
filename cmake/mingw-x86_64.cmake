# Cross toolchain: 64-bit Windows (PE32+, x86-64) with Debian's MinGW-w64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER   x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER  x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages may live anywhere CMAKE_PREFIX_PATH names (an installed Quentil SDK, for one).
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Programs and DLLs take the GCC, C++ and thread runtimes into themselves: what they build
# then needs only Windows' own DLLs (and Quentil.dll) where it runs, where MinGW's default
# would make a C++ program import libgcc_s, libstdc++ and libwinpthread, which no Windows has.
# Windows' DLLs and Quentil.dll are still linked as DLLs, through their import libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
