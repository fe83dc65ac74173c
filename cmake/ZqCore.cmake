# The product's code and every JUCE module it uses, compiled once into one
# static library. Plug-ins, tests, benchmarks link it.

file(GLOB_RECURSE ZQ_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/source/*.cpp)
list(FILTER ZQ_SOURCES EXCLUDE REGEX "/source/PluginEntry\\.cpp$")

# The sanitizer trees run only the tests of threads that meet, none of which
# opens an editor: they leave the editor out and answer for it.
if(ZQ_SANITIZER_TREE)
    list(FILTER ZQ_SOURCES EXCLUDE REGEX "/source/gui/")
    list(APPEND ZQ_SOURCES ${CMAKE_SOURCE_DIR}/tests/tsan/NoEditor.cpp)
endif()

file(GLOB ZQ_FONT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/fonts/*.ttf)
if(ZQ_FONT_FILES)
    juce_add_binary_data(zq_binary_data NAMESPACE ZqBinary HEADER_NAME ZqBinaryData.h
        SOURCES ${ZQ_FONT_FILES})
    set_target_properties(zq_binary_data PROPERTIES POSITION_INDEPENDENT_CODE ON)
endif()

add_library(zq_core STATIC ${ZQ_SOURCES})

# Outside-file access, the checked-document reader and the state's copy,
# compiled on their own (the render tool compiles the first), so the unity
# batches of the rest keep the files they had.
set_source_files_properties(${CMAKE_SOURCE_DIR}/source/core/OutsideFiles.cpp ${CMAKE_SOURCE_DIR}/source/core/SettingsStore.cpp
    ${CMAKE_SOURCE_DIR}/source/core/CheckedXmlDocument.cpp ${CMAKE_SOURCE_DIR}/source/core/ProcessorStateCopy.cpp
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# Nearly all of a file's compile time goes into JUCE's headers, so every
# target of many files parses them once, into a precompiled header. JUCE's
# own module sources set options before they include their headers: they
# compile without it.
# (juce_dsp stays out: its SIMD overloads of jmin and jmax would meet every
# file's calls.)
set(ZQ_PRECOMPILED_HEADERS
    <juce_audio_utils/juce_audio_utils.h>
    <juce_gui_extra/juce_gui_extra.h>)
file(GLOB ZQ_JUCE_MODULE_SOURCES ${JUCE_MODULES_DIR}/*/*.cpp)
set_source_files_properties(${ZQ_JUCE_MODULE_SOURCES} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
# It includes JUCE's headers with X11's, as those modules do.
set_source_files_properties(${CMAKE_SOURCE_DIR}/source/gui/controls/DragAutoRepeat.cpp
    ${CMAKE_SOURCE_DIR}/source/gui/controls/NativeWindowState.cpp
    ${CMAKE_SOURCE_DIR}/source/gui/theme/PaintedFrameFlush.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)

# Off where several work trees share one compiler cache: a precompiled
# header differs per tree, so their objects would no longer be shared.
option(ZQ_PRECOMPILE_HEADERS "Parse JUCE's headers once per target" ON)

function(zq_precompile_headers target)
    if(ZQ_PRECOMPILE_HEADERS)
        target_precompile_headers(${target} PRIVATE ${ZQ_PRECOMPILED_HEADERS} ${ARGN})
    endif()
endfunction()

zq_precompile_headers(zq_core)
set_target_properties(zq_core PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)

set_target_properties(zq_core PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

set(ZQ_JUCE_DEFINITIONS
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

target_compile_definitions(zq_core PUBLIC ${ZQ_JUCE_DEFINITIONS})

# JUCE's base modules come compiled from cmake/juce-base-modules, shared with
# the render tool's hosting code; every other module compiles here.
set(ZQ_JUCE_BASE_SOURCES
    ${JUCE_MODULES_DIR}/juce_core/juce_core.cpp
    ${JUCE_MODULES_DIR}/juce_data_structures/juce_data_structures.cpp
    ${JUCE_MODULES_DIR}/juce_events/juce_events.cpp
    ${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp
    ${JUCE_MODULES_DIR}/juce_gui_basics/juce_gui_basics.cpp
    ${JUCE_MODULES_DIR}/juce_gui_extra/juce_gui_extra.cpp
    ${JUCE_MODULES_DIR}/juce_audio_basics/juce_audio_basics.cpp)
add_subdirectory(${CMAKE_SOURCE_DIR}/cmake/juce-base-modules ${CMAKE_BINARY_DIR}/juce-base-modules)
set_source_files_properties(${ZQ_JUCE_BASE_SOURCES} PROPERTIES HEADER_FILE_ONLY ON)
target_sources(zq_core PRIVATE $<TARGET_OBJECTS:zq_juce_base>)

target_link_libraries(zq_core
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_dsp
        juce::juce_gui_extra
        juce::juce_recommended_config_flags
    PUBLIC
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

if(TARGET zq_binary_data)
    target_link_libraries(zq_core PUBLIC zq_binary_data)
endif()

# The modules are linked privately so their sources compile here only;
# their include folders and definitions still reach whoever links zq_core.
target_include_directories(zq_core
    PUBLIC
        ${CMAKE_SOURCE_DIR}/source
    INTERFACE
        $<TARGET_PROPERTY:zq_core,INCLUDE_DIRECTORIES>)

target_compile_definitions(zq_core INTERFACE
    $<TARGET_PROPERTY:zq_core,COMPILE_DEFINITIONS>)

# Product warnings: strict on our files; JUCE's own files stay quiet. (Set on
# the target: a file with options of its own would leave its unity batch.)
target_compile_options(zq_core PRIVATE -Wall -Wextra)
set_source_files_properties(${ZQ_JUCE_MODULE_SOURCES} PROPERTIES COMPILE_OPTIONS -w)

# moodycamel's queue from Debian
find_path(ZQ_CONCURRENTQUEUE_DIR concurrentqueue/concurrentqueue.h REQUIRED)
target_include_directories(zq_core SYSTEM PUBLIC ${ZQ_CONCURRENTQUEUE_DIR})

find_package(Threads REQUIRED)
target_link_libraries(zq_core PUBLIC Threads::Threads ${CMAKE_DL_LIBS} $<$<PLATFORM_ID:Linux>:rt>)
