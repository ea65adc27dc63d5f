# korvalint_run_time_name(VARIABLE LIBRARY): the run-time name (SONAME) of the shared library
# file LIBRARY, by which the program loads it itself when it first needs it.
function(korvalint_run_time_name variable library)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dynamic)
    string(REGEX MATCH "SONAME +([^\n]+)" line "${dynamic}")
    if(NOT CMAKE_MATCH_1)
        message(FATAL_ERROR "cannot read the run-time name of ${library}")
    endif()
    set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
