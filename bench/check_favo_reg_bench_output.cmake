# Runs favo against reg.exe once, quickly, and checks that it ends well and prints every
# figure line in its form. Speed is never judged here.
include(${CMAKE_CURRENT_LIST_DIR}/run_quick_benchmark.cmake)
run_quick_benchmark(favo_reg_bench)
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
