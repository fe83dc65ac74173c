# The audio path laid out together. A block that runs cold (its instance
# handed to another core, or the caches evicted between two periods) pays per
# page of code it touches more than per line: as the compiler leaves them,
# the functions of one default block spread over some thirty pages. Each
# function and table in its own section lets the linker put those a block
# reads (cmake/hot-path.order, written by bench/footprint/hot_order.py) first,
# in a few pages. A name the list lacks is linked as before.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT ZQ_SANITIZER_TREE)
    set(ZQ_HOT_PATH_ORDER ${CMAKE_SOURCE_DIR}/cmake/hot-path.order)
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options(-fuse-ld=gold LINKER:--section-ordering-file,${ZQ_HOT_PATH_ORDER})
endif()

# Relinks a target when the list changes.
function(zq_hot_path_link_depends)
    if(ZQ_HOT_PATH_ORDER)
        foreach(target IN LISTS ARGN)
            set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ZQ_HOT_PATH_ORDER})
        endforeach()
    endif()
endfunction()
