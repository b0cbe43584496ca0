# add_edition(<edition>)
#
# Makes one edition's program from editions/<edition>.json (program name,
# identity, display font), editions/<edition>.cpp (how its windows differ from
# the reference design) and fonts/layouts/<edition>.tsv: orvana_app, the data
# library orvana_edition_<edition> and a main that packaging/render.py writes
# with the program's identity files, which install in the program's own
# component. It sets nothing in its caller's scope: what packaging, the fonts
# and the tests need is kept on the program's target and listed by
# orvana_programs() and orvana_editions().

set(ORVANA_RENDER "${CMAKE_CURRENT_LIST_DIR}/../packaging/render.py")
file(GLOB templates "${PROJECT_SOURCE_DIR}/packaging/*.in" "${PROJECT_SOURCE_DIR}/packaging/windows/*.in"
                    "${PROJECT_SOURCE_DIR}/packaging/fontsdescription.txt")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ORVANA_RENDER}"
    ${templates} "${PROJECT_SOURCE_DIR}/app/main.cpp.in" "${PROJECT_SOURCE_DIR}/editions/maker.h.in"
    "${PROJECT_SOURCE_DIR}/editions/product.json" "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/fonts/OFL.txt")

# The product and its maker, shared by every program, read once for the
# whole build.
file(READ "${PROJECT_SOURCE_DIR}/editions/product.json" ORVANA_PRODUCT_DATA)
string(JSON ORVANA_PRODUCT GET "${ORVANA_PRODUCT_DATA}" product)

# Builds every program, whatever the editions are.
add_custom_target(orvana_programs)

# The Windows build compiles each program's resource script; a language can
# only be enabled outside a function.
if(WIN32)
    enable_language(RC)
    include(WindowsDeliverables)
endif()

function(add_edition edition)
    set(data_file "${PROJECT_SOURCE_DIR}/editions/${edition}.json")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${data_file}")
    file(READ "${data_file}" data)
    string(JSON edition_key ERROR_VARIABLE error GET "${data}" edition)
    # Each value into the variable of its key: program, name, ..., font_family, font_source.
    foreach(key IN ITEMS program name title package appId summary "font;family" "font;source")
        string(JSON value ERROR_VARIABLE error GET "${data}" ${key})
        if(error)
            message(FATAL_ERROR "${data_file}: ${error}")
        endif()
        string(REPLACE ";" "_" key "${key}")
        set(${key} "${value}")
    endforeach()
    if(NOT edition_key STREQUAL edition OR NOT program MATCHES "^[a-z_]+$")
        message(FATAL_ERROR "${data_file} must name the edition '${edition}' and a program in a-z and _")
    endif()
    set(generated "${CMAKE_BINARY_DIR}/editions/${program}")
    set(render edition "${data_file}" "${generated}" --icon "${ORVANA_ICON_ICO}")
    if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
        list(APPEND render --package-note)
    elseif(WIN32)
        list(APPEND render --windows)
    endif()
    execute_process(COMMAND ${Python3_EXECUTABLE} -B "${ORVANA_RENDER}" ${render}
                    OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    file(READ "${generated}/description.txt" description)

    add_library(orvana_edition_${edition} OBJECT "${PROJECT_SOURCE_DIR}/editions/${edition}.cpp")
    target_compile_definitions(orvana_edition_${edition} PRIVATE ORVANA_DISPLAY_FAMILY="${font_family}")
    target_link_libraries(orvana_edition_${edition} PUBLIC orvana_editions)

    # WIN32: a Windows GUI program, which opens no console window beside it.
    add_executable(${program} WIN32 "${generated}/main.cpp")
    target_link_libraries(${program} PRIVATE orvana_app orvana_edition_${edition})
    add_dependencies(${program} orvana_icons)
    add_dependencies(orvana_programs ${program})
    set_target_properties(${program} PROPERTIES
        ORVANA_EDITION ${edition} ORVANA_EDITION_NAME "${name}" ORVANA_PACKAGE ${package}
        ORVANA_VERSION_STRING ${version} ORVANA_SUMMARY "${summary}" ORVANA_DESCRIPTION "${description}"
        ORVANA_RC_FILE "${generated}/${program}.rc" ORVANA_DISPLAY_FAMILY "${font_family}"
        ORVANA_FONT_SOURCE "${font_source}" ORVANA_DATA "${data}")
    set_property(GLOBAL APPEND PROPERTY ORVANA_PROGRAMS ${program})
    set_property(GLOBAL APPEND PROPERTY ORVANA_EDITIONS ${edition})
    if(WIN32)
        target_sources(${program} PRIVATE "${generated}/${program}.rc")
        set_source_files_properties("${generated}/${program}.rc" PROPERTIES OBJECT_DEPENDS "${ORVANA_ICON_ICO}")
        orvana_windows_deliverables(${program} "${generated}" APP_ID ${appId}
                                    DISPLAY_NAME "${ORVANA_PRODUCT} (${title})")
        return()
    endif()

    # The desktop entry and the metainfo, which name the program in the
    # edition's languages as its captions read: a tool built with the
    # edition's data reads them, as the program would show them, at build time.
    set(texts_tool orvana_launchertexts_${edition})
    add_executable(${texts_tool} "${PROJECT_SOURCE_DIR}/packaging/launchertexts.cpp")
    target_compile_definitions(${texts_tool} PRIVATE ORVANA_EDITION_DATA=${edition}Edition)
    target_link_libraries(${texts_tool} PRIVATE orvana_controls orvana_editions orvana_edition_${edition})
    set(launchers "${generated}/${appId}.desktop" "${generated}/${appId}.metainfo.xml")
    add_custom_command(
        OUTPUT ${launchers}
        COMMAND ${texts_tool} "${generated}/launchertexts.json"
        COMMAND ${Python3_EXECUTABLE} -B "${ORVANA_RENDER}" launchers "${data_file}" "${generated}"
                --texts "${generated}/launchertexts.json"
        COMMAND ${CMAKE_COMMAND} -E touch ${launchers}
        BYPRODUCTS "${generated}/launchertexts.json"
        DEPENDS ${texts_tool} "${ORVANA_RENDER}" "${data_file}" "${PROJECT_SOURCE_DIR}/editions/product.json"
                "${PROJECT_SOURCE_DIR}/packaging/program.desktop.in"
                "${PROJECT_SOURCE_DIR}/packaging/program.metainfo.xml.in"
                "${PROJECT_SOURCE_DIR}/packaging/description.txt.in"
        COMMENT "Writing the launchers of ${program}"
        VERBATIM)
    add_custom_target(${program}_launchers ALL DEPENDS ${launchers})

    # Installed where a Linux desktop and Debian look for them.
    set(component COMPONENT ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} ${component})
    install(FILES "${generated}/${appId}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications ${component})
    install(FILES "${generated}/${appId}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo ${component})
    foreach(size IN LISTS ORVANA_ICON_SIZES)
        install(FILES "${ORVANA_ICON_PNG${size}}" RENAME ${appId}.png ${component}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    install(FILES "${ORVANA_ICON_SVG}" RENAME ${appId}.svg ${component}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES "${generated}/${program}.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 ${component})
    install(FILES "${generated}/doc/copyright" "${generated}/doc/changelog.gz"
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} ${component})
endfunction()

# The programs of the editions added, in the order added.
function(orvana_programs out)
    get_property(programs GLOBAL PROPERTY ORVANA_PROGRAMS)
    set(${out} "${programs}" PARENT_SCOPE)
endfunction()

# The editions added, in the same order.
function(orvana_editions out)
    get_property(editions GLOBAL PROPERTY ORVANA_EDITIONS)
    set(${out} "${editions}" PARENT_SCOPE)
endfunction()

# Writes the editions' data, as a list in the order added, for the build's
# Python tools, the scripts and the tests; only when it changes, so nothing
# that reads it is rebuilt at every configuration.
function(orvana_write_edition_list path)
    get_property(programs GLOBAL PROPERTY ORVANA_PROGRAMS)
    foreach(program IN LISTS programs)
        get_target_property(data ${program} ORVANA_DATA)
        string(STRIP "${data}" data)
        string(APPEND entries "${separator}${data}")
        set(separator ",\n")
    endforeach()
    file(GENERATE OUTPUT "${path}" CONTENT "[\n${entries}\n]\n")
endfunction()
