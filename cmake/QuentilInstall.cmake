# cmake --install PREFIX lays out the SDK of this tree's architecture, which is also what its
# release archive holds:
#   bin/Quentil.dll  bin/favo.exe  include/Quentil.h
#   lib/libQuentil.dll.a (MinGW)  lib/Quentil.lib (MSVC-style linkers)  lib/Quentil.def
#   lib/cmake/Quentil/  (find_package(Quentil) gives the target Quentil::Quentil; the version
#                        file accepts only consumers of the same pointer size)
#   bindings/Quentil.pas (Delphi, Free Pascal)  bindings/Quentil.bas (VB)
#   toolchain/mingw-<processor>.cmake  (a MinGW-w64 toolchain file for a CMake consumer)
#   toolchain/build-fpc-cross.sh  (builds Free Pascal's win32 or win64 cross compiler on Debian)
#   README.md (how to call the library from each toolchain)  LICENSE
include(CMakePackageConfigHelpers)

install(TARGETS Quentil EXPORT QuentilTargets
        RUNTIME DESTINATION bin
        ARCHIVE DESTINATION lib)
install(TARGETS favo RUNTIME DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/interface/Quentil.h DESTINATION include)
install(FILES ${QUENTIL_DEF} ${QUENTIL_MSVC_IMPLIB} DESTINATION lib)
# The VB module with CR LF line ends: the VBA editor imports a module of bare LFs wrongly.
configure_file(${PROJECT_SOURCE_DIR}/bindings/Quentil.bas ${CMAKE_BINARY_DIR}/generated/Quentil.bas
               @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_SOURCE_DIR}/bindings/Quentil.pas ${CMAKE_BINARY_DIR}/generated/Quentil.bas
        DESTINATION bindings)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/mingw-${CMAKE_SYSTEM_PROCESSOR}.cmake DESTINATION toolchain)
# Debian's fpc has no win32 or win64 units: the README's cross-compiling line needs this first.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/build-fpc-cross.sh DESTINATION toolchain)
# The archive's own README (sdk/README.md.in, with this version's number), not the repository's.
configure_file(${PROJECT_SOURCE_DIR}/sdk/README.md.in ${CMAKE_BINARY_DIR}/generated/README.md @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/generated/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

install(EXPORT QuentilTargets NAMESPACE Quentil:: DESTINATION lib/cmake/Quentil)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QuentilConfig.cmake.in
    ${CMAKE_BINARY_DIR}/generated/QuentilConfig.cmake
    INSTALL_DESTINATION lib/cmake/Quentil)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/generated/QuentilConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/generated/QuentilConfig.cmake
              ${CMAKE_BINARY_DIR}/generated/QuentilConfigVersion.cmake
        DESTINATION lib/cmake/Quentil)
