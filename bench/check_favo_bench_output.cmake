# Runs favo's benchmark once, quickly, and checks that it ends well and prints every figure
# line in its form. Speed is never judged here.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --quick
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "favo_bench ended with ${result}")
endif()
foreach(operation set import)
    foreach(length 10 65000)
        if(NOT output MATCHES "bench: favo-${operation} entries=3 text=${length} ms=[0-9]+\\.[0-9][0-9]\n")
            message(FATAL_ERROR "no figure line for favo-${operation} at ${length} characters")
        endif()
    endforeach()
endforeach()
if(NOT output MATCHES "bench: favo-import-refusal entries=200000 ms=[0-9]+\\.[0-9][0-9]\n")
    message(FATAL_ERROR "no figure line for favo-import-refusal")
endif()
