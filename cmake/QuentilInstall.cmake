# cmake --install PREFIX lays out the SDK, which is also what the release archive holds:
#   bin/Quentil.dll  bin/favo.exe  bin/FavoOrganizer.exe  include/Quentil.h
#   lib/libQuentil.dll.a (MinGW)  lib/Quentil.lib (MSVC-style linkers)  lib/Quentil.def
#   lib/cmake/Quentil/  (find_package(Quentil) gives the target Quentil::Quentil)
#   bindings/Quentil.pas (Delphi, Free Pascal)  bindings/Quentil.bas (VB)
#   README.md  LICENSE
include(CMakePackageConfigHelpers)

install(TARGETS Quentil EXPORT QuentilTargets
        RUNTIME DESTINATION bin
        ARCHIVE DESTINATION lib)
install(TARGETS favo FavoOrganizer RUNTIME DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/interface/Quentil.h DESTINATION include)
install(FILES ${PROJECT_SOURCE_DIR}/interface/Quentil.def ${QUENTIL_MSVC_IMPLIB} DESTINATION lib)
install(FILES ${PROJECT_SOURCE_DIR}/bindings/Quentil.pas ${PROJECT_SOURCE_DIR}/bindings/Quentil.bas
        DESTINATION bindings)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

install(EXPORT QuentilTargets NAMESPACE Quentil:: DESTINATION lib/cmake/Quentil)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QuentilConfig.cmake.in
    ${CMAKE_BINARY_DIR}/generated/QuentilConfig.cmake
    INSTALL_DESTINATION lib/cmake/Quentil)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/generated/QuentilConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)  # and 32-bit consumers only
install(FILES ${CMAKE_BINARY_DIR}/generated/QuentilConfig.cmake
              ${CMAKE_BINARY_DIR}/generated/QuentilConfigVersion.cmake
        DESTINATION lib/cmake/Quentil)
