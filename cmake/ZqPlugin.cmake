# Plug-in targets: they hold only the entry point and link zq_core.

set(ZQ_VST2_SDK ${CMAKE_SOURCE_DIR}/third_party/vst2)
juce_set_vst2_sdk_path(${ZQ_VST2_SDK})

# No Standalone app: the sequencers follow a host's transport, which it lacks.
set(ZQ_FORMATS VST3 VST)

juce_add_plugin(ZelQuintara2
    PRODUCT_NAME "${ZQ_PRODUCT_NAME}"
    COMPANY_NAME "${ZQ_COMPANY_NAME}"
    VERSION ${PROJECT_VERSION}
    PLUGIN_MANUFACTURER_CODE ZLzl
    PLUGIN_CODE Zl41
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Instrument Synth
    VST2_CATEGORY kPlugCategSynth
    COPY_PLUGIN_AFTER_BUILD FALSE
    FORMATS ${ZQ_FORMATS})

target_sources(ZelQuintara2 PRIVATE ${CMAKE_SOURCE_DIR}/source/PluginEntry.cpp)
target_compile_definitions(ZelQuintara2 PUBLIC ${ZQ_JUCE_DEFINITIONS})
target_link_libraries(ZelQuintara2 PRIVATE zq_core)

zq_hot_path_link_depends(ZelQuintara2_VST3 ZelQuintara2_VST)
zq_version_resource(ZelQuintara2_VST3 "${ZQ_PRODUCT_NAME} VST3 plug-in")
zq_version_resource(ZelQuintara2_VST "${ZQ_PRODUCT_NAME} VST 2.4-compatible plug-in")
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    target_sources(ZelQuintara2_VST PRIVATE ${CMAKE_SOURCE_DIR}/cmake/vst2-exports.def)
endif()
