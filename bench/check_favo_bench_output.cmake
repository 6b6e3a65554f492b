# Runs favo's benchmark once, quickly, and checks that it ends well and prints every figure
# line in its form. Speed is never judged here.
# Its output goes to files, not pipes: a process that it or Wine started and that outlives it
# keeps a pipe open, and a wait for the pipe's end would last as long as that process. The
# wait is for the benchmark alone, with a deadline of its own within CTest's, so that a run
# that does not end is reported here with what it printed so far.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --quick RESULT_VARIABLE result
                OUTPUT_FILE favo_bench.out ERROR_FILE favo_bench.err TIMEOUT ${DEADLINE})
file(READ favo_bench.out output)
file(READ favo_bench.err errors)
message("${output}${errors}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "favo_bench ended with \"${result}\" (its deadline is ${DEADLINE} s)")
endif()
foreach(operation set import)
    foreach(length 10 65000)
        if(NOT output MATCHES "bench: favo-${operation} entries=3 text=${length} ms=[0-9]+\\.[0-9][0-9]\n")
            message(FATAL_ERROR "no figure line for favo-${operation} at ${length} characters")
        endif()
    endforeach()
endforeach()
if(NOT output MATCHES "bench: favo-set-registry-calls entries=99 number=50 calls=[0-9]+\n")
    message(FATAL_ERROR "no figure line for favo-set-registry-calls")
endif()
if(NOT output MATCHES "bench: favo-import-replace-registry-calls entries=99 calls=[0-9]+\n")
    message(FATAL_ERROR "no figure line for favo-import-replace-registry-calls")
endif()
if(NOT output MATCHES "bench: favo-import-refusal entries=200000 ms=[0-9]+\\.[0-9][0-9]\n")
    message(FATAL_ERROR "no figure line for favo-import-refusal")
endif()
