# make dist: the release archives dist/Quentil-<version>-win32.zip (the x86 SDK, this tree's
# install) and dist/Quentil-<version>-win64.zip (the x64 SDK, the x64 tree's), each of which
# holds its SDK below one top folder, the per-user packages dist/Quentil-<version>-x86.msi and
# -x64.msi made from the same installs, and dist/SHA256SUMS beside them, all signed when a
# certificate is given (SIGN_CERT, SIGN_KEY). The same commit gives the same unsigned bytes:
# the programs and import libraries are reproducible, and each archive and package packs a
# fresh install in a fixed order with fixed times (QuentilPack.cmake).
set(QUENTIL_DIST_NAME_x86 Quentil-${PROJECT_VERSION}-win32)
set(QUENTIL_DIST_NAME_x64 Quentil-${PROJECT_VERSION}-win64)
set(QUENTIL_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(QUENTIL_DIST_STAGE ${CMAKE_BINARY_DIR}/dist-stage)

add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUENTIL_DIST_STAGE}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${QUENTIL_DIST_STAGE}/${QUENTIL_DIST_NAME_x86}
    COMMAND ${CMAKE_COMMAND} --install ${QUENTIL_X64_DIR} --prefix ${QUENTIL_DIST_STAGE}/${QUENTIL_DIST_NAME_x64}
    COMMAND ${CMAKE_COMMAND} -DNAMES=${QUENTIL_DIST_NAME_x86},${QUENTIL_DIST_NAME_x64} -DARCHS=x86,x64
            -DVERSION=${PROJECT_VERSION}
            -DSTAGE=${QUENTIL_DIST_STAGE} -DOUT=${QUENTIL_DIST_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/QuentilPack.cmake
    COMMENT "Packing ${QUENTIL_DIST_NAME_x86}.zip, ${QUENTIL_DIST_NAME_x64}.zip and the .msi packages into ${QUENTIL_DIST_DIR}"
    VERBATIM)
add_dependencies(dist Quentil favo FavoOrganizer quentil_x64)
