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
