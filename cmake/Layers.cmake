# orvana_layer(<target> <folder>)
#
# Lets the users of <target> include "<folder>/<file>.h" and nothing else of
# the tree: the repository root is on no include path, and each target offers
# only its own folder, through a link in the build tree. A file that includes
# a header of a layer its target does not link then fails to compile, so the
# layers' directions hold by construction.
function(orvana_layer target folder)
    set(root "${CMAKE_BINARY_DIR}/layers/${target}")
    file(MAKE_DIRECTORY "${root}")
    cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.."
               NORMALIZE OUTPUT_VARIABLE source)
    file(CREATE_LINK "${source}" "${root}/${folder}" SYMBOLIC)
    target_include_directories(${target} PUBLIC "${root}")
endfunction()
