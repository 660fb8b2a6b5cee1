# CMake toolchain file: cross-builds for 64-bit Windows on Debian with MinGW-w64, with its POSIX
# thread model (g++-mingw-w64-x86-64-posix), which C++ threads, mutexes and futures need.
# scripts/setup-windows cross-builds Qt and TurboJPEG with it; Skelvo's Windows build then uses it
# through Qt's own qt-cmake, which chains this file:
#
#   "$QT_PREFIX/bin/qt-cmake" -S . -B build/win -G Ninja -DCMAKE_BUILD_TYPE=Release \
#       -DCMAKE_PREFIX_PATH="$TURBOJPEG_PREFIX"
#
# Only the Windows side is searched for libraries, headers and packages, never the Linux host's:
# a host library must not end up in a Windows program. That side is the MinGW-w64 root, Qt's
# prefix (qt-cmake adds it), every prefix in CMAKE_PREFIX_PATH (they hold Windows builds here) and
# whatever the caller adds to CMAKE_FIND_ROOT_PATH. Programs (nasm, pkg-config, Qt's host tools)
# come from the host.
#
# CMAKE_CROSSCOMPILING_EMULATOR is left unset: running a built program under Wine needs a Wine
# prefix, a code page and the DLL paths, which the scripts that run the tests set up themselves.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SKELVO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SKELVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SKELVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SKELVO_MINGW_TRIPLE}-windres)

# Appended, so that roots the caller passed (-DCMAKE_FIND_ROOT_PATH=...) stay searched too.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${SKELVO_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config: none of the host's .pc files. Those of CMAKE_PREFIX_PATH (TurboJPEG's prefix) are
# still found, since FindPkgConfig adds them to PKG_CONFIG_PATH.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${SKELVO_MINGW_TRIPLE}/lib/pkgconfig)
