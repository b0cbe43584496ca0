# orvana_windows_deliverables(<program> FAMILY <display font family>)
#
# What a Windows user takes of one program: a folder (and a zip of it) with
# the program, the Qt and MinGW runtime libraries it loads, the Windows
# platform plugin, the edition's display font to install by hand, a README
# and the licences of everything in it; and an installer, made with NSIS,
# that installs the program, a Start-menu entry, an uninstaller and the
# display font. The folder is the program's install component; the target
# windows_<program> makes the zip and the installer from it. Called by
# add_edition, whose scope holds the edition's data.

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

# The licence texts of what the folder ships come from the Debian packages
# it was built from: the one that installed a file, the source package that
# package was built from, and its version.
function(orvana_debian_owner file out)
    execute_process(COMMAND dpkg-query -S "${file}" OUTPUT_VARIABLE owner
        RESULT_VARIABLE status ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)(:[^:, ]+)?: ")
        message(FATAL_ERROR "No Debian package owns ${file}, so its licence is not known")
    endif()
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

function(orvana_debian_source package out_source out_version)
    execute_process(COMMAND dpkg-query -W "-f=\${source:Package}\n\${Version}" ${package}
        OUTPUT_VARIABLE fields RESULT_VARIABLE status ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT fields MATCHES "^([^\n]+)\n([^\n]+)$")
        message(FATAL_ERROR "The Debian package ${package} is not installed")
    endif()
    set(${out_source} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(${out_version} "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# What each library of the MinGW runtime is, by the Debian source package it
# comes from. A library from a package not named here stops the build: its
# licence has to be looked at and described first.
set(ORVANA_RUNTIME_ABOUT_gcc-mingw-w64
    "The runtime libraries of GCC for MinGW-w64 (the C++ standard library, the compiler's support library and the stack protector's library), under the GNU General Public License version 3 with the GCC Runtime Library Exception, which lets them come with a program under any licence. gcc-mingw-w64.txt holds both texts.")
set(ORVANA_RUNTIME_ABOUT_mingw-w64
    "The POSIX threads library of MinGW-w64 (winpthreads), under the permissive licences that mingw-w64.txt quotes for it. The program and the libraries here also hold MinGW-w64's start-up code, which the same file covers.")

# Qt for Windows is built from the source of the host's qt6-base-dev
# (scripts/windows-qt), whose copyright file is Debian's record for that
# source. The version the libraries report must be that source's.
function(orvana_qt_source out_package out_version out_copyright)
    orvana_debian_source(qt6-base-dev package version)
    string(REGEX MATCH "^([0-9]+:)?([0-9.]+)" upstream "${version}")
    if(NOT CMAKE_MATCH_2 VERSION_EQUAL Qt6_VERSION)
        message(FATAL_ERROR "Qt for Windows is ${Qt6_VERSION}, but the host's qt6-base-dev, "
                            "whose source it is said to be built from, is ${version}")
    endif()
    set(${out_package} "${package}" PARENT_SCOPE)
    set(${out_version} "${version}" PARENT_SCOPE)
    set(${out_copyright} "/usr/share/doc/qt6-base-dev/copyright" PARENT_SCOPE)
endfunction()

# A JSON list of strings.
function(orvana_json_list out)
    set(items "")
    foreach(item IN LISTS ARGN)
        orvana_json_string(quoted "${item}")
        list(APPEND items "${quoted}")
    endforeach()
    list(JOIN items ", " items)
    set(${out} "[${items}]" PARENT_SCOPE)
endfunction()

# One entry of the licence index: files, what they are, a Debian copyright
# file (NAME and PATH, optional) and further licence files. The texts must
# hold no semicolon, which would split them as CMake lists.
function(orvana_licence_entry out)
    cmake_parse_arguments(ARG "" "ABOUT;NAME;PATH" "FILES;LICENCES" ${ARGN})
    orvana_json_list(files ${ARG_FILES})
    orvana_json_list(licences ${ARG_LICENCES})
    orvana_json_string(about "${ARG_ABOUT}")
    set(entry "{\"files\": ${files}, \"about\": ${about}, \"licences\": ${licences}")
    if(ARG_PATH)
        orvana_json_string(name "${ARG_NAME}")
        orvana_json_string(path "${ARG_PATH}")
        string(APPEND entry ", \"copyright\": {\"name\": ${name}, \"path\": ${path}}")
    endif()
    set(${out} "${entry}}" PARENT_SCOPE)
endfunction()

function(orvana_windows_deliverables program)
    cmake_parse_arguments(ARG "" "FAMILY" "" ${ARGN})
    set(component COMPONENT ${program})
    orvana_mingw_runtime(mingw_runtime)
    set(family "${ARG_FAMILY}")
    set(font_files "${ORVANA_FONTS_DIR}/${family}-Regular.ttf" "${ORVANA_FONTS_DIR}/${family}-Bold.ttf")

    install(TARGETS ${program} RUNTIME DESTINATION . ${component})
    set(qt_libraries Qt6::Core Qt6::Gui Qt6::Widgets)
    install(FILES ${mingw_runtime} DESTINATION . ${component})
    set(qt_files "")
    foreach(library IN LISTS qt_libraries)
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
    # it, written by writetexts.py into one folder that installs whole.
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/editions/${program}")
    set(texts "${generated}/windows-texts")
    set(display_name "${ORVANA_PRODUCT_NAME} (${EDITION_TITLE})")
    set(README_DISPLAY_NAME "${display_name}")
    set(README_VERSION "${EDITION_VERSION_STRING}")
    set(README_SUMMARY "${EDITION_SUMMARY}")
    set(README_PROGRAM "${program}")
    set(README_PRODUCT "${ORVANA_PRODUCT_NAME}")
    set(README_FONT_REGULAR "${family}-Regular.ttf")
    set(README_FONT_BOLD "${family}-Bold.ttf")
    configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in" "${generated}/README.txt" @ONLY)
    orvana_qt_source(QT_SOURCE_PACKAGE QT_SOURCE_VERSION qt_copyright)
    set(QT_SOURCE_QT_VERSION "${Qt6_VERSION}")
    set(QT_SOURCE_PRODUCT "${ORVANA_PRODUCT_NAME}")
    configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/qt-source.txt.in" "${generated}/qt-source.txt" @ONLY)

    orvana_licence_entry(program_entry FILES ${program}.exe LICENCES LICENSE.txt
        ABOUT "${display_name} ${EDITION_VERSION_STRING} itself, under the MIT licence.")
    orvana_licence_entry(qt_entry FILES ${qt_files}
        NAME "${QT_SOURCE_PACKAGE}" PATH "${qt_copyright}"
        LICENCES licences/LGPL-3.txt licences/GPL-3.txt licences/Qt-source.txt
        ABOUT "Qt ${Qt6_VERSION}: its Core, Gui and Widgets libraries, the Windows platform plugin and the Windows style, under the GNU Lesser General Public License version 3, which builds on the GNU General Public License version 3. ${QT_SOURCE_PACKAGE}.txt is Debian's record of who holds the copyright in each part of Qt's source, and under which licence. Qt-source.txt says where that source is.")
    set(entries "${program_entry}" "${qt_entry}")
    set(copyright_files "${qt_copyright}")
    set(runtime_by_source "")
    foreach(library IN LISTS mingw_runtime)
        orvana_debian_owner("${library}" package)
        orvana_debian_source(${package} source version)
        if(NOT DEFINED ORVANA_RUNTIME_ABOUT_${source})
            message(FATAL_ERROR "${library} comes from Debian's ${source}, whose licence the "
                                "Windows folder does not describe yet (packaging/windows/deliverables.cmake)")
        endif()
        get_filename_component(name "${library}" NAME)
        list(APPEND runtime_files_${source} "${name}")
        set(runtime_copyright_${source} "/usr/share/doc/${package}/copyright")
        list(APPEND runtime_by_source ${source})
    endforeach()
    list(REMOVE_DUPLICATES runtime_by_source)
    foreach(source IN LISTS runtime_by_source)
        orvana_licence_entry(entry FILES ${runtime_files_${source}}
            NAME ${source} PATH "${runtime_copyright_${source}}"
            ABOUT "${ORVANA_RUNTIME_ABOUT_${source}}")
        list(APPEND entries "${entry}")
        list(APPEND copyright_files "${runtime_copyright_${source}}")
    endforeach()
    orvana_licence_entry(font_entry FILES font/${family}-Regular.ttf font/${family}-Bold.ttf
        LICENCES font/OFL.txt
        ABOUT "The display font ${family}, made from Noto Sans, under the SIL Open Font License 1.1.")
    list(APPEND entries "${font_entry}")
    list(JOIN entries ",\n    " entries)

    set(copies "")
    foreach(pair "README.txt=${generated}/README.txt" "LICENSE.txt=${PROJECT_SOURCE_DIR}/LICENSE"
                 "font/OFL.txt=${PROJECT_SOURCE_DIR}/fonts/OFL.txt"
                 "licences/Qt-source.txt=${generated}/qt-source.txt")
        string(REGEX MATCH "^([^=]+)=(.*)$" _ "${pair}")
        orvana_json_string(key "${CMAKE_MATCH_1}")
        orvana_json_string(value "${CMAKE_MATCH_2}")
        list(APPEND copies "${key}: ${value}")
    endforeach()
    list(JOIN copies ", " copies)
    orvana_json_string(program_json "${program}")
    file(GENERATE OUTPUT "${generated}/windows-texts.json" CONTENT
"{\"program\": ${program_json},
  \"copies\": {${copies}},
  \"entries\": [
    ${entries}
  ]
}
")
    add_custom_command(
        OUTPUT "${texts}/licences/README.txt"
        COMMAND ${ORVANA_PYTHON} "${PROJECT_SOURCE_DIR}/packaging/windows/writetexts.py"
                "${generated}/windows-texts.json" "${texts}"
        DEPENDS "${PROJECT_SOURCE_DIR}/packaging/windows/writetexts.py"
                "${generated}/windows-texts.json" "${generated}/README.txt" "${generated}/qt-source.txt"
                "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/fonts/OFL.txt" ${copyright_files}
        COMMENT "Writing the README and the licences of the Windows ${program}"
        VERBATIM)
    install(DIRECTORY "${texts}/" DESTINATION . ${component})

    # The installer's texts, escaped for NSIS, in a header the installer
    # script includes.
    orvana_nsis_string(NSIS_DISPLAY_NAME "${display_name}")
    orvana_nsis_string(NSIS_PROGRAM "${program}")
    orvana_nsis_string(NSIS_APP_ID "${EDITION_APP_ID}")
    orvana_nsis_string(NSIS_FILE_VERSION "${EDITION_FILE_VERSION}")
    orvana_nsis_string(NSIS_VERSION "${EDITION_VERSION_STRING}")
    orvana_nsis_string(NSIS_COMPANY "${ORVANA_MAKER_ORGANISATION}")
    orvana_nsis_string(NSIS_COPYRIGHT "${ORVANA_VERSION_COPYRIGHT}")
    orvana_nsis_string(NSIS_PRODUCT "${ORVANA_PRODUCT_NAME}")
    orvana_nsis_string(NSIS_FONT_FAMILY "${family}")
    orvana_nsis_string(NSIS_SUMMARY "${EDITION_SUMMARY}")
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
            -DNSIS_HEADER=${generated}/installer.nsh -DICON=${ORVANA_ICON_ICO}
            -P "${PROJECT_SOURCE_DIR}/packaging/windows/makedeliverables.cmake"
        DEPENDS ${program} ${font_files} "${texts}/licences/README.txt" "${ORVANA_ICON_ICO}"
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
        ORVANA_WINDOWS_DISPLAY_NAME "${display_name}"
        ORVANA_WINDOWS_APP_ID "${EDITION_APP_ID}"
        ORVANA_DISPLAY_FAMILY "${family}")
endfunction()
