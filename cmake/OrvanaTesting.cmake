# orvana_add_test(<name> SOURCES <files...> [LIBRARIES <targets...>] [LABELS <labels...>])
#
# Builds one Qt Test program and registers it with CTest. Every test runs on
# the offscreen platform, with no session bus, and with fontconfig pointed at
# the display fonts built in this tree so captions are drawn in their own fonts.
function(orvana_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    if(NOT ARG_SOURCES)
        message(FATAL_ERROR "orvana_add_test(${name}): SOURCES is required")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBRARIES})
    add_test(NAME ${name} COMMAND ${name})
    set(env "QT_QPA_PLATFORM=offscreen" "DBUS_SESSION_BUS_ADDRESS=disabled:")
    if(ORVANA_FONTS_CONF)
        list(APPEND env "FONTCONFIG_FILE=${ORVANA_FONTS_CONF}")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS "unit;${ARG_LABELS}")
endfunction()
