# The two import libraries of Quentil.dll, both made from this architecture's .def
# (QuentilDef.cmake):
#   lib/libQuentil.dll.a  GNU format, for MinGW (GNU dlltool of this toolchain)
#   lib/Quentil.lib       short import format, for MSVC-style linkers (llvm-dlltool)
# On x86 the .def names each function with its stdcall decoration (what callers compiled
# against the WINAPI header reference, _Name@N) and -k makes each import resolve to the
# undecorated export; on x64 the names are plain and -k changes nothing.
# GNU dlltool names its archive's head symbol after the output path and its members after a
# temporary prefix (by default the process id): it runs in the library directory with a
# relative output name and a fixed prefix, so that every build gives the same bytes.
find_program(QUENTIL_LLVM_DLLTOOL NAMES llvm-dlltool-14 llvm-dlltool REQUIRED)

if(QUENTIL_ARCH STREQUAL "x86")
    set(QUENTIL_LLVM_MACHINE i386)
else()
    set(QUENTIL_LLVM_MACHINE i386:x86-64)
endif()
set(QUENTIL_MSVC_IMPLIB ${CMAKE_ARCHIVE_OUTPUT_DIRECTORY}/Quentil.lib)
add_custom_command(TARGET Quentil POST_BUILD
    COMMAND ${CMAKE_DLLTOOL} -k -d ${QUENTIL_DEF} -D Quentil.dll -t Quentil
            -l $<TARGET_LINKER_FILE_NAME:Quentil>
    COMMAND ${QUENTIL_LLVM_DLLTOOL} -m ${QUENTIL_LLVM_MACHINE} -k -d ${QUENTIL_DEF} -D Quentil.dll
            -l ${QUENTIL_MSVC_IMPLIB}
    WORKING_DIRECTORY $<TARGET_LINKER_FILE_DIR:Quentil>
    BYPRODUCTS ${QUENTIL_MSVC_IMPLIB}
    VERBATIM)
