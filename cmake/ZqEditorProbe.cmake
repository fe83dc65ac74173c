# editor_probe: the editor and the embedded typefaces drawn by a plain program
# of the platform. The Windows checks run it under Wine and hold its font
# measures against the Linux build's.
add_executable(zq_editor_probe ${CMAKE_SOURCE_DIR}/tests/e2e/EditorProbe.cpp)
target_link_libraries(zq_editor_probe PRIVATE zq_core)
target_compile_options(zq_editor_probe PRIVATE -Wall -Wextra)
set_target_properties(zq_editor_probe PROPERTIES OUTPUT_NAME editor_probe)
