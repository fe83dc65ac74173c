# Windows x64 and x86, cross-built with mingw-w64 (cmake/toolchain-mingw64.cmake,
# cmake/toolchain-mingw32.cmake). What Debian's JUCE leaves to the platform:
# the image libraries, built static by scripts/windows.sh into
# ZQ_WINDOWS_DEPS, and the header-only libraries, which come from the build
# machine.

if(NOT ZQ_WINDOWS_DEPS OR NOT EXISTS "${ZQ_WINDOWS_DEPS}/lib/libjpeg.a")
    message(FATAL_ERROR "ZQ_WINDOWS_DEPS must name the prefix scripts/windows.sh builds the image libraries into")
endif()

# moodycamel's queue and fst, seen through a folder of their own: the build
# machine's /usr/include as a whole is not for this compiler.
set(ZQ_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ZQ_HOST_HEADERS}/pluginterfaces)
foreach(folder concurrentqueue pluginterfaces/fst)
    if(NOT EXISTS /usr/include/${folder})
        message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup.sh")
    endif()
    file(CREATE_LINK /usr/include/${folder} ${ZQ_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()
set(ZQ_CONCURRENTQUEUE_DIR ${ZQ_HOST_HEADERS} CACHE PATH "moodycamel's queue" FORCE)
include_directories(SYSTEM ${ZQ_HOST_HEADERS})

# JUCE's image code asks for this target by the name its Linux build gives it.
find_library(ZQ_WINDOWS_PNG NAMES png16 png REQUIRED)
find_library(ZQ_WINDOWS_JPEG NAMES jpeg REQUIRED)
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
add_library(pkgconfig_JUCE_IMG_LINUX_DEPS INTERFACE)
add_library(juce::pkgconfig_JUCE_IMG_LINUX_DEPS ALIAS pkgconfig_JUCE_IMG_LINUX_DEPS)
target_include_directories(pkgconfig_JUCE_IMG_LINUX_DEPS SYSTEM INTERFACE
    ${ZQ_WINDOWS_DEPS}/include ${ZQ_WINDOWS_DEPS}/include/libpng16)
target_link_libraries(pkgconfig_JUCE_IMG_LINUX_DEPS INTERFACE
    ${ZQ_WINDOWS_PNG} ${ZQ_WINDOWS_JPEG} ZLIB::ZLIB)

# The Linux tree's checks learn where the artefacts are from this file
# (written when the targets below it stand).
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/windows-artefacts.txt CONTENT
"vst3_bundle $<GENEX_EVAL:$<TARGET_PROPERTY:ZelQuintara2_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>
vst3 $<TARGET_FILE:ZelQuintara2_VST3>
vst2 $<TARGET_FILE:ZelQuintara2_VST>
render $<TARGET_FILE:zq_render>
platform_probe $<TARGET_FILE:zq_platform_probe>
editorhost $<TARGET_FILE:zq_editorhost>
")

include(cmake/ZqPlatformProbe.cmake)

# The VST2 plug-in is Zel-Quintara2.dll, with no "lib" in front.
function(zq_windows_plugin_name)
    set_target_properties(ZelQuintara2_VST PROPERTIES PREFIX "")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zq_windows_plugin_name)
