# Helpers that put a plain value into the text formats of the identity files:
# a Windows resource script, a desktop entry, XML, a manual page, a Debian
# control text and a C++ string literal. They escape what each format would
# otherwise misread; they do not check that the value makes sense.

include_guard(GLOBAL)

# In a resource script string, a double quote is written twice and a
# backslash starts an escape.
function(orvana_rc_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\"\"" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A desktop entry value is one line; a backslash starts an escape.
function(orvana_desktop_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(orvana_xml_text out value)
    string(REPLACE "&" "&amp;" value "${value}")
    string(REPLACE "<" "&lt;" value "${value}")
    string(REPLACE ">" "&gt;" value "${value}")
    string(REPLACE "\"" "&quot;" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# In a manual page a backslash starts an escape and a plain hyphen may be
# set as a typographic one; a line starting with a dot or a quote would be
# read as a request.
function(orvana_man_text out value)
    string(REPLACE "\\" "\\e" value "${value}")
    string(REPLACE "-" "\\-" value "${value}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A double-quoted string holding the value, with every character that would
# end or change it escaped, written alike in C++ and in JSON.
function(_orvana_quoted out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    string(REPLACE "\r" "\\r" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

function(orvana_cpp_literal out value)
    _orvana_quoted(quoted "${value}")
    set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

function(orvana_json_string out value)
    _orvana_quoted(quoted "${value}")
    set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

# A multi-line text as the body of a Debian control or copyright field: every
# line indented by one space, an empty line written as a lone dot.
function(orvana_debian_field_body out text)
    string(REGEX REPLACE "\n+$" "" text "${text}")
    string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
    string(REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text "${text}")
    set(${out} " ${text}" PARENT_SCOPE)
endfunction()

# Splits a text into paragraphs at empty lines, each paragraph's lines joined
# into one, so every target format can lay it out in its own way.
function(orvana_paragraphs out text)
    string(REGEX REPLACE "\n[ \t]*\n+" "\r" text "${text}")
    string(STRIP "${text}" text)
    string(REPLACE ";" "\\;" text "${text}")
    string(REPLACE "\n" " " text "${text}")
    string(REPLACE "\r" ";" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The day of a year-month-day date in the form of mail headers and Debian
# change logs, "Sun, 13 Dec 2026 00:00:00 +0000", as date(1) writes it.
function(orvana_rfc2822_date out iso_date)
    if(NOT iso_date MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
        message(FATAL_ERROR "'${iso_date}' is not a date written as year-month-day")
    endif()
    find_program(ORVANA_DATE date REQUIRED)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C TZ=UTC
                            "${ORVANA_DATE}" -u -R -d "${iso_date}"
                    OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "'${iso_date}' is not a date written as year-month-day")
    endif()
    set(${out} "${date}" PARENT_SCOPE)
endfunction()

# Writes a copy of a file compressed the way Debian wants documentation:
# best compression, and neither the file's name nor its time in the header,
# so the same text always gives the same bytes.
function(orvana_gzip_file source destination)
    if(EXISTS "${destination}" AND NOT "${source}" IS_NEWER_THAN "${destination}")
        return()
    endif()
    find_program(ORVANA_GZIP gzip REQUIRED)
    execute_process(COMMAND "${ORVANA_GZIP}" -9 -n -c "${source}"
        OUTPUT_FILE "${destination}"
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "Could not compress ${source}")
    endif()
endfunction()

# In an NSIS string a dollar sign starts a variable and $\" is a quote.
function(orvana_nsis_string out value)
    string(REPLACE "$" "$$" value "${value}")
    string(REPLACE "\"" "$\\\"" value "${value}")
    string(REPLACE "\n" "$\\n" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
