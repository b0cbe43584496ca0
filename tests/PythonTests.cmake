# orvana_python_test(<name> <script> [ARGS <arguments...>] [LABELS <labels...>]
#                    [TIMEOUT <seconds>] [ENVIRONMENT <variables...>])
#
# Registers a Python test. ORVANA_PYTHON puts tests/ on the path (the helpers
# are the package tests/harness) and names the build tree in ORVANA_BUILD_DIR;
# the test gets no session bus.
function(orvana_python_test name script)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "TIMEOUT" "ARGS;LABELS;ENVIRONMENT")
    add_test(NAME ${name} COMMAND ${ORVANA_PYTHON} ${script} ${ARG_ARGS})
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
                         ENVIRONMENT "DBUS_SESSION_BUS_ADDRESS=disabled:;${ARG_ENVIRONMENT}")
endfunction()
