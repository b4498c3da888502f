/*
 * LowerCased copies the viewed bytes, NUL bytes included, into a new TText and lower-cases only
 * that copy through os::LowerCaseBuffer.
 */
#include "platform/text.h"

#include "platform/os.h"

namespace webvane {

TText LowerCased(std::string_view text) {
  TText lowered(text);
  os::LowerCaseBuffer(lowered.data(), lowered.size());
  return lowered;
}

}  // namespace webvane
