# Cross-compiles for 64-bit ARM Linux (aarch64, as phones are) with the host's clang and lld,
# against a Debian arm64 sysroot: a folder holding the arm64 packages' files (libc, libstdc++,
# SDL2, GLES/EGL, libspng, stb, GLM, nlohmann-json). tools/arm64-check makes one and uses this
# file; by hand:
#   cmake -S . -B build/arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DGAME_AARCH64_SYSROOT=/path/to/sysroot -DGAME_BUILD_CONTENT=OFF ...
# Nothing built here runs on the build machine, so the content comes from a native build.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT GAME_AARCH64_SYSROOT)
  set(GAME_AARCH64_SYSROOT "$ENV{GAME_AARCH64_SYSROOT}")
endif()
if(NOT IS_DIRECTORY "${GAME_AARCH64_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "GAME_AARCH64_SYSROOT (\"${GAME_AARCH64_SYSROOT}\") is not a Debian arm64 sysroot")
endif()
# CMake's test projects read this file again: hand them the sysroot too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GAME_AARCH64_SYSROOT)

set(CMAKE_SYSROOT "${GAME_AARCH64_SYSROOT}")
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_EXE_LINKER_FLAGS_INIT -fuse-ld=lld)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -fuse-ld=lld)

# Headers, libraries and package files from the sysroot only; programs (rsvg-convert, pkg-config)
# from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's pkg-config reads the sysroot's .pc files and prefixes their paths with it.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${GAME_AARCH64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${GAME_AARCH64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${GAME_AARCH64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
