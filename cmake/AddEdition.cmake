# add_edition(<program> EDITION <devanagari|gurmukhi|gujarati>)
#
# Makes one program: the shared library, one edition's data and a generated
# main. The edition's identity (names, version) comes from
# editions/<edition>.cmake and is stamped into the program, its Windows
# resources, its desktop files and its install component, named after the
# program.
include("${CMAKE_CURRENT_LIST_DIR}/../packaging/editionidentity.cmake")

# The Windows build compiles each program's resource script; a language can
# only be enabled outside a function.
if(WIN32)
    enable_language(RC)
    include("${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/deliverables.cmake")
endif()

function(add_edition program)
    cmake_parse_arguments(ARG "" "EDITION" "" ${ARGN})
    set(identity_file "${PROJECT_SOURCE_DIR}/editions/${ARG_EDITION}.cmake")
    if(NOT ARG_EDITION OR NOT EXISTS "${identity_file}")
        message(FATAL_ERROR "add_edition(${program}): no edition '${ARG_EDITION}' "
                            "(expected ${identity_file})")
    endif()
    include("${identity_file}")
    include("${PROJECT_SOURCE_DIR}/editions/maker.cmake")

    # "1.1.0.5" is written "1.01.0005": major, minor in two digits, revision in four.
    string(REPLACE "." ";" parts "${EDITION_FILE_VERSION}")
    list(GET parts 0 major)
    list(GET parts 1 minor)
    list(GET parts 3 revision)
    string(LENGTH "${minor}" minor_length)
    string(LENGTH "${revision}" revision_length)
    math(EXPR minor_pad "2 - ${minor_length}")
    math(EXPR revision_pad "4 - ${revision_length}")
    string(REPEAT "0" ${minor_pad} minor_zeros)
    string(REPEAT "0" ${revision_pad} revision_zeros)
    set(EDITION_VERSION_STRING "${major}.${minor_zeros}${minor}.${revision_zeros}${revision}")
    string(REPLACE "." "," EDITION_FILE_VERSION_COMMAS "${EDITION_FILE_VERSION}")
    set(EDITION_PROGRAM "${program}")

    set(generated "${CMAKE_CURRENT_BINARY_DIR}/editions/${program}")
    configure_file("${PROJECT_SOURCE_DIR}/app/main.cpp.in" "${generated}/main.cpp" @ONLY)

    # WIN32: a Windows GUI program, which opens no console window beside it.
    add_executable(${program} WIN32 "${generated}/main.cpp")
    target_link_libraries(${program} PRIVATE orvana_app orvana_edition_${ARG_EDITION})
    set_target_properties(${program} PROPERTIES
        ORVANA_EDITION "${ARG_EDITION}"
        ORVANA_VERSION_STRING "${EDITION_VERSION_STRING}"
        ORVANA_APP_ID "${EDITION_APP_ID}")
    orvana_add_edition_identity(${program} "${generated}")
    if(WIN32)
        orvana_windows_deliverables(${program} EDITION ${ARG_EDITION})
    else()
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${program})
    endif()
endfunction()
