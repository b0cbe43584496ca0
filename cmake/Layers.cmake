# orvana_layer(<target> <folder> [FILES <header>...])
#
# Lets the users of <target> include "<folder>/<file>.h" and nothing else of
# the tree: the repository root is on no include path, and each target offers
# only its own folder, through a link in the build tree. A file that includes
# a header of a layer its target does not link then fails to compile, so the
# layers' directions hold by construction. With FILES, only those headers of
# the folder are offered (a folder whose few plain headers sit below layers
# that must not see the rest of it).
function(orvana_layer target folder)
    cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
    get_filename_component(source "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../${folder}" ABSOLUTE)
    set(root "${CMAKE_BINARY_DIR}/layers/${target}")
    if(ARG_FILES)
        file(MAKE_DIRECTORY "${root}/${folder}")
        foreach(header IN LISTS ARG_FILES)
            file(CREATE_LINK "${source}/${header}" "${root}/${folder}/${header}" SYMBOLIC)
        endforeach()
    else()
        file(MAKE_DIRECTORY "${root}")
        file(CREATE_LINK "${source}" "${root}/${folder}" SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${root}")
    else()
        target_include_directories(${target} PUBLIC "${root}")
    endif()
endfunction()
