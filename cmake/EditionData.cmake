# Reads the data files of editions/ for CMake: product.json (the product, its
# release and its maker, shared by every program) and <edition>.json (one
# edition's identity and display font). The Python tools find the editions a
# build adds, and read the same files, through editions/editionlist.py.

include_guard(GLOBAL)

set(ORVANA_EDITIONS_DIR "${CMAKE_CURRENT_LIST_DIR}/../editions")
get_filename_component(ORVANA_EDITIONS_DIR "${ORVANA_EDITIONS_DIR}" ABSOLUTE)
# The list of the editions added, each edition's data file in the order added,
# which build steps, scripts and tests read (see orvana_write_edition_list).
set(ORVANA_EDITION_LIST "${CMAKE_BINARY_DIR}/editions.json")

# Reads one file and marks it as an input of the configuration.
function(_orvana_read_json out path)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "No such data file: ${path}")
    endif()
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
    file(READ "${path}" json)
    set(${out} "${json}" PARENT_SCOPE)
endfunction()

# Sets <prefix><NAME> in the caller's scope for each key path given as
# NAME=key[.key...]; a missing key stops the configuration naming the file.
function(_orvana_json_fields json path prefix)
    foreach(field IN LISTS ARGN)
        string(REPLACE "=" ";" parts "${field}")
        list(GET parts 0 name)
        list(GET parts 1 keys)
        string(REPLACE "." ";" keys "${keys}")
        string(JSON value ERROR_VARIABLE error GET "${json}" ${keys})
        if(error)
            message(FATAL_ERROR "${path}: ${error}")
        endif()
        set(${prefix}${name} "${value}" PARENT_SCOPE)
    endforeach()
endfunction()

# ORVANA_PRODUCT_NAME, ORVANA_RELEASE_DATE, ORVANA_MAKER_* and the version
# data every program carries (ORVANA_VERSION_COMMENTS, _COPYRIGHT, _TRADEMARKS).
macro(orvana_read_product)
    _orvana_read_json(_orvana_product_json "${ORVANA_EDITIONS_DIR}/product.json")
    _orvana_json_fields("${_orvana_product_json}" "${ORVANA_EDITIONS_DIR}/product.json" ORVANA_
        PRODUCT_NAME=product RELEASE_DATE=releaseDate
        MAKER_NAME=maker.name MAKER_DEPARTMENT=maker.department
        MAKER_ORGANISATION=maker.organisation MAKER_ADDRESS=maker.address
        MAKER_TELEPHONE=maker.telephone MAKER_FAX=maker.fax
        MAKER_EMAIL=maker.email MAKER_EMAIL_ALT=maker.emailAlt MAKER_NOTICE=maker.notice
        VERSION_COMMENTS=versionComments VERSION_TRADEMARKS=versionTrademarks)
    set(ORVANA_VERSION_COPYRIGHT "${ORVANA_MAKER_NAME}, ${ORVANA_MAKER_ADDRESS}")
    unset(_orvana_product_json)
endmacro()

# EDITION_* for one edition: its program, names, version, identity and font.
macro(orvana_read_edition edition)
    _orvana_read_json(_orvana_edition_json "${ORVANA_EDITIONS_DIR}/${edition}.json")
    _orvana_json_fields("${_orvana_edition_json}" "${ORVANA_EDITIONS_DIR}/${edition}.json" EDITION_
        KEY=edition PROGRAM=program NAME=name LANGUAGES=languages TITLE=title
        PACKAGE=package APP_ID=appId FILE_VERSION=fileVersion SUMMARY=summary
        FONT_FAMILY=font.family FONT_SOURCE=font.source)
    if(NOT EDITION_KEY STREQUAL "${edition}")
        message(FATAL_ERROR "${ORVANA_EDITIONS_DIR}/${edition}.json names the edition "
                            "'${EDITION_KEY}'; it must be '${edition}', as the file is named")
    endif()
    # The script's name in the program (orvana::Script): the edition's, capitalised.
    string(SUBSTRING "${edition}" 0 1 _orvana_first)
    string(SUBSTRING "${edition}" 1 -1 _orvana_rest)
    string(TOUPPER "${_orvana_first}" _orvana_first)
    set(EDITION_SCRIPT "${_orvana_first}${_orvana_rest}")
    unset(_orvana_first)
    unset(_orvana_rest)
    unset(_orvana_edition_json)
endmacro()

# Puts an edition on the build's list after checking its data.
function(orvana_declare_edition edition)
    if(NOT edition MATCHES "^[a-z]+$")
        message(FATAL_ERROR "An edition is named in lower-case letters, not '${edition}'")
    endif()
    get_property(editions GLOBAL PROPERTY ORVANA_EDITIONS)
    if(edition IN_LIST editions)
        message(FATAL_ERROR "The edition '${edition}' is added twice")
    endif()
    orvana_read_edition(${edition})
    if(NOT EDITION_PROGRAM MATCHES "^[a-z_]+$")
        message(FATAL_ERROR "${edition}.json: a program is named in lower-case letters and "
                            "underscores, not '${EDITION_PROGRAM}'")
    endif()
    set_property(GLOBAL APPEND PROPERTY ORVANA_EDITIONS ${edition})
endfunction()

# Writes the list of the editions added to ORVANA_EDITION_LIST.
function(orvana_write_edition_list)
    get_property(editions GLOBAL PROPERTY ORVANA_EDITIONS)
    # Joined as text, not as a CMake list: the data may hold semicolons.
    set(entries "")
    set(separator "")
    foreach(added IN LISTS editions)
        _orvana_read_json(json "${ORVANA_EDITIONS_DIR}/${added}.json")
        string(STRIP "${json}" json)
        string(APPEND entries "${separator}${json}")
        set(separator ",\n")
    endforeach()
    orvana_write_if_changed("${ORVANA_EDITION_LIST}" "[\n${entries}\n]\n")
endfunction()

# Writes a generated file only when its content changes, so that what is
# built from it is not rebuilt at every configuration.
function(orvana_write_if_changed path content)
    if(EXISTS "${path}")
        file(READ "${path}" old)
        if(old STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE "${path}" "${content}")
endfunction()

# The editions added so far, in the order added.
function(orvana_editions out)
    get_property(editions GLOBAL PROPERTY ORVANA_EDITIONS)
    set(${out} "${editions}" PARENT_SCOPE)
endfunction()

# The programs of the editions added, in the same order.
function(orvana_programs out)
    get_property(editions GLOBAL PROPERTY ORVANA_EDITIONS)
    set(programs "")
    foreach(edition IN LISTS editions)
        orvana_read_edition(${edition})
        list(APPEND programs "${EDITION_PROGRAM}")
    endforeach()
    set(${out} "${programs}" PARENT_SCOPE)
endfunction()
