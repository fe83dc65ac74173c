# The Windows trees (ZQ_WIN64_DIR and ZQ_WIN32_DIR, built by
# scripts/windows.sh) checked from this Linux tree: their binaries, their
# version resources and the stripped plug-ins they deliver; render.exe under
# Wine playing the delivered Windows plug-ins against this tree's render and
# plug-ins; saved states crossing between the two; the editor and its
# typefaces drawn on both. Wine runs in a prefix of its own per tree in this
# tree: the x64 checks under wine64, the x86 ones under 32-bit Wine.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
include(cmake/ZqPlatformProbe.cmake)

# zq_windows_checks(PREFIX tree triple wine wine_environment CHECKS...): the
# checks of one tree, named PREFIX_... in place of windows_..., each under the
# tree's Wine with ";NAME=VALUE" pairs of wine_environment.
function(zq_windows_checks prefix tree triple wine wine_environment)
    find_program(ZQ_OBJDUMP_${prefix} ${triple}-objdump REQUIRED)
    set(scratch ${CMAKE_BINARY_DIR}/test-tmp/${prefix})
    set(environment "HOME=${scratch}/home;XDG_CONFIG_HOME=${scratch}/home/.config${wine_environment}")
    set(check_command
        Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/e2e/windows_checks.py
        --artefacts ${tree}/windows-artefacts.txt --delivered ${tree}/delivered-artefacts.txt
        --mingw-triple ${triple}
        --product-name ${ZQ_PRODUCT_NAME} --company-name ${ZQ_COMPANY_NAME} --version ${PROJECT_VERSION}
        --wine ${wine} --wine-prefix ${scratch}/wine-prefix
        --linux-render $<TARGET_FILE:zq_render>
        --linux-vst3 $<GENEX_EVAL:$<TARGET_PROPERTY:ZelQuintara2_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>
        --linux-vst2 $<TARGET_FILE:ZelQuintara2_VST>
        --linux-platform-probe $<TARGET_FILE:zq_platform_probe>)

    add_test(NAME ${prefix}_binaries COMMAND ${check_command} windows_binaries)
    add_test(NAME ${prefix}_delivered COMMAND ${check_command} windows_delivered)
    add_test(NAME ${prefix}_prefix COMMAND ${check_command} windows_prefix)
    set_tests_properties(${prefix}_prefix PROPERTIES FIXTURES_SETUP ${prefix}_wine_prefix)

    # Every tree: the VST3 output's cap on events a block, where a flood meets the format.
    set(wine_checks "")
    foreach(name ${ARGN} windows_output_event_cap_vst3)
        string(REGEX REPLACE "_(vst3|vst2)$" "" check ${name})
        string(REGEX MATCH "(vst3|vst2)$" format ${name})
        if(NOT format)
            set(format vst3)
        endif()
        string(REGEX REPLACE "^windows" "${prefix}" test ${name})
        add_test(NAME ${test} COMMAND ${check_command} ${check} --format ${format} --scratch ${scratch}/${test})
        list(APPEND wine_checks ${test})
    endforeach()

    # Wine links the prefix's documents folders into HOME: a scratch one, never the user's.
    # Generous: on a machine with every core busy a check's renders under Wine take many minutes.
    set_tests_properties(${prefix}_prefix ${wine_checks} PROPERTIES
        ENVIRONMENT "${environment}" TIMEOUT 1800)
    set_tests_properties(${wine_checks} PROPERTIES FIXTURES_REQUIRED ${prefix}_wine_prefix)

    # The Windows editor in a real window, under Wine's X11 driver on its own
    # Xvfb display, held against the Linux editor; both land in the gallery.
    add_test(NAME ${prefix}_editor_window
        COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/e2e/windows_editor_window.py windows_editor_window
                --artefacts ${tree}/windows-artefacts.txt --wine ${wine}
                --wine-prefix ${scratch}/wine-prefix --linux-editorhost $<TARGET_FILE:zq_editorhost>
                --linux-vst3 $<GENEX_EVAL:$<TARGET_PROPERTY:ZelQuintara2_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>
                --scratch ${scratch}/${prefix}_editor_window --gallery ${CMAKE_BINARY_DIR}/gallery
                --gallery-name editor-${prefix}-wine.png)
    set_tests_properties(${prefix}_editor_window PROPERTIES
        ENVIRONMENT "${environment}" FIXTURES_REQUIRED ${prefix}_wine_prefix TIMEOUT 420)
    zq_display_checks(${prefix}_editor_window)
endfunction()

if(ZQ_WIN64_DIR)
    find_program(ZQ_WINE64 NAMES wine64 PATHS /usr/lib/wine REQUIRED)
    set(checks windows_platform)
    foreach(format vst3 vst2)
        foreach(check windows_render_default windows_render_modes windows_state_exchange
                      windows_read_only_commands)
            list(APPEND checks ${check}_${format})
        endforeach()
    endforeach()
    zq_windows_checks(windows ${ZQ_WIN64_DIR} x86_64-w64-mingw32 ${ZQ_WINE64} "" ${checks})
endif()

# The x86 tree runs what it shares with x64 only where the two builds could
# differ: its own arithmetic (every render mode, once, and the default
# pattern through both formats), its states (both ways, both formats), its
# typefaces, folders and read-only listings as a 32-bit program finds them,
# and its editor. The VST2 modes and listings run the same code as the
# VST3 ones.
if(ZQ_WIN32_DIR)
    find_program(ZQ_WINE32 NAMES wine PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
    # A 32-bit prefix: 32-bit Wine alone, no WoW64.
    zq_windows_checks(windows32 ${ZQ_WIN32_DIR} i686-w64-mingw32 ${ZQ_WINE32} ";WINEARCH=win32"
        windows_platform windows_render_default_vst3 windows_render_default_vst2 windows_render_modes_vst3
        windows_state_exchange_vst3 windows_state_exchange_vst2 windows_read_only_commands_vst3)
endif()

# How the checks run a program under Wine, with a stand-in for Wine.
add_test(NAME windows_wine_runs COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/e2e/wine_runs_test.py)
