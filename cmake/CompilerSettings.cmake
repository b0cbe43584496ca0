# Warnings for every target, hardening for optimised builds, and an opt-in
# sanitizer build (-DORVANA_SANITIZE=ON) for running the whole test suite under
# AddressSanitizer and UndefinedBehaviorSanitizer.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-Wall -Wextra -Wpedantic)

option(ORVANA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ORVANA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

set(_optimised "$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>")
add_compile_options(
    "$<${_optimised}:-fstack-protector-strong>"
    "$<${_optimised}:-U_FORTIFY_SOURCE>"
    "$<${_optimised}:-D_FORTIFY_SOURCE=2>"
)
if(MINGW)
    # MinGW's stack protector and fortified functions live in libssp, which
    # the compiler links when it sees the flag at link time too. The PE
    # counterparts of PIE and a non-executable stack: a relocatable image at
    # a high-entropy address, and data execution prevention.
    add_link_options(
        "$<${_optimised}:-fstack-protector-strong>"
        "LINKER:--dynamicbase,--high-entropy-va,--nxcompat")
elseif(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    add_link_options("$<${_optimised}:LINKER:-z,relro,-z,now>")
endif()
