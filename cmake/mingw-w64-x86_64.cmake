# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads: std::thread needs them).
# Used by scripts/windows-toolchain for the libraries it builds and by scripts/windows-build for Ocumara.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OCUMARA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OCUMARA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OCUMARA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${OCUMARA_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${OCUMARA_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${OCUMARA_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

# The MinGW sysroot, then the toolchain cache (Qt, Connector/C, libxlsxwriter) when the caller names
# it (-DOCUMARA_WIN_PREFIX=... or the environment variable of that name). pkg-config then reads the
# cache's Windows .pc files alone, never the Linux ones of the machine.
set(CMAKE_FIND_ROOT_PATH /usr/${OCUMARA_MINGW_TRIPLET})
if(NOT OCUMARA_WIN_PREFIX AND DEFINED ENV{OCUMARA_WIN_PREFIX})
    set(OCUMARA_WIN_PREFIX $ENV{OCUMARA_WIN_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES OCUMARA_WIN_PREFIX)
if(OCUMARA_WIN_PREFIX)
    list(PREPEND CMAKE_FIND_ROOT_PATH ${OCUMARA_WIN_PREFIX})
    set(ENV{PKG_CONFIG_LIBDIR} ${OCUMARA_WIN_PREFIX}/lib/pkgconfig)
    set(ENV{PKG_CONFIG_PATH} "")
    set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
