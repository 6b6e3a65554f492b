# Runs the stress program with a planted fault and checks that it is seen: the program must
# fail, and its last line must count what the fault causes.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --processes 4 --rounds 10 --seconds 5 --sabotage ${SABOTAGE}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(result EQUAL 0)
    message(FATAL_ERROR "the planted ${SABOTAGE} fault went unseen")
endif()
if(NOT output MATCHES "stress: 4 processes, [0-9]+ operations, ${EXPECT}\n$")
    message(FATAL_ERROR "the last line does not count the planted ${SABOTAGE} fault as expected")
endif()
