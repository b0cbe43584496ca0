# orvana_windows_deliverables(<program> FAMILY <display font family>)
#
# What a Windows user takes of one program: a folder (and a zip of it) with
# the program, the Qt and MinGW runtime libraries it loads, the Windows
# platform plugin and the edition's display font to install by hand; and an
# installer, made with NSIS, that installs the program, a Start-menu entry,
# an uninstaller and the display font. The folder is the program's install
# component; the target windows_<program> makes the zip and the installer
# from it. Called by add_edition, whose scope holds the edition's data.

include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/../textformats.cmake")

find_program(ORVANA_MAKENSIS makensis)
set(ORVANA_MINGW_TRIPLET x86_64-w64-mingw32)

# The MinGW runtime every program loads: the C++ and GCC support libraries,
# the threads library and libssp, which the stack protector and the
# fortified functions call into.
function(orvana_mingw_runtime out)
    set(files "")
    foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libssp-0.dll)
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${library}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
            message(FATAL_ERROR "The MinGW runtime library ${library} was not found by ${CMAKE_CXX_COMPILER}")
        endif()
        get_filename_component(path "${path}" REALPATH)
        list(APPEND files "${path}")
    endforeach()
    set(${out} "${files}" PARENT_SCOPE)
endfunction()

function(orvana_windows_deliverables program)
    cmake_parse_arguments(ARG "" "FAMILY" "" ${ARGN})
    set(component COMPONENT ${program})
    orvana_mingw_runtime(mingw_runtime)
    set(family "${ARG_FAMILY}")
    set(font_files "${ORVANA_FONTS_DIR}/${family}-Regular.ttf" "${ORVANA_FONTS_DIR}/${family}-Bold.ttf")

    install(TARGETS ${program} RUNTIME DESTINATION . ${component})
    install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
                  ${mingw_runtime}
            DESTINATION . ${component})
    install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms ${component})
    if(TARGET Qt6::QWindowsVistaStylePlugin)
        install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles ${component})
    endif()
    install(FILES ${font_files} "${PROJECT_SOURCE_DIR}/fonts/OFL.txt" DESTINATION font ${component})

    # The installer's texts, escaped for NSIS, in a header the installer
    # script includes.
    orvana_nsis_string(NSIS_DISPLAY_NAME "${ORVANA_PRODUCT_NAME} (${EDITION_TITLE})")
    orvana_nsis_string(NSIS_PROGRAM "${program}")
    orvana_nsis_string(NSIS_APP_ID "${EDITION_APP_ID}")
    orvana_nsis_string(NSIS_FILE_VERSION "${EDITION_FILE_VERSION}")
    orvana_nsis_string(NSIS_VERSION "${EDITION_VERSION_STRING}")
    orvana_nsis_string(NSIS_COMPANY "${ORVANA_MAKER_ORGANISATION}")
    orvana_nsis_string(NSIS_COPYRIGHT "${ORVANA_VERSION_COPYRIGHT}")
    orvana_nsis_string(NSIS_PRODUCT "${ORVANA_PRODUCT_NAME}")
    orvana_nsis_string(NSIS_FONT_FAMILY "${family}")
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/editions/${program}")
    configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsh.in"
                   "${generated}/installer.nsh" @ONLY)

    set(out "${CMAKE_BINARY_DIR}/deliverables")
    set(zip "${out}/${program}-${EDITION_VERSION_STRING}-windows-x64.zip")
    set(installer "${out}/${program}-${EDITION_VERSION_STRING}-setup.exe")
    add_custom_command(
        OUTPUT "${zip}" "${installer}"
        COMMAND "${CMAKE_COMMAND}"
            -DBUILD_DIR=${CMAKE_BINARY_DIR} -DCOMPONENT=${program}
            -DSTAGE=${out}/${program} -DZIP=${zip} -DINSTALLER=${installer}
            -DSTRIP=${CMAKE_STRIP} -DMAKENSIS=${ORVANA_MAKENSIS}
            -DNSIS_SCRIPT=${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi
            -DNSIS_HEADER=${generated}/installer.nsh
            -P "${PROJECT_SOURCE_DIR}/packaging/windows/makedeliverables.cmake"
        DEPENDS ${program} ${font_files}
            "${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi"
            "${PROJECT_SOURCE_DIR}/packaging/windows/makedeliverables.cmake"
            "${generated}/installer.nsh"
        COMMENT "Making the Windows folder, zip and installer of ${program}"
        VERBATIM)
    add_custom_target(windows_${program} ALL DEPENDS "${zip}" "${installer}")
    add_dependencies(windows_${program} orvana_fonts)
    set_target_properties(${program} PROPERTIES
        ORVANA_WINDOWS_FOLDER "${out}/${program}"
        ORVANA_WINDOWS_ZIP "${zip}"
        ORVANA_WINDOWS_INSTALLER "${installer}"
        ORVANA_DISPLAY_FAMILY "${family}")
endfunction()
