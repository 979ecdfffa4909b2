cmake_minimum_required(VERSION 3.25)
# Fails when the windows' module exports anything but its entry: the
# libraries linked into it would otherwise be visible to, and could be
# bound by, whatever else the process loads.
execute_process(COMMAND ${NM} -D --defined-only --format=just-symbols ${MODULE}
                OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" symbols "${symbols}")
# Placed by the linker in every shared object.
list(REMOVE_ITEM symbols __bss_start _edata _end)
if(NOT symbols STREQUAL "formular_window_main")
    list(LENGTH symbols count)
    list(JOIN symbols "\n  " text)
    message(FATAL_ERROR "The windows' module exports ${count} symbols, not its entry alone:\n  ${text}")
endif()
message(STATUS "The windows' module exports formular_window_main alone")
