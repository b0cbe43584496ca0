# The Debian packages, made by cpack -G DEB: one per program, holding its
# install component, and fonts-orvana with the display fonts, which each
# program package depends on (three packages holding the same font files could
# not be installed together; Debian keeps fonts in a fonts-section package
# built once for all architectures). Also the manifests the scripts and tests
# read: editions.json and packaging/programs.json.

# A value as a double-quoted JSON string.
function(orvana_json_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    string(REPLACE "\r" "\\r" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# The file a program target builds, known while configuring: the programs
# set no output folder or name of their own.
function(orvana_program_file out program)
    get_target_property(folder ${program} BINARY_DIR)
    set(${out} "${folder}/${program}${CMAKE_EXECUTABLE_SUFFIX}" PARENT_SCOPE)
endfunction()

# In a function, so that its working variables stay out of the top-level
# scope; CPack writes its configuration from this scope.
function(orvana_set_up_packaging)
    orvana_programs(programs)
    orvana_write_edition_list("${CMAKE_BINARY_DIR}/editions.json")

    # Where the tests find each program, its generated resource script and the
    # icon file that the script names.
    orvana_json_string(icon_json "${ORVANA_ICON_ICO}")
    foreach(program IN LISTS programs)
        orvana_program_file(binary ${program})
        get_target_property(rc ${program} ORVANA_RC_FILE)
        orvana_json_string(program_json "${program}")
        orvana_json_string(binary_json "${binary}")
        orvana_json_string(rc_json "${rc}")
        string(APPEND manifest "${separator}  {\"program\": ${program_json}, \"binary\": ${binary_json},\n"
                               "   \"rc\": ${rc_json}, \"icon\": ${icon_json}}")
        set(separator ",\n")
        get_target_property(name ${program} ORVANA_EDITION_NAME)
        list(APPEND edition_names "${name}")
    endforeach()
    file(WRITE "${CMAKE_BINARY_DIR}/packaging/programs.json" "[\n${manifest}\n]\n")

    if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
        return()
    endif()
    set(fonts_documents "${CMAKE_BINARY_DIR}/packaging/fonts")
    execute_process(COMMAND ${Python3_EXECUTABLE} -B "${ORVANA_RENDER}" fonts "${fonts_documents}"
                            --version ${PROJECT_VERSION} COMMAND_ERROR_IS_FATAL ANY)
    install(FILES "${fonts_documents}/copyright" "${fonts_documents}/changelog.gz"
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/fonts-orvana COMPONENT fonts)

    string(JSON maker_name GET "${ORVANA_PRODUCT_DATA}" maker name)
    string(JSON maker_email GET "${ORVANA_PRODUCT_DATA}" maker email)
    string(JSON CPACK_PACKAGE_VENDOR GET "${ORVANA_PRODUCT_DATA}" maker organisation)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME orvana)
    set(CPACK_PACKAGE_CONTACT "${maker_name} <${maker_email}>")
    # Every package has its own summary, the first line of its description;
    # a common one would be put in front of each.
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_ALL ${programs} fonts)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

    set(ORVANA_COMPONENT_VERSIONS "set(ORVANA_VERSION_OF_fonts \"${PROJECT_VERSION}\")")
    foreach(program IN LISTS programs)
        get_target_property(package ${program} ORVANA_PACKAGE)
        get_target_property(version ${program} ORVANA_VERSION_STRING)
        get_target_property(summary ${program} ORVANA_SUMMARY)
        get_target_property(description ${program} ORVANA_DESCRIPTION)
        string(TOUPPER "${program}" component)
        set(CPACK_DEBIAN_${component}_PACKAGE_NAME ${package})
        set(CPACK_DEBIAN_${component}_PACKAGE_SECTION x11)
        # The English captions fall back to Nimbus Sans where "MS Sans Serif"
        # is missing (design/controldesign.h); with a wider sans in its
        # place their last lines are cut.
        set(CPACK_DEBIAN_${component}_PACKAGE_DEPENDS "fonts-orvana (>= ${PROJECT_VERSION}), fonts-urw-base35")
        # Unicode text kept in the typing box (another script pasted in) is
        # drawn by a system font; Noto covers all three scripts.
        set(CPACK_DEBIAN_${component}_PACKAGE_RECOMMENDS fonts-noto-core)
        set(CPACK_DEBIAN_${component}_DESCRIPTION "${summary}\n${description}")
        string(APPEND ORVANA_COMPONENT_VERSIONS "\nset(ORVANA_VERSION_OF_${program} \"${version}\")")
    endforeach()
    list(JOIN edition_names ", " edition_names)
    string(REGEX REPLACE ", ([^,]*)$" " and \\1" edition_names "${edition_names}")
    file(READ "${PROJECT_SOURCE_DIR}/packaging/fontsdescription.txt" fonts_description)
    set(CPACK_DEBIAN_FONTS_PACKAGE_NAME fonts-orvana)
    set(CPACK_DEBIAN_FONTS_PACKAGE_SECTION fonts)
    set(CPACK_DEBIAN_FONTS_PACKAGE_ARCHITECTURE all)
    set(CPACK_DEBIAN_FONTS_DESCRIPTION
        "Display fonts for ${ORVANA_PRODUCT}'s ${edition_names} editions\n${fonts_description}")

    # orvana-text (text/), the reader and the typist as a command, in a
    # package of its own with the project's version.
    list(APPEND CPACK_COMPONENTS_ALL text)
    file(READ "${PROJECT_SOURCE_DIR}/text/description.txt" text_description)
    set(CPACK_DEBIAN_TEXT_PACKAGE_NAME orvana-text)
    set(CPACK_DEBIAN_TEXT_PACKAGE_SECTION text)
    set(CPACK_DEBIAN_TEXT_PACKAGE_SUGGESTS fonts-orvana)
    set(CPACK_DEBIAN_TEXT_DESCRIPTION "${text_description}")
    string(APPEND ORVANA_COMPONENT_VERSIONS "\nset(ORVANA_VERSION_OF_text \"${PROJECT_VERSION}\")")

    set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/packaging/cpackproject.cmake")
    configure_file("${PROJECT_SOURCE_DIR}/packaging/cpackproject.cmake.in" "${CPACK_PROJECT_CONFIG_FILE}" @ONLY)
    include(CPack)
endfunction()

orvana_set_up_packaging()
