# The project's version as the version resources read it (quentil_version.h), and a helper
# that lets a .rc file find that header.
configure_file(${CMAKE_CURRENT_LIST_DIR}/quentil_version.h.in
               ${CMAKE_BINARY_DIR}/generated/quentil_version.h @ONLY)

function(quentil_version_resource rc_file)
    set_property(SOURCE ${rc_file} APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/generated)
endfunction()

quentil_version_resource(${CMAKE_SOURCE_DIR}/interface/Quentil.rc)
