# make dist: the release archive dist/Quentil-<version>-win32.zip, which holds the installed
# SDK below one top folder, and dist/SHA256SUMS beside it. The same commit gives the same
# bytes: the programs and import libraries are reproducible, and the archive packs a fresh
# install in a fixed order with fixed times (QuentilPack.cmake).
set(QUENTIL_DIST_NAME Quentil-${PROJECT_VERSION}-win32)
set(QUENTIL_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(QUENTIL_DIST_STAGE ${CMAKE_BINARY_DIR}/dist-stage)

add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUENTIL_DIST_STAGE}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${QUENTIL_DIST_STAGE}/${QUENTIL_DIST_NAME}
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${QUENTIL_DIST_STAGE} -DNAME=${QUENTIL_DIST_NAME}
            -DOUT=${QUENTIL_DIST_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/QuentilPack.cmake
    COMMENT "Packing ${QUENTIL_DIST_DIR}/${QUENTIL_DIST_NAME}.zip"
    VERBATIM)
add_dependencies(dist Quentil favo FavoOrganizer)
