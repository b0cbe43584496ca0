# Warnings for every target, hardening for optimised builds, and an opt-in
# sanitizer build (-DORVANA_SANITIZE=ON) for running the whole test suite under
# AddressSanitizer and UndefinedBehaviorSanitizer.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

option(ORVANA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Every flag below is written for GCC and Clang (MinGW's GCC included);
# another compiler builds without them.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    message(WARNING "${CMAKE_CXX_COMPILER_ID} is neither GCC nor Clang: building without the "
                    "project's warnings, hardening and sanitizer flags")
    return()
endif()

add_compile_options(-Wall -Wextra -Wpedantic)

if(ORVANA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Level 3 also checks buffers whose size is only known at run time; it needs
# __builtin_dynamic_object_size, which the C library tests for itself.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3")
check_cxx_source_compiles("
#include <cstring>
#if !defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < 3
#error no level 3
#endif
int main() { return 0; }" ORVANA_HAS_FORTIFY_3)
unset(CMAKE_REQUIRED_FLAGS)
set(ORVANA_FORTIFY_LEVEL 2)
if(ORVANA_HAS_FORTIFY_3)
    set(ORVANA_FORTIFY_LEVEL 3)
endif()

set(_optimised "$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>")
add_compile_options(
    "$<${_optimised}:-fstack-protector-strong>"
    "$<${_optimised}:-U_FORTIFY_SOURCE>"
    "$<${_optimised}:-D_FORTIFY_SOURCE=${ORVANA_FORTIFY_LEVEL}>"
)
if(MINGW)
    # MinGW's stack protector and fortified functions live in libssp, which
    # the compiler links when it sees the flag at link time too. The PE
    # counterparts of PIE and a non-executable stack: a relocatable image at
    # a high-entropy address, and data execution prevention.
    add_link_options(
        "$<${_optimised}:-fstack-protector-strong>"
        "LINKER:--dynamicbase,--high-entropy-va,--nxcompat")
    # The programs are handed to other people: the source file names the
    # compiler writes into them (for assertions and messages) name the tree
    # and the build folder by fixed names, not by where this machine keeps
    # them. The build folder comes last, as it may lie inside the tree and
    # the compiler applies the last mapping that matches.
    add_compile_options(
        "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=orvana>"
        "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}=orvana-build>")
elseif(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    add_link_options("$<${_optimised}:LINKER:-z,relro,-z,now>")
endif()
