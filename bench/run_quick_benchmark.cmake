# What the benchmarks' checks share: run_quick_benchmark(NAME) runs ${PROGRAM} --quick under
# ${EMULATOR}, shows what it printed, stops the check unless it ended well, and sets `output`
# to its standard output.
# Its output goes to files, not pipes: a process that it or Wine started and that outlives it
# keeps a pipe open, and a wait for the pipe's end would last as long as that process. The
# wait is for the benchmark alone, with a deadline of its own (${DEADLINE} seconds, within
# CTest's), so that a run that does not end is reported here with what it printed so far.
function(run_quick_benchmark name)
    execute_process(COMMAND ${EMULATOR} ${PROGRAM} --quick RESULT_VARIABLE result
                    OUTPUT_FILE ${name}.out ERROR_FILE ${name}.err TIMEOUT ${DEADLINE})
    file(READ ${name}.out printed)
    file(READ ${name}.err errors)
    message("${printed}${errors}")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${name} ended with \"${result}\" (its deadline is ${DEADLINE} s)")
    endif()
    set(output "${printed}" PARENT_SCOPE)
endfunction()
