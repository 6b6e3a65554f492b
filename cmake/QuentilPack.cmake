# Packs each STAGE/NAME of NAMES (an installed SDK of the architecture at the same place in
# ARCHS) into OUT/NAME.zip with CMake's own archiver and into the per-user package
# OUT/Quentil-VERSION-ARCH.msi (installer/make-msi.sh), and writes OUT/SHA256SUMS, which lists
# them all. With a certificate (SIGN_CERT in the environment, installer/sign.sh) the SDKs'
# programs and DLLs are signed before they are packed, and the packages after; without one
# everything is left unsigned, which it says once.
# The bytes depend only on the files' contents and modes: entries in sorted order, every
# time set to one fixed moment (SOURCE_DATE_EPOCH, which CMake's archiver applies to all
# of an entry's times), DOS times in UTC. Each entry also carries the packing user's numeric
# uid and gid, which CMake's archiver offers no way to set.
# The moment: SOURCE_DATE_EPOCH when set, else the source commit's time, else 1980-01-01.
# The packages are reproducible too (see make-msi.sh); signatures are not, with a time stamp.
# usage: cmake -DSTAGE=dir -DNAMES=top-folder,... -DARCHS=x86,... -DVERSION=x.y.z -DOUT=dir
#              -DSOURCE_DIR=dir -P QuentilPack.cmake
cmake_minimum_required(VERSION 3.20)

if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    set(epoch 315532800)
    find_program(GIT git)
    if(GIT)
        execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} log -1 --format=%ct
                        OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE git_result ERROR_QUIET)
        if(git_result EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
            set(epoch ${commit_time})
        endif()
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
set(ENV{TZ} UTC)
# The moment taken, for packing the same stage again with the same bytes after the source has
# moved on to a later commit (the tests that pack again do).
file(WRITE ${STAGE}/source-date-epoch.txt "$ENV{SOURCE_DATE_EPOCH}\n")

file(MAKE_DIRECTORY ${OUT})
file(REMOVE ${OUT}/SHA256SUMS)
string(REPLACE "," ";" NAMES "${NAMES}")
string(REPLACE "," ";" ARCHS "${ARCHS}")

# sign(FILE...): Authenticode signatures, when a certificate is given.
set(signing "$ENV{SIGN_CERT}$ENV{SIGN_KEY}")
if(NOT signing)
    message(STATUS "Not signed: no certificate given (SIGN_CERT and SIGN_KEY; see docs/building.md)")
elseif(NOT "$ENV{SIGN_TIMESTAMP_URL}")
    message(STATUS "Signing without a time stamp (no SIGN_TIMESTAMP_URL): the signatures end with the certificate, "
                   "which will do for a test, not for a release")
endif()
function(sign)
    if(signing)
        execute_process(COMMAND ${SOURCE_DIR}/installer/sign.sh ${ARGN} RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "signing failed")
        endif()
    endif()
endfunction()
file(GLOB_RECURSE binaries LIST_DIRECTORIES false ${STAGE}/*.exe ${STAGE}/*.dll)
list(SORT binaries)
sign(${binaries})

set(packages "")
foreach(NAME ARCH IN ZIP_LISTS NAMES ARCHS)
    set(msi ${OUT}/Quentil-${VERSION}-${ARCH}.msi)
    execute_process(COMMAND ${SOURCE_DIR}/installer/make-msi.sh ${ARCH} ${VERSION} ${STAGE}/${NAME} ${SOURCE_DIR}
                            $ENV{SOURCE_DATE_EPOCH} ${msi}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "making ${msi} failed")
    endif()
    list(APPEND packages ${msi})
endforeach()
sign(${packages})

set(sums "")
foreach(NAME IN LISTS NAMES)
    file(GLOB_RECURSE files RELATIVE ${STAGE} LIST_DIRECTORIES false ${STAGE}/${NAME}/*)
    list(SORT files)
    string(REPLACE ";" "\n" file_list "${files}")
    file(WRITE ${STAGE}/${NAME}.files.txt "${file_list}\n")

    set(zip ${OUT}/${NAME}.zip)
    file(REMOVE ${zip})
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip --files-from=${STAGE}/${NAME}.files.txt
                    WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "packing ${zip} failed")
    endif()
    file(SHA256 ${zip} sum)
    string(APPEND sums "${sum}  ${NAME}.zip\n")
    file(SIZE ${zip} size)
    list(LENGTH files count)
    message(STATUS "${zip}: ${count} files, ${size} bytes, SHA256 ${sum}")
endforeach()
foreach(msi IN LISTS packages)
    file(SHA256 ${msi} sum)
    get_filename_component(name ${msi} NAME)
    string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${OUT}/SHA256SUMS "${sums}")
