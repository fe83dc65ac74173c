# The plug-ins a user installs: stripped copies in deliver/ of each build
# tree (scripts/install_plugins.sh installs the Linux ones from there). The
# build tree's own files keep their symbols for reading crash reports; on
# Linux the build ID ties each stripped copy to its unstripped file.

set(ZQ_DELIVER_DIR ${CMAKE_BINARY_DIR}/deliver)
if(NOT CMAKE_STRIP)
    message(FATAL_ERROR "no strip program for this toolchain: the delivered plug-ins could not be stripped")
endif()

# zq_deliver_stripped(target source module destination): once target is
# linked, copies source (a file or a bundle folder) to destination and strips
# module (its binary) in the copy.
function(zq_deliver_stripped target source module destination)
    set(stamp ${CMAKE_BINARY_DIR}/CMakeFiles/zq_deliver_${target}.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DMODULE=${module} -DDESTINATION=${destination}
                -DSTRIP=${CMAKE_STRIP} -P ${CMAKE_SOURCE_DIR}/cmake/ZqDeliverStripped.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${target} ${CMAKE_SOURCE_DIR}/cmake/ZqDeliverStripped.cmake
        COMMENT "Delivering a stripped copy of ${target}"
        VERBATIM)
    set_property(GLOBAL APPEND PROPERTY ZQ_DELIVERED_STAMPS ${stamp})
endfunction()

zq_deliver_stripped(ZelQuintara2_VST3
    "$<GENEX_EVAL:$<TARGET_PROPERTY:ZelQuintara2_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
    "$<TARGET_FILE:ZelQuintara2_VST3>"
    "${ZQ_DELIVER_DIR}/${ZQ_PRODUCT_NAME}.vst3")
# The VST2 plug-in is delivered under the name it is installed by, without "lib".
zq_deliver_stripped(ZelQuintara2_VST
    "$<TARGET_FILE:ZelQuintara2_VST>"
    "$<TARGET_FILE:ZelQuintara2_VST>"
    "${ZQ_DELIVER_DIR}/${ZQ_PRODUCT_NAME}$<TARGET_FILE_SUFFIX:ZelQuintara2_VST>")

get_property(stamps GLOBAL PROPERTY ZQ_DELIVERED_STAMPS)
add_custom_target(zq_deliver ALL DEPENDS ${stamps})

# Where the checks find the delivered files ("name path" lines, as in
# windows-artefacts.txt).
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/delivered-artefacts.txt CONTENT
"vst3_bundle ${ZQ_DELIVER_DIR}/${ZQ_PRODUCT_NAME}.vst3
vst2 ${ZQ_DELIVER_DIR}/${ZQ_PRODUCT_NAME}$<TARGET_FILE_SUFFIX:ZelQuintara2_VST>
")
