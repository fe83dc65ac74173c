# The checks that open real windows each start an X display of their own, so
# they can run side by side; only a few at once, though: each keeps most of a
# core busy, and their pointer and focus timing should not meet a machine
# with every core taken. Each check holds one of ZQ_DISPLAY_LANES locks, dealt
# in turn as the checks are added.
include_guard(GLOBAL)

if(NOT ZQ_DISPLAY_LANES)
    # The cores this process may run on (nproc follows taskset and cgroup
    # limits), not the machine's: a build pinned to two cores of a larger
    # machine runs its tests as a two-core machine would.
    execute_process(COMMAND nproc OUTPUT_VARIABLE cores OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                    RESULT_VARIABLE nproc_result)
    if(NOT nproc_result EQUAL 0 OR NOT cores MATCHES "^[0-9]+$")
        cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
    endif()
    math(EXPR lanes "${cores} / 3")
    if(lanes LESS 2)
        set(lanes 2)
    elseif(lanes GREATER 4)
        set(lanes 4)
    endif()
    set(ZQ_DISPLAY_LANES ${lanes} CACHE STRING "How many checks with real windows run at once")
endif()

# Call where the tests are added (a test's properties belong to its folder).
# They start before the quick tests, which then fill the other cores: a
# fresh tree has no timings of its own to order by, and one long check left
# for the end runs alone.
function(zq_display_checks)
    foreach(test ${ARGN})
        get_property(cost TEST ${test} PROPERTY COST)
        if(NOT cost)
            set_property(TEST ${test} PROPERTY COST 30)
        endif()
        get_property(lane GLOBAL PROPERTY ZQ_NEXT_DISPLAY_LANE)
        if(NOT lane)
            set(lane 0)
        endif()
        set_property(TEST ${test} APPEND PROPERTY RESOURCE_LOCK x_display_${lane})
        math(EXPR lane "(${lane} + 1) % ${ZQ_DISPLAY_LANES}")
        set_property(GLOBAL PROPERTY ZQ_NEXT_DISPLAY_LANE ${lane})
    endforeach()
endfunction()
