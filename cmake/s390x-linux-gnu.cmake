# Cross build of webvane for 64-bit IBM Z Linux (Debian's s390x), with
# g++-s390x-linux-gnu; the tests run under qemu-s390x (qemu-user). Not
# shipped: big-endian and without x86's vector instructions, it shows that
# no code depends on either.
#
#   cmake --preset s390x   (or: cmake -S . -B build-s390x
#                           -DCMAKE_TOOLCHAIN_FILE=cmake/s390x-linux-gnu.cmake)

set(CMAKE_SYSTEM_PROCESSOR s390x)
set(WEBVANE_QEMU_NAME qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
