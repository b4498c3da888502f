/*
 * Defines the thread's pending I/O error code, constant-initialized to zero.
 */
#include "platform/pending_io_error.h"

namespace webvane {

constinit thread_local int32_t PendingIoError = 0;

}  // namespace webvane
