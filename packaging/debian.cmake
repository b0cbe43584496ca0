# What the Debian packages need from the build machine and the repository:
# the architecture and distribution they are built for, the code's licence,
# and the copyright file and change log every package carries. Shared by the
# programs' identity and by cmake/Packaging.cmake; it makes no package itself.

include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/textformats.cmake")

set(ORVANA_PACKAGING_DIR "${CMAKE_CURRENT_LIST_DIR}")

# The Debian architecture and distribution that the packages are built for,
# which the packaging note names. dpkg knows the architecture where it is
# installed; elsewhere the processor name is translated.
function(orvana_debian_platform architecture_out os_out)
    find_program(ORVANA_DPKG dpkg)
    set(architecture "")
    if(ORVANA_DPKG)
        execute_process(COMMAND "${ORVANA_DPKG}" --print-architecture
            OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT architecture)
        set(processors x86_64 AMD64 aarch64 i686 i386)
        set(architectures amd64 amd64 arm64 i386 i386)
        list(FIND processors "${CMAKE_SYSTEM_PROCESSOR}" index)
        if(index GREATER_EQUAL 0)
            list(GET architectures ${index} architecture)
        else()
            string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" architecture)
        endif()
    endif()
    cmake_host_system_information(RESULT os QUERY DISTRIB_ID)
    if(NOT os)
        set(os debian)
    endif()
    set(${architecture_out} "${architecture}" PARENT_SCOPE)
    set(${os_out} "${os}" PARENT_SCOPE)
endfunction()

# The Expat (MIT) licence of the code and pictures, taken from the LICENSE
# file so that the packages say exactly what the repository says.
function(orvana_code_licence copyright_out text_out)
    set(licence_file "${PROJECT_SOURCE_DIR}/LICENSE")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${licence_file}")
    file(READ "${licence_file}" licence)
    string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)\n" ignored "${licence}")
    set(copyright "${CMAKE_MATCH_1}")
    string(REGEX MATCH "Permission is hereby granted.*$" text "${licence}")
    if(NOT copyright OR NOT text)
        message(FATAL_ERROR "${PROJECT_SOURCE_DIR}/LICENSE does not hold the expected MIT licence text")
    endif()
    set(${copyright_out} "${copyright}" PARENT_SCOPE)
    set(${text_out} "${text}" PARENT_SCOPE)
endfunction()

# Writes a package's machine-readable copyright file and its compressed
# change log into <directory>, for the package's documentation folder. The
# licence text is passed by the name of the variable that holds it, as a
# licence may hold semicolons, which CMake would split an argument at.
function(orvana_debian_documents directory)
    cmake_parse_arguments(ARG "" "PACKAGE;VERSION;DATE;WHAT;LICENCE_NAME;LICENCE_TEXT_VARIABLE" "COPYRIGHT" ${ARGN})
    set(DEB_PACKAGE "${ARG_PACKAGE}")
    set(DEB_VERSION "${ARG_VERSION}")
    set(DEB_WHAT "${ARG_WHAT}")
    set(DEB_MAINTAINER "${ORVANA_MAKER_NAME} <${ORVANA_MAKER_EMAIL}>")
    orvana_rfc2822_date(DEB_DATE "${ARG_DATE}")
    string(REPLACE ";" "\n           " DEB_COPYRIGHT "${ARG_COPYRIGHT}")
    set(DEB_LICENSE_NAME "${ARG_LICENCE_NAME}")
    orvana_debian_field_body(DEB_LICENSE_TEXT "${${ARG_LICENCE_TEXT_VARIABLE}}")
    configure_file("${ORVANA_PACKAGING_DIR}/copyright.in" "${directory}/copyright" @ONLY)
    configure_file("${ORVANA_PACKAGING_DIR}/changelog.in" "${directory}/changelog" @ONLY)
    orvana_gzip_file("${directory}/changelog" "${directory}/changelog.gz")
endfunction()
