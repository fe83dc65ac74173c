# The Windows x64 tree (ZQ_WIN64_DIR, built by scripts/windows.sh) checked
# from this Linux tree: its binaries, their version resources and the
# stripped plug-ins it delivers; render.exe under Wine playing the delivered
# Windows plug-ins against this tree's render and plug-ins; saved states
# crossing between the two; the editor and its typefaces drawn on both.
# Wine runs in a prefix of its own in this tree.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(ZQ_WINE64 NAMES wine64 PATHS /usr/lib/wine REQUIRED)
find_program(ZQ_MINGW_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
include(cmake/ZqPlatformProbe.cmake)

set(ZQ_WIN64_SCRATCH ${CMAKE_BINARY_DIR}/test-tmp/windows)
set(ZQ_WINDOWS_CHECK
    Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/e2e/windows_checks.py
    --artefacts ${ZQ_WIN64_DIR}/windows-artefacts.txt --delivered ${ZQ_WIN64_DIR}/delivered-artefacts.txt
    --product-name ${ZQ_PRODUCT_NAME} --company-name ${ZQ_COMPANY_NAME} --version ${PROJECT_VERSION}
    --wine ${ZQ_WINE64} --wine-prefix ${ZQ_WIN64_SCRATCH}/wine-prefix
    --linux-render $<TARGET_FILE:zq_render>
    --linux-vst3 $<GENEX_EVAL:$<TARGET_PROPERTY:ZelQuintara2_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>
    --linux-vst2 $<TARGET_FILE:ZelQuintara2_VST>
    --linux-platform-probe $<TARGET_FILE:zq_platform_probe>)

add_test(NAME windows_binaries COMMAND ${ZQ_WINDOWS_CHECK} windows_binaries)
add_test(NAME windows_delivered COMMAND ${ZQ_WINDOWS_CHECK} windows_delivered)
add_test(NAME windows_prefix COMMAND ${ZQ_WINDOWS_CHECK} windows_prefix)
set_tests_properties(windows_prefix PROPERTIES FIXTURES_SETUP wine_prefix)

set(ZQ_WINE_CHECKS windows_platform)
foreach(format vst3 vst2)
    foreach(check windows_render_default windows_render_modes windows_state_exchange
                  windows_read_only_commands)
        list(APPEND ZQ_WINE_CHECKS ${check}_${format})
    endforeach()
endforeach()

foreach(name IN LISTS ZQ_WINE_CHECKS)
    string(REGEX REPLACE "_(vst3|vst2)$" "" check ${name})
    string(REGEX MATCH "(vst3|vst2)$" format ${name})
    if(NOT format)
        set(format vst3)
    endif()
    add_test(NAME ${name} COMMAND ${ZQ_WINDOWS_CHECK} ${check} --format ${format}
                                  --scratch ${ZQ_WIN64_SCRATCH}/${name})
endforeach()

# Wine links the prefix's documents folders into HOME: a scratch one, never the user's.
# Generous: on a machine with every core busy a check's renders under Wine take many minutes.
set_tests_properties(windows_prefix ${ZQ_WINE_CHECKS} PROPERTIES
    ENVIRONMENT "HOME=${ZQ_WIN64_SCRATCH}/home;XDG_CONFIG_HOME=${ZQ_WIN64_SCRATCH}/home/.config"
    TIMEOUT 1800)
set_tests_properties(${ZQ_WINE_CHECKS} PROPERTIES FIXTURES_REQUIRED wine_prefix)

# The Windows editor in a real window, under Wine's X11 driver on its own
# Xvfb display, held against the Linux editor; both land in the gallery.
add_test(NAME windows_editor_window
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/e2e/windows_editor_window.py windows_editor_window
            --artefacts ${ZQ_WIN64_DIR}/windows-artefacts.txt --wine ${ZQ_WINE64}
            --wine-prefix ${ZQ_WIN64_SCRATCH}/wine-prefix --linux-editorhost $<TARGET_FILE:zq_editorhost>
            --linux-vst3 $<GENEX_EVAL:$<TARGET_PROPERTY:ZelQuintara2_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>
            --scratch ${ZQ_WIN64_SCRATCH}/windows_editor_window --gallery ${CMAKE_BINARY_DIR}/gallery)
set_tests_properties(windows_editor_window PROPERTIES
    ENVIRONMENT "HOME=${ZQ_WIN64_SCRATCH}/home;XDG_CONFIG_HOME=${ZQ_WIN64_SCRATCH}/home/.config"
    FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK x_display_server TIMEOUT 420)
