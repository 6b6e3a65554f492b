# QUENTIL_DEF: the .def of this tree's architecture, which links the DLL, makes its import
# libraries and ships in the SDK's lib/. interface/Quentil.def is the x86 one, with the
# stdcall decorations; x64 has no decorations, so its .def is made from the x86 one with each
# name's @N left out: the same names at the same ordinals, written once.
set(QUENTIL_X86_DEF ${CMAKE_CURRENT_SOURCE_DIR}/interface/Quentil.def)
if(QUENTIL_ARCH STREQUAL "x86")
    set(QUENTIL_DEF ${QUENTIL_X86_DEF})
else()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUENTIL_X86_DEF})
    file(STRINGS ${QUENTIL_X86_DEF} x86_exports REGEX "^[ \t]+[A-Za-z_][A-Za-z0-9_]*@[0-9]+[ \t]+@[0-9]+")
    if(NOT x86_exports)
        message(FATAL_ERROR "no exports found in ${QUENTIL_X86_DEF}")
    endif()
    list(TRANSFORM x86_exports REPLACE "@[0-9]+([ \t]+@)" "\\1")
    list(JOIN x86_exports "\n" QUENTIL_X64_EXPORTS)
    set(QUENTIL_DEF ${CMAKE_BINARY_DIR}/generated/Quentil.def)
    file(CONFIGURE OUTPUT ${QUENTIL_DEF} @ONLY CONTENT [[
; Quentil.dll's exports for x64, by name and ordinal. x64 has one calling convention, and
; its names carry no decoration: these are the names the DLL exports. To link, take the
; ready import libraries beside this file:
;   libQuentil.dll.a  MinGW (GCC or Clang with ld)
;   Quentil.lib       MSVC-style linkers (link.exe, lld-link)
; Or make them yourself:
;   x86_64-w64-mingw32-dlltool -d Quentil.def -D Quentil.dll -l libQuentil.dll.a
;   llvm-dlltool -m i386:x86-64 -d Quentil.def -D Quentil.dll -l Quentil.lib
LIBRARY "Quentil.dll"
EXPORTS
@QUENTIL_X64_EXPORTS@
]])
endif()
