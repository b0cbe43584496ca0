# orvana_add_edition_identity(<program> <generated-dir>)
#
# Gives one program its identity outside its own code: the Windows resource
# script with its icon and version data, the packaging note inside the Linux
# program, its desktop entry, hicolor icons, AppStream metainfo, manual page
# and the Debian documentation files, with the rules that install each of
# them in the program's own install component. Everything is filled from the
# edition's data (editions/<edition>.json, editions/product.json), which the
# caller, add_edition, has already read into its scope, as the helpers below
# read it from theirs. It does not make the program and does not set up
# packaging; cmake/Packaging.cmake does that.

include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/debian.cmake")

orvana_debian_platform(ORVANA_DEBIAN_ARCHITECTURE ORVANA_DEBIAN_OS)

# The resource script with the icon and version data, which the Windows
# build compiles into the program.
function(orvana_windows_resource program generated rc_file_out)
    orvana_rc_string(RC_ICON "${ORVANA_ICON_ICO}")
    orvana_rc_string(RC_COMMENTS "${ORVANA_VERSION_COMMENTS}")
    orvana_rc_string(RC_COMPANY_NAME "${ORVANA_MAKER_ORGANISATION}")
    orvana_rc_string(RC_FILE_DESCRIPTION "Proof of concept of \"${ORVANA_PRODUCT_NAME}\"")
    orvana_rc_string(RC_VERSION "${EDITION_VERSION_STRING}")
    orvana_rc_string(RC_PROGRAM "${program}")
    orvana_rc_string(RC_COPYRIGHT "${ORVANA_VERSION_COPYRIGHT}")
    orvana_rc_string(RC_TRADEMARKS "${ORVANA_VERSION_TRADEMARKS}")
    orvana_rc_string(RC_PRODUCT_NAME "${ORVANA_PRODUCT_NAME}")
    set(rc_file "${generated}/${program}.rc")
    configure_file("${ORVANA_PACKAGING_DIR}/program.rc.in" "${rc_file}" @ONLY)
    if(WIN32)
        target_sources(${program} PRIVATE "${rc_file}")
        set_source_files_properties("${rc_file}" PROPERTIES OBJECT_DEPENDS "${ORVANA_ICON_ICO}")
    endif()
    set(${rc_file_out} "${rc_file}" PARENT_SCOPE)
endfunction()

# The packaging note: the package the program belongs to, written into the
# program itself.
function(orvana_package_note program generated)
    set(keys type name version architecture os)
    set(values deb "${EDITION_PACKAGE}" "${EDITION_VERSION_STRING}"
               "${ORVANA_DEBIAN_ARCHITECTURE}" "${ORVANA_DEBIAN_OS}")
    set(json "")
    foreach(key value IN ZIP_LISTS keys values)
        orvana_json_string(key_json "${key}")
        orvana_json_string(value_json "${value}")
        list(APPEND json "${key_json}:${value_json}")
    endforeach()
    list(JOIN json "," json)
    orvana_cpp_literal(NOTE_METADATA_LITERAL "{${json}}")
    configure_file("${ORVANA_PACKAGING_DIR}/packagenote.cpp.in" "${generated}/packagenote.cpp" @ONLY)
    target_sources(${program} PRIVATE "${generated}/packagenote.cpp")
endfunction()

# The desktop entry and the AppStream metainfo, both named after the
# application id that the program gives the toolkit, so the desktop matches
# the program's windows to its entry.
function(orvana_desktop_files program generated display_name paragraphs desktop_out metainfo_out)
    orvana_desktop_string(DESKTOP_NAME "${display_name}")
    orvana_desktop_string(DESKTOP_SUMMARY "${EDITION_SUMMARY}")
    # The Gujarati script's only language is Gujarati: name it once.
    string(REPLACE ", " ";" keywords "${EDITION_NAME};${EDITION_LANGUAGES}")
    list(REMOVE_DUPLICATES keywords)
    orvana_desktop_string(DESKTOP_KEYWORDS "${keywords};")
    set(desktop_file "${generated}/${EDITION_APP_ID}.desktop")
    configure_file("${ORVANA_PACKAGING_DIR}/program.desktop.in" "${desktop_file}" @ONLY)

    orvana_xml_text(XML_APP_ID "${EDITION_APP_ID}")
    orvana_xml_text(XML_PROGRAM "${program}")
    orvana_xml_text(XML_NAME "${display_name}")
    orvana_xml_text(XML_SUMMARY "${EDITION_SUMMARY}")
    orvana_xml_text(XML_DEVELOPER "${ORVANA_MAKER_NAME}")
    orvana_xml_text(XML_CONTACT "${ORVANA_MAKER_EMAIL}")
    orvana_xml_text(XML_VERSION "${EDITION_VERSION_STRING}")
    set(XML_DESCRIPTION "")
    foreach(paragraph IN LISTS paragraphs)
        orvana_xml_text(paragraph "${paragraph}")
        list(APPEND XML_DESCRIPTION "    <p>${paragraph}</p>")
    endforeach()
    list(JOIN XML_DESCRIPTION "\n" XML_DESCRIPTION)
    set(metainfo_file "${generated}/${EDITION_APP_ID}.metainfo.xml")
    configure_file("${ORVANA_PACKAGING_DIR}/program.metainfo.xml.in" "${metainfo_file}" @ONLY)

    set(${desktop_out} "${desktop_file}" PARENT_SCOPE)
    set(${metainfo_out} "${metainfo_file}" PARENT_SCOPE)
endfunction()

# The compressed manual page, which Debian wants for every program in a
# package; its name line is the summary, starting in lower case.
function(orvana_manual_page program generated paragraphs page_out)
    string(TOUPPER "${program}" MAN_TITLE)
    orvana_man_text(MAN_TITLE "${MAN_TITLE}")
    orvana_man_text(MAN_PROGRAM "${program}")
    orvana_man_text(MAN_VERSION "${EDITION_VERSION_STRING}")
    string(SUBSTRING "${EDITION_SUMMARY}" 0 1 first)
    string(SUBSTRING "${EDITION_SUMMARY}" 1 -1 rest)
    string(TOLOWER "${first}" first)
    orvana_man_text(MAN_SUMMARY "${first}${rest}")
    orvana_man_text(MAN_MAKER "${ORVANA_MAKER_NAME} <${ORVANA_MAKER_EMAIL}>")
    set(MAN_DESCRIPTION "")
    foreach(paragraph IN LISTS paragraphs)
        orvana_man_text(paragraph "${paragraph}")
        list(APPEND MAN_DESCRIPTION "${paragraph}")
    endforeach()
    list(JOIN MAN_DESCRIPTION "\n.PP\n" MAN_DESCRIPTION)
    configure_file("${ORVANA_PACKAGING_DIR}/program.1.in" "${generated}/${program}.1" @ONLY)
    orvana_gzip_file("${generated}/${program}.1" "${generated}/${program}.1.gz")
    set(${page_out} "${generated}/${program}.1.gz" PARENT_SCOPE)
endfunction()

function(orvana_add_edition_identity program generated)
    foreach(required ORVANA_ICON_ICO ORVANA_ICON_PNG16 ORVANA_ICON_PNG32)
        if(NOT ${required})
            message(FATAL_ERROR "add_edition(${program}) needs ${required}, which assets/CMakeLists.txt "
                                "sets; add the assets folder before the programs.")
        endif()
    endforeach()
    foreach(required EDITION_TITLE EDITION_PACKAGE EDITION_SUMMARY EDITION_RELEASE_DATE)
        if(NOT ${required})
            message(FATAL_ERROR "add_edition(${program}): the edition's data has no ${required}")
        endif()
    endforeach()
    add_dependencies(${program} orvana_icons)

    # One description, laid out by each file that shows it.
    string(REGEX REPLACE ", ([^,]*)$" " and \\1" EDITION_LANGUAGES_PROSE "${EDITION_LANGUAGES}")
    configure_file("${ORVANA_PACKAGING_DIR}/description.txt.in" "${generated}/description.txt" @ONLY)
    file(READ "${generated}/description.txt" description)
    orvana_paragraphs(paragraphs "${description}")
    set(display_name "${ORVANA_PRODUCT_NAME} (${EDITION_TITLE})")

    orvana_windows_resource(${program} "${generated}" rc_file)
    if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
        orvana_package_note(${program} "${generated}")
    endif()
    orvana_desktop_files(${program} "${generated}" "${display_name}" "${paragraphs}" desktop_file metainfo_file)
    orvana_manual_page(${program} "${generated}" "${paragraphs}" manual_page)
    orvana_code_licence(code_copyright code_licence)
    orvana_debian_documents("${generated}/doc"
        PACKAGE "${EDITION_PACKAGE}" VERSION "${EDITION_VERSION_STRING}" DATE "${EDITION_RELEASE_DATE}"
        WHAT "the ${EDITION_NAME} edition"
        COPYRIGHT "${code_copyright}" LICENCE_NAME Expat LICENCE_TEXT_VARIABLE code_licence)

    # Installed where a Linux desktop and Debian look for them; a Windows
    # install carries the program alone, its identity being inside it.
    if(UNIX AND NOT APPLE)
        set(component COMPONENT ${program})
        set(share "${CMAKE_INSTALL_DATADIR}")
        install(FILES "${desktop_file}" DESTINATION "${share}/applications" ${component})
        install(FILES "${metainfo_file}" DESTINATION "${share}/metainfo" ${component})
        foreach(size 16 32)
            install(FILES "${ORVANA_ICON_PNG${size}}" DESTINATION "${share}/icons/hicolor/${size}x${size}/apps"
                RENAME "${EDITION_APP_ID}.png" ${component})
        endforeach()
        install(FILES "${manual_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" ${component})
        install(FILES "${generated}/doc/copyright" "${generated}/doc/changelog.gz"
            DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${EDITION_PACKAGE}" ${component})
    endif()

    # What packaging and the tests need to know about the program.
    set_target_properties(${program} PROPERTIES
        ORVANA_PACKAGE "${EDITION_PACKAGE}"
        ORVANA_SUMMARY "${EDITION_SUMMARY}"
        ORVANA_DESCRIPTION "${description}"
        ORVANA_RC_FILE "${rc_file}")
    set_property(GLOBAL APPEND PROPERTY ORVANA_PROGRAMS ${program})
endfunction()
