# What a Linux user installs (cmake/ZqDelivery.cmake, scripts/install_plugins.sh):
# stripped plug-ins that load, the build tree's keeping their symbols.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME delivered_plugins
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/e2e/delivery_checks.py delivered_plugins
            --build-dir ${CMAKE_BINARY_DIR}
            --built-vst3 $<GENEX_EVAL:$<TARGET_PROPERTY:ZelQuintara2_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>
            --built-vst3-module $<TARGET_FILE:ZelQuintara2_VST3>
            --built-vst2 $<TARGET_FILE:ZelQuintara2_VST>
            --render $<TARGET_FILE:zq_render>
            --scratch ${CMAKE_BINARY_DIR}/test-tmp/delivered_plugins)
set_tests_properties(delivered_plugins PROPERTIES TIMEOUT 300)

# The built plug-ins loaded by a host with no editor open: how often their
# threads wake, against a bound (tests/e2e/idle_wakeup_checks.py says why).
foreach(format vst3 vst2)
    if(format STREQUAL "vst3")
        set(plugin $<GENEX_EVAL:$<TARGET_PROPERTY:ZelQuintara2_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>)
    else()
        set(plugin $<TARGET_FILE:ZelQuintara2_VST>)
    endif()
    add_test(NAME idle_wakeups_${format}
        COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/e2e/idle_wakeup_checks.py ${format}
                --plugin ${plugin} --scratch ${CMAKE_BINARY_DIR}/test-tmp/idle_wakeups_${format})
    set_tests_properties(idle_wakeups_${format} PROPERTIES TIMEOUT 120)
    zq_display_checks(idle_wakeups_${format})
endforeach()

# The same with an editor open in a window the host hid, against no editor in
# the same host.
add_test(NAME idle_wakeups_hidden_editor
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/e2e/idle_wakeup_checks.py hidden
            --host $<TARGET_FILE:zq_editorhost>
            --plugin $<GENEX_EVAL:$<TARGET_PROPERTY:ZelQuintara2_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>
            --scratch ${CMAKE_BINARY_DIR}/test-tmp/idle_wakeups_hidden_editor)
set_tests_properties(idle_wakeups_hidden_editor PROPERTIES TIMEOUT 120)
zq_display_checks(idle_wakeups_hidden_editor)
