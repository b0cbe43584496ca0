# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the -posix
# compilers, whose threads model Qt needs). Used both to build Qt for Windows
# (scripts/windows-qt) and to build the programs against it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVANA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVANA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVANA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVANA_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot and the prefixes given on
# the command line (Qt for Windows), never from the host; programs (moc, rcc,
# Python) come from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ORVANA_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config looks only at the sysroot; the host's .pc files describe Linux
# libraries.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${ORVANA_MINGW_TRIPLET}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
