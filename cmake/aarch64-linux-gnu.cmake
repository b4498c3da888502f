# Cross build of webvane for 64-bit ARM Linux (Debian's arm64), with
# g++-aarch64-linux-gnu; the tests run under qemu-aarch64 (qemu-user).
#
#   cmake --preset arm64   (or: cmake -S . -B build-arm64
#                           -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake)

set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(WEBVANE_QEMU_NAME qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
