# A version resource for each Windows binary: the product's name, version and
# company, the same the plug-in declares to juce_add_plugin (ZqPlugin.cmake),
# so Windows shows them in a file's properties. JUCE 7.0.5 gives one only to
# app targets.

set(ZQ_PRODUCT_NAME "Zel-Quintara2")
set(ZQ_COMPANY_NAME "Zelvane")
set(ZQ_VERSION_RESOURCE_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/templates/version.rc.in)

# zq_version_resource(target description): FILETYPE follows the target's type.
function(zq_version_resource target description)
    if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
        return()
    endif()

    # "1.4.61" is 1,4,61,0 in the fixed part of the resource.
    string(REGEX MATCHALL "[0-9]+" numbers "${PROJECT_VERSION}")
    list(APPEND numbers 0 0 0 0)
    list(SUBLIST numbers 0 4 numbers)
    list(JOIN numbers "," ZQ_RC_VERSION_NUMBERS)

    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        set(ZQ_RC_FILE_TYPE VFT_APP)
    else()
        set(ZQ_RC_FILE_TYPE VFT_DLL)
    endif()
    set(ZQ_RC_DESCRIPTION "${description}")

    set(rc_file ${CMAKE_BINARY_DIR}/version-resources/${target}.rc)
    configure_file(${ZQ_VERSION_RESOURCE_TEMPLATE} ${rc_file} @ONLY)
    target_sources(${target} PRIVATE ${rc_file})
endfunction()
