# add_edition(<edition>)
#
# Adds one edition: its data is editions/<edition>.json (program name,
# identity, display font) and editions/<edition>.cpp (how its windows differ
# from the reference design); its key layout is fonts/layouts/<edition>.tsv.
# The call reads and checks the data and puts the edition on the list that
# every part of the build loops over; the build writes that list for the
# scripts and tests as editions.json in the build tree.
#
# orvana_add_edition_programs(), called once after the shared libraries are
# defined, then makes each edition's program: the shared libraries, the
# edition's data and a generated main, with the identity stamped into the
# program, its Windows resources, its desktop files and its install
# component, named after the program.
include("${CMAKE_CURRENT_LIST_DIR}/EditionData.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../packaging/editionidentity.cmake")

# The Windows build compiles each program's resource script; a language can
# only be enabled outside a function.
if(WIN32)
    enable_language(RC)
    include("${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/deliverables.cmake")
endif()

function(add_edition edition)
    orvana_declare_edition(${edition})
endfunction()

# "1.1.0.5" is written "1.01.0005": major, minor in two digits, revision in four.
function(_orvana_version_string out file_version)
    string(REPLACE "." ";" parts "${file_version}")
    list(LENGTH parts count)
    if(NOT count EQUAL 4)
        message(FATAL_ERROR "A file version has four numbers, not '${file_version}'")
    endif()
    list(GET parts 0 major)
    list(GET parts 1 minor)
    list(GET parts 3 revision)
    string(LENGTH "${minor}" minor_length)
    string(LENGTH "${revision}" revision_length)
    math(EXPR minor_pad "2 - ${minor_length}")
    math(EXPR revision_pad "4 - ${revision_length}")
    string(REPEAT "0" ${minor_pad} minor_zeros)
    string(REPEAT "0" ${revision_pad} revision_zeros)
    set(${out} "${major}.${minor_zeros}${minor}.${revision_zeros}${revision}" PARENT_SCOPE)
endfunction()

function(_orvana_add_edition_program edition)
    orvana_read_product()
    orvana_read_edition(${edition})
    set(program "${EDITION_PROGRAM}")
    _orvana_version_string(EDITION_VERSION_STRING "${EDITION_FILE_VERSION}")
    string(REPLACE "." "," EDITION_FILE_VERSION_COMMAS "${EDITION_FILE_VERSION}")
    set(EDITION_RELEASE_DATE "${ORVANA_RELEASE_DATE}")

    set(generated "${CMAKE_BINARY_DIR}/editions/${program}")
    orvana_cpp_literal(MAIN_PROGRAM "${program}")
    orvana_cpp_literal(MAIN_VERSION "${EDITION_VERSION_STRING}")
    orvana_cpp_literal(MAIN_APP_ID "${EDITION_APP_ID}")
    configure_file("${PROJECT_SOURCE_DIR}/app/main.cpp.in" "${generated}/main.cpp" @ONLY)

    # WIN32: a Windows GUI program, which opens no console window beside it.
    add_executable(${program} WIN32 "${generated}/main.cpp")
    target_link_libraries(${program} PRIVATE orvana_app orvana_edition_${edition})
    add_dependencies(orvana_programs ${program})
    set_target_properties(${program} PROPERTIES ORVANA_VERSION_STRING "${EDITION_VERSION_STRING}")
    orvana_add_edition_identity(${program} "${generated}")
    if(WIN32)
        orvana_windows_deliverables(${program} FAMILY "${EDITION_FONT_FAMILY}")
    else()
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${program})
    endif()
endfunction()

function(orvana_add_edition_programs)
    orvana_editions(editions)
    if(NOT editions)
        message(FATAL_ERROR "No edition was added: add_edition(<edition>) names one.")
    endif()
    # orvana_programs builds every program, whatever the editions are.
    add_custom_target(orvana_programs)
    foreach(edition IN LISTS editions)
        _orvana_add_edition_program(${edition})
    endforeach()
    orvana_write_edition_list()
endfunction()
