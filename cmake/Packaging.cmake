# The Debian packages, made by cpack -G DEB: one per program, each holding
# what the program's install component holds (orvana-hindi, orvana-punjabi,
# orvana-gujarati), and one package with the display fonts, fonts-orvana,
# which every program package depends on. Included by the top-level
# CMakeLists.txt after the programs are added; not for other package formats.
#
# The fonts go into a package of their own rather than into each program's:
# three packages holding the same files at the same paths could not be
# installed side by side, and Debian keeps fonts in packages of the fonts
# section, built once for all architectures, as lintian checks.

include("${PROJECT_SOURCE_DIR}/packaging/debian.cmake")

# The file a program target builds, known while configuring so that it can be
# written into a manifest escaped like any other value: the programs set no
# output folder or name of their own.
function(orvana_program_file out program)
    get_target_property(folder ${program} BINARY_DIR)
    set(${out} "${folder}/${program}${CMAKE_EXECUTABLE_SUFFIX}" PARENT_SCOPE)
endfunction()

# The set-up runs in a function so that its working variables stay out of
# the top-level scope; CPack writes its configuration from this scope.
function(orvana_set_up_packaging)
    orvana_read_product()

    # What the fonts package says about itself. Its version is the project's.
    set(fonts_package fonts-orvana)
    orvana_editions(editions)
    set(edition_names "")
    foreach(edition IN LISTS editions)
        orvana_read_edition(${edition})
        list(APPEND edition_names "${EDITION_NAME}")
    endforeach()
    list(JOIN edition_names ", " edition_names)
    string(REGEX REPLACE ", ([^,]*)$" " and \\1" edition_names "${edition_names}")
    set(fonts_summary "Display fonts for ${ORVANA_PRODUCT_NAME}'s ${edition_names} editions")
    set(fonts_description_file "${PROJECT_SOURCE_DIR}/packaging/fontsdescription.txt")
    set(fonts_licence_file "${PROJECT_SOURCE_DIR}/fonts/OFL.txt")
    set(fonts_release_date "${ORVANA_RELEASE_DATE}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        "${fonts_description_file}" "${fonts_licence_file}")
    file(READ "${fonts_description_file}" fonts_description)

    get_property(programs GLOBAL PROPERTY ORVANA_PROGRAMS)
    if(NOT programs)
        message(FATAL_ERROR "Packaging needs the programs: include it after the add_edition calls.")
    endif()

    # The fonts package's copyright file names the font sources' holders, as the
    # licence file lists them, and the licence itself.
    file(READ "${fonts_licence_file}" fonts_licence)
    string(FIND "${fonts_licence}" "SIL OPEN FONT LICENSE" licence_start)
    if(licence_start LESS 0)
        message(FATAL_ERROR "${fonts_licence_file} does not hold the SIL Open Font License")
    endif()
    string(SUBSTRING "${fonts_licence}" 0 ${licence_start} fonts_notices)
    string(SUBSTRING "${fonts_licence}" ${licence_start} -1 fonts_licence_text)
    string(REGEX MATCHALL "Copyright [^\n]+" fonts_copyrights "${fonts_notices}")
    list(TRANSFORM fonts_copyrights REPLACE "^Copyright " "")
    list(REMOVE_DUPLICATES fonts_copyrights)
    orvana_code_licence(code_copyright code_licence)
    list(APPEND fonts_copyrights "${code_copyright}")
    set(fonts_documents "${CMAKE_CURRENT_BINARY_DIR}/packaging/fonts")
    orvana_debian_documents("${fonts_documents}"
        PACKAGE ${fonts_package} VERSION "${PROJECT_VERSION}" DATE ${fonts_release_date}
        WHAT "the display fonts" COPYRIGHT ${fonts_copyrights}
        LICENCE_NAME OFL-1.1 LICENCE_TEXT_VARIABLE fonts_licence_text)
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        install(FILES "${fonts_documents}/copyright" "${fonts_documents}/changelog.gz"
            DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${fonts_package}" COMPONENT fonts)
        set(CPACK_GENERATOR DEB)
    endif()
    set(CPACK_PACKAGE_NAME orvana)
    set(CPACK_PACKAGE_VENDOR "${ORVANA_MAKER_ORGANISATION}")
    set(CPACK_PACKAGE_CONTACT "${ORVANA_MAKER_NAME} <${ORVANA_MAKER_EMAIL}>")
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
        set(CPACK_DEBIAN_${component}_PACKAGE_DEPENDS
            "${fonts_package} (>= ${PROJECT_VERSION}), fonts-urw-base35")
        set(CPACK_DEBIAN_${component}_DESCRIPTION "${summary}\n${description}")
        string(APPEND ORVANA_COMPONENT_VERSIONS "\nset(ORVANA_VERSION_OF_${program} \"${version}\")")
    endforeach()
    set(CPACK_DEBIAN_FONTS_PACKAGE_NAME ${fonts_package})
    set(CPACK_DEBIAN_FONTS_PACKAGE_SECTION fonts)
    set(CPACK_DEBIAN_FONTS_PACKAGE_ARCHITECTURE all)
    set(CPACK_DEBIAN_FONTS_DESCRIPTION "${fonts_summary}\n${fonts_description}")

    set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_BINARY_DIR}/packaging/cpackproject.cmake")
    configure_file("${PROJECT_SOURCE_DIR}/packaging/cpackproject.cmake.in" "${CPACK_PROJECT_CONFIG_FILE}" @ONLY)

    # Where the tests find each program, its generated resource script and the
    # icon file that the script names.
    set(manifest "")
    foreach(program IN LISTS programs)
        orvana_program_file(binary ${program})
        get_target_property(rc ${program} ORVANA_RC_FILE)
        orvana_json_string(program_json "${program}")
        orvana_json_string(binary_json "${binary}")
        orvana_json_string(rc_json "${rc}")
        orvana_json_string(icon_json "${ORVANA_ICON_ICO}")
        if(manifest)
            string(APPEND manifest ",\n")
        endif()
        string(APPEND manifest "  {\"program\": ${program_json}, \"binary\": ${binary_json},\n"
                               "   \"rc\": ${rc_json}, \"icon\": ${icon_json}}")
    endforeach()
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/packaging/programs.json" "[\n${manifest}\n]\n")

    include(CPack)
endfunction()

orvana_set_up_packaging()
