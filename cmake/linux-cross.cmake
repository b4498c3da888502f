# What the cross builds for Linux share, with Debian's cross compilers
# (g++-<triplet>) and qemu-user. The toolchain file that includes this sets
# CMAKE_SYSTEM_PROCESSOR to the processor's GNU name and WEBVANE_QEMU_NAME
# to the emulator of that processor.
#
# The target's C library and C++ runtime lie in the cross compiler's own
# root, /usr/<triplet>; qemu loads the program's libraries from there too.

set(CMAKE_SYSTEM_NAME Linux)
set(WEBVANE_CROSS_TRIPLET ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)
set(CMAKE_CXX_COMPILER ${WEBVANE_CROSS_TRIPLET}-g++)

# Libraries and packages from the target's root only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${WEBVANE_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the test programs under the emulator; kept in the cache, where
# the test command finds it for the end-to-end suite.
find_program(WEBVANE_QEMU ${WEBVANE_QEMU_NAME})
if(WEBVANE_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WEBVANE_QEMU} -L /usr/${WEBVANE_CROSS_TRIPLET}
      CACHE STRING "The command that runs a program of the target")
endif()
