# platform_probe: the editor, the embedded typefaces and the settings files'
# places as a plain program of the platform sees them. The Windows checks run
# it under Wine and hold what it reports against the Linux build's.
add_executable(zq_platform_probe ${CMAKE_SOURCE_DIR}/tests/e2e/PlatformProbe.cpp)
target_link_libraries(zq_platform_probe PRIVATE zq_core)
target_compile_options(zq_platform_probe PRIVATE -Wall -Wextra)
set_target_properties(zq_platform_probe PROPERTIES OUTPUT_NAME platform_probe)
zq_version_resource(zq_platform_probe "${ZQ_PRODUCT_NAME} platform probe")
