# Makes one program's Windows deliverables from its install component: the
# stripped folder, its zip and the NSIS installer. Run by the windows_<program>
# target with -D BUILD_DIR, COMPONENT, STAGE, ZIP, INSTALLER, STRIP,
# MAKENSIS, NSIS_SCRIPT, NSIS_HEADER and ICON.

foreach(required BUILD_DIR COMPONENT STAGE ZIP INSTALLER STRIP NSIS_SCRIPT NSIS_HEADER ICON)
    if(NOT ${required})
        message(FATAL_ERROR "makedeliverables.cmake needs -D${required}=...")
    endif()
endforeach()
if(NOT MAKENSIS)
    message(FATAL_ERROR "makensis was not found: install the Debian package nsis")
endif()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "Failed (${status}): ${command}")
    endif()
endfunction()

file(REMOVE_RECURSE "${STAGE}")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component "${COMPONENT}" --prefix "${STAGE}")

# Release libraries still carry their symbol tables; a user needs none of
# them, and they are most of the folder's size.
file(GLOB_RECURSE binaries "${STAGE}/*.exe" "${STAGE}/*.dll")
foreach(binary IN LISTS binaries)
    run("${STRIP}" --strip-unneeded "${binary}")
endforeach()

get_filename_component(stage_parent "${STAGE}" DIRECTORY)
get_filename_component(stage_name "${STAGE}" NAME)
file(REMOVE "${ZIP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "${stage_name}"
    WORKING_DIRECTORY "${stage_parent}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Could not make ${ZIP}")
endif()

# The installer installs and removes exactly the folder's files (the font
# files go to the system's fonts instead, their licence stays), listed here
# for it.
file(GLOB_RECURSE files RELATIVE "${STAGE}" "${STAGE}/*")
list(FILTER files EXCLUDE REGEX "^font/.*\\.ttf$")
list(SORT files)
set(install_lines "")
set(remove_lines "")
set(folders "")
foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    string(REPLACE "/" "\\" windows_file "${file}")
    string(REPLACE "/" "\\" windows_folder "${folder}")
    set(target "$INSTDIR")
    if(folder)
        string(APPEND target "\\${windows_folder}")
    endif()
    string(APPEND install_lines "    SetOutPath \"${target}\"\n    File \"${STAGE}/${file}\"\n")
    string(APPEND remove_lines "    Delete /REBOOTOK \"$INSTDIR\\${windows_file}\"\n")
    if(folder)
        list(APPEND folders "${windows_folder}")
    endif()
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
    string(APPEND remove_lines "    RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
set(file_list "${STAGE}.files.nsh")
file(WRITE "${file_list}" "!macro ORVANA_INSTALL_FILES\n${install_lines}!macroend\n"
                          "!macro ORVANA_REMOVE_FILES\n${remove_lines}!macroend\n")

run("${MAKENSIS}" -V2 -NOCD "-DSTAGE=${STAGE}" "-DFILES=${file_list}"
    "-DOUTFILE=${INSTALLER}" "-DHEADER=${NSIS_HEADER}" "-DICON=${ICON}" "${NSIS_SCRIPT}")
