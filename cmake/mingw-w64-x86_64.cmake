# Cross build of webvane.exe, a 64-bit Windows console program, with the
# mingw-w64 compilers of the posix thread model. Statically linked, so the
# program needs nothing but the system's own DLLs.
#
#   cmake --preset windows   (or: cmake -S . -B build-win
#                             -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WEBVANE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WEBVANE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WEBVANE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${WEBVANE_MINGW_PREFIX}-windres)
set(CMAKE_AR ${WEBVANE_MINGW_PREFIX}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${WEBVANE_MINGW_PREFIX}-ranlib CACHE FILEPATH "")
set(CMAKE_STRIP ${WEBVANE_MINGW_PREFIX}-strip CACHE FILEPATH "")

# Libraries and packages from the Windows side only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${WEBVANE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc, libstdc++ or winpthread DLL beside the program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -mconsole")

# ctest runs the .exe tests under Wine, with Wine's own diagnostics kept off
# the standard error stream that the tests compare.
find_program(WEBVANE_WINE wine)
if(WEBVANE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR sh ${CMAKE_CURRENT_LIST_DIR}/wine-emulator.sh)
endif()
