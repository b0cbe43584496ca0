# orvana_windows_deliverables(<program> <generated-dir> APP_ID <id> DISPLAY_NAME <name>)
#
# What a Windows user takes of one program: its install component, a folder
# with the program and the orvana-text command, the Qt and MinGW runtime
# libraries they load, the edition's
# display font to install by hand, a README and the licences of everything in
# it; and the target windows_<program>, which makes of it the folder, its zip
# and an NSIS installer (packaging/windows/make_deliverables.py).

find_program(ORVANA_MAKENSIS makensis)

# The MinGW runtime every program loads: the C++ and GCC support libraries,
# the threads library and libssp, which the stack protector and the
# fortified functions call into.
set(ORVANA_MINGW_RUNTIME "")
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libssp-0.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The MinGW runtime library ${library} was not found by ${CMAKE_CXX_COMPILER}")
    endif()
    file(REAL_PATH "${path}" path)
    list(APPEND ORVANA_MINGW_RUNTIME "${path}")
endforeach()

function(orvana_windows_deliverables program generated)
    cmake_parse_arguments(ARG "" "APP_ID;DISPLAY_NAME" "" ${ARGN})
    get_target_property(family ${program} ORVANA_DISPLAY_FAMILY)
    get_target_property(version ${program} ORVANA_VERSION_STRING)
    set(component COMPONENT ${program})
    set(font_files "${CMAKE_BINARY_DIR}/fonts/${family}-Regular.ttf" "${CMAKE_BINARY_DIR}/fonts/${family}-Bold.ttf")

    install(TARGETS ${program} RUNTIME DESTINATION . ${component})
    # The command that reads and types display-font text (text/), a console
    # program, beside each program.
    install(TARGETS orvana-text RUNTIME DESTINATION . ${component})
    install(FILES ${ORVANA_MINGW_RUNTIME} DESTINATION . ${component})
    set(qt_files "")
    foreach(library Qt6::Core Qt6::Gui Qt6::Widgets)
        install(FILES $<TARGET_FILE:${library}> DESTINATION . ${component})
        list(APPEND qt_files "$<TARGET_FILE_NAME:${library}>")
    endforeach()
    install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms ${component})
    list(APPEND qt_files "platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>")
    if(TARGET Qt6::QWindowsVistaStylePlugin)
        install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles ${component})
        list(APPEND qt_files "styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>")
    endif()
    install(FILES ${font_files} DESTINATION font ${component})

    # The README, the program's licence and the licences of what comes with
    # it, in one folder that installs whole.
    set(texts "${generated}/windows-texts")
    set(tools "${PROJECT_SOURCE_DIR}/packaging/windows")
    add_custom_command(
        OUTPUT "${texts}/licences/README.txt"
        COMMAND ${ORVANA_PYTHON} "${tools}/write_texts.py" "${texts}" --program ${program}
                --display-name "${ARG_DISPLAY_NAME}" --version ${version} --family ${family}
                --product "${ORVANA_PRODUCT}" --qt-version ${Qt6_VERSION} --readme "${generated}/README.txt"
                --qt-files ${qt_files} --runtime ${ORVANA_MINGW_RUNTIME}
                --commands $<TARGET_FILE_NAME:orvana-text>
        DEPENDS "${tools}/write_texts.py" "${tools}/qt-source.txt.in" "${generated}/README.txt"
                "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/fonts/OFL.txt"
        COMMENT "Writing the README and the licences of the Windows ${program}"
        VERBATIM)
    install(DIRECTORY "${texts}/" DESTINATION . ${component})

    set(out "${CMAKE_BINARY_DIR}/deliverables")
    set(zip "${out}/${program}-${version}-windows-x64.zip")
    set(installer "${out}/${program}-${version}-setup.exe")
    add_custom_command(
        OUTPUT "${zip}" "${installer}"
        COMMAND ${ORVANA_PYTHON} "${tools}/make_deliverables.py" --cmake "${CMAKE_COMMAND}"
            --build "${CMAKE_BINARY_DIR}" --component ${program} --stage "${out}/${program}"
            --zip "${zip}" --installer "${installer}" --strip "${CMAKE_STRIP}"
            --makensis "${ORVANA_MAKENSIS}" --script "${tools}/installer.nsi"
            --header "${generated}/installer.nsh" --icon "${ORVANA_ICON_ICO}"
        DEPENDS ${program} orvana-text ${font_files} "${texts}/licences/README.txt" "${ORVANA_ICON_ICO}"
            "${tools}/installer.nsi" "${tools}/make_deliverables.py" "${generated}/installer.nsh"
        COMMENT "Making the Windows folder, zip and installer of ${program}"
        VERBATIM)
    add_custom_target(windows_${program} ALL DEPENDS "${zip}" "${installer}")
    add_dependencies(windows_${program} orvana_fonts)
    set_target_properties(${program} PROPERTIES
        ORVANA_WINDOWS_FOLDER "${out}/${program}"
        ORVANA_WINDOWS_ZIP "${zip}"
        ORVANA_WINDOWS_INSTALLER "${installer}"
        ORVANA_WINDOWS_DISPLAY_NAME "${ARG_DISPLAY_NAME}"
        ORVANA_WINDOWS_APP_ID "${ARG_APP_ID}")
endfunction()
