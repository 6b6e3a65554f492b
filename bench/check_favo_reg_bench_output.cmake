# Runs favo against reg.exe once, quickly, and checks that it ends well and prints every
# figure line in its form. Speed is never judged here.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --quick
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "favo_reg_bench ended with ${result}")
endif()
set(number "[0-9]+\\.[0-9]")
foreach(pair "count\" entries=1" "list\" entries=1" "export\" entries=1" "import --replace\" entries=99"
             "set\" entries=99")
    if(NOT output MATCHES "bench: favo-against-reg command=\"${pair} favo-ms=${number} reg-ms=${number} ratio=[0-9]+\\.[0-9][0-9]\n")
        message(FATAL_ERROR "no figure line for ${pair}")
    endif()
endforeach()
foreach(objects 0 100)
    if(NOT output MATCHES "bench: favo-lock named-objects=${objects} ms=${number}\n")
        message(FATAL_ERROR "no figure line for favo lock among ${objects} named objects")
    endif()
endforeach()
if(NOT output MATCHES "bench: favo.exe bytes=[0-9]+ x64-bytes=[0-9]+\n")
    message(FATAL_ERROR "no figure line for favo.exe's size")
endif()
