# Script mode (cmake -P), run after a plug-in links: copies SOURCE (a file or
# a bundle folder) to DESTINATION and strips MODULE, SOURCE's binary, in the
# copy with STRIP. The copy is made beside DESTINATION and renamed into place,
# so a delivered plug-in is never half written.

foreach(name SOURCE MODULE DESTINATION STRIP)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "ZqDeliverStripped.cmake needs -D${name}=...")
    endif()
endforeach()

set(staging "${DESTINATION}.new")
file(REMOVE_RECURSE "${staging}")
get_filename_component(parent "${DESTINATION}" DIRECTORY)
file(MAKE_DIRECTORY "${parent}")

if(IS_DIRECTORY "${SOURCE}")
    file(RELATIVE_PATH inner "${SOURCE}" "${MODULE}")
    file(COPY "${SOURCE}/" DESTINATION "${staging}")
    set(binary "${staging}/${inner}")
else()
    file(COPY_FILE "${SOURCE}" "${staging}")
    set(binary "${staging}")
endif()

execute_process(COMMAND "${STRIP}" --strip-all "${binary}" RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    file(REMOVE_RECURSE "${staging}")
    message(FATAL_ERROR "${STRIP} failed on ${binary} (${result}): ${errors}")
endif()

file(REMOVE_RECURSE "${DESTINATION}")
file(RENAME "${staging}" "${DESTINATION}")
