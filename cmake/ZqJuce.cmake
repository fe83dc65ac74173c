# JUCE's modules, from Debian's juce-modules-source. The fixes the product
# needs in JUCE itself are patches of its own, applied the way distributions
# carry them: cmake/juce-patches/*.patch in every tree, and those of
# cmake/juce-patches/<tree>/ in that tree alone. A tree that takes any is
# built from a patched copy of the modules in its build folder, declared as
# Debian's JUCEConfig.cmake declares the system's (the system's files are
# never touched); a tree that takes none uses the system's modules as they are.

if(NOT ZQ_JUCE_PATCH_DIR)
    set(ZQ_JUCE_PATCH_DIR ${CMAKE_SOURCE_DIR}/cmake/juce-patches)
endif()
file(GLOB ZQ_JUCE_PATCHES CONFIGURE_DEPENDS ${ZQ_JUCE_PATCH_DIR}/*.patch)
set(ZQ_JUCE_PATCH_TREE "" CACHE STRING "The folder of cmake/juce-patches whose patches this tree takes too")
if(ZQ_JUCE_PATCH_TREE)
    if(NOT IS_DIRECTORY ${ZQ_JUCE_PATCH_DIR}/${ZQ_JUCE_PATCH_TREE})
        message(FATAL_ERROR "No JUCE patches for the tree \"${ZQ_JUCE_PATCH_TREE}\" in ${ZQ_JUCE_PATCH_DIR}")
    endif()
    file(GLOB tree_patches CONFIGURE_DEPENDS ${ZQ_JUCE_PATCH_DIR}/${ZQ_JUCE_PATCH_TREE}/*.patch)
    list(APPEND ZQ_JUCE_PATCHES ${tree_patches})
endif()

if(NOT ZQ_JUCE_PATCHES)
    find_package(JUCE CONFIG REQUIRED)
    return()
endif()

# Debian's package: the folder of its CMake files, where they say the
# modules and juceaide are.
if(NOT JUCE_DIR)
    file(GLOB juce_configs /usr/lib/cmake/JUCE-*/JUCEConfig.cmake /usr/lib/*/cmake/JUCE-*/JUCEConfig.cmake)
    if(NOT juce_configs)
        message(FATAL_ERROR "No JUCEConfig.cmake under /usr/lib: run scripts/setup.sh")
    endif()
    list(GET juce_configs 0 juce_config)
    get_filename_component(juce_dir ${juce_config} DIRECTORY)
    set(JUCE_DIR ${juce_dir} CACHE PATH "Debian's JUCE CMake files")
endif()
file(STRINGS ${JUCE_DIR}/JUCEConfig.cmake juce_modules_line REGEX "^set\\(JUCE_MODULES_DIR \"")
file(STRINGS ${JUCE_DIR}/JUCEConfig.cmake juceaide_line REGEX "IMPORTED_LOCATION \"")
string(REGEX REPLACE ".*JUCE_MODULES_DIR \"([^\"]+)\".*" "\\1" juce_system_modules "${juce_modules_line}")
string(REGEX REPLACE ".*IMPORTED_LOCATION \"([^\"]+)\".*" "\\1" juceaide "${juceaide_line}")
if(NOT IS_DIRECTORY "${juce_system_modules}" OR NOT EXISTS "${juceaide}")
    message(FATAL_ERROR "${JUCE_DIR}/JUCEConfig.cmake no longer names JUCE's modules and juceaide as this file expects")
endif()

# The copy is made again only when the patches or JUCE change: a fresh copy
# is patched beside it, and only files that differ replace the old ones, so
# a build recompiles what the change touched and nothing else.
set(ZQ_JUCE_MODULES ${CMAKE_BINARY_DIR}/juce/modules)
set(stamp_text "${juce_system_modules}\n${JUCE_DIR}\n")
foreach(patch ${ZQ_JUCE_PATCHES})
    file(SHA256 ${patch} patch_hash)
    string(APPEND stamp_text "${patch} ${patch_hash}\n")
    # an edited patch configures again (the glob sees only added and removed ones)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patch})
endforeach()
set(stamp ${CMAKE_BINARY_DIR}/juce/patches-applied.txt)
set(old_stamp_text "")
if(EXISTS ${stamp})
    file(READ ${stamp} old_stamp_text)
endif()

if(NOT old_stamp_text STREQUAL stamp_text OR NOT IS_DIRECTORY ${ZQ_JUCE_MODULES})
    find_program(ZQ_PATCH_PROGRAM patch REQUIRED)
    set(staging ${CMAKE_BINARY_DIR}/juce/staging)
    file(REMOVE_RECURSE ${staging} ${stamp})
    file(COPY ${juce_system_modules}/ DESTINATION ${staging})
    foreach(patch ${ZQ_JUCE_PATCHES})
        # No fuzz, no reversed patches and no reject files: a patch that no
        # longer applies exactly stops the configure.
        execute_process(
            COMMAND ${ZQ_PATCH_PROGRAM} -p1 --forward --batch --fuzz=0 --no-backup-if-mismatch
                    --reject-file=- -d ${staging} -i ${patch}
            RESULT_VARIABLE patch_result
            OUTPUT_VARIABLE patch_output
            ERROR_VARIABLE patch_output)
        if(NOT patch_result EQUAL 0)
            message(FATAL_ERROR "The JUCE patch ${patch} no longer applies to ${juce_system_modules}:\n${patch_output}")
        endif()
    endforeach()

    if(NOT IS_DIRECTORY ${ZQ_JUCE_MODULES})
        file(RENAME ${staging} ${ZQ_JUCE_MODULES})
    else()
        file(GLOB_RECURSE staged RELATIVE ${staging} ${staging}/*)
        file(GLOB_RECURSE copied RELATIVE ${ZQ_JUCE_MODULES} ${ZQ_JUCE_MODULES}/*)
        foreach(file ${staged})
            get_filename_component(folder ${ZQ_JUCE_MODULES}/${file} DIRECTORY)
            file(MAKE_DIRECTORY ${folder})
            set(differs TRUE)
            if(EXISTS ${ZQ_JUCE_MODULES}/${file})
                file(SHA256 ${staging}/${file} new_hash)
                file(SHA256 ${ZQ_JUCE_MODULES}/${file} old_hash)
                if(new_hash STREQUAL old_hash)
                    set(differs FALSE)
                endif()
            endif()
            if(differs)
                # dated now, so whatever includes it is built again
                file(COPY_FILE ${staging}/${file} ${ZQ_JUCE_MODULES}/${file})
                file(TOUCH ${ZQ_JUCE_MODULES}/${file})
            endif()
        endforeach()
        list(REMOVE_ITEM copied ${staged})
        foreach(file ${copied})
            file(REMOVE ${ZQ_JUCE_MODULES}/${file})
        endforeach()
        file(REMOVE_RECURSE ${staging})
    endif()
    file(WRITE ${stamp} "${stamp_text}")
    list(LENGTH ZQ_JUCE_PATCHES patch_count)
    message(STATUS "JUCE's modules, with ${patch_count} patches of the project's: ${ZQ_JUCE_MODULES}")
endif()

# What Debian's JUCEConfig.cmake does, with the copy in place of the system's
# modules (its version file would also decline a 32-bit tree).
include(${JUCE_DIR}/LV2_HELPER.cmake)
if(NOT TARGET juce::juceaide)
    add_executable(juce::juceaide IMPORTED)
    set_target_properties(juce::juceaide PROPERTIES IMPORTED_LOCATION ${juceaide})
endif()
set(JUCE_MODULES_DIR ${ZQ_JUCE_MODULES} CACHE INTERNAL "The path to JUCE modules")
include(${JUCE_DIR}/JUCEModuleSupport.cmake)
include(${JUCE_DIR}/JUCEUtils.cmake)
file(GLOB juce_module_dirs LIST_DIRECTORIES true ${ZQ_JUCE_MODULES}/juce_*)
foreach(module ${juce_module_dirs})
    if(IS_DIRECTORY ${module})
        juce_add_module(${module} ALIAS_NAMESPACE juce)
    endif()
endforeach()
set(JUCE_FOUND TRUE)
