#include "platform/text_file.h"

#include <algorithm>
#include <cstring>

#include "platform/file_name.h"
#include "platform/pending_io_error.h"

namespace webvane {

namespace {

// Whether the kind of stream is passed every write at once.
bool PassesThrough(os::TFileKind kind) {
  return kind == os::TFileKind::Character;
}

}  // namespace

void TTextFile::Create(std::string_view name) {
  TFileName file_name;
  int32_t code = MakeFileName(name, &file_name);
  os::THandle handle = os::InvalidHandle;
  if (code == 0) code = os::CreateForWriting(file_name.Text, &handle);
  if (code != 0) {
    LeaveIoError(code);
    return;
  }
  os::TFileKind kind = os::FileKind(handle);
  if (kind == os::TFileKind::Unknown) {
    (void)os::CloseFile(handle);
    LeaveIoError(os::InvalidStreamKind);
    return;
  }
  Handle = handle;
  PassThrough = PassesThrough(kind);
  Used = 0;
}

void TTextFile::OpenStandardOutput() {
  StandardOutputOpened = true;
  Handle = os::StandardOutputHandle();
  os::TFileKind kind = Handle == os::InvalidHandle ? os::TFileKind::Unknown
                                                   : os::FileKind(Handle);
  // Without a usable stream every write goes straight to its failure.
  if (kind == os::TFileKind::Unknown) Handle = os::InvalidHandle;
  PassThrough = PassesThrough(kind) || Handle == os::InvalidHandle;
}

bool TTextFile::WriteBlock(const char* data, std::size_t size) {
  if (Withdrawn) return true;
  int32_t code = Handle == os::InvalidHandle
                     ? os::InvalidStreamKind
                     : os::WriteBytes(Handle, data, size);
  LeaveIoError(code);
  return code == 0;
}

bool TTextFile::Put(std::string_view text) {
  if (IsStandardOutput && !StandardOutputOpened) OpenStandardOutput();
  while (!text.empty()) {
    std::size_t take = std::min(BufferSize - Used, text.size());
    std::memcpy(Buffer + Used, text.data(), take);
    Used += take;
    text.remove_prefix(take);
    if (Used == BufferSize) {
      Used = 0;
      if (!WriteBlock(Buffer, BufferSize)) return false;
    }
  }
  return true;
}

void TTextFile::Write(std::string_view text) {
  if (Put(text) && PassThrough) Flush();
}

void TTextFile::WriteLine(std::string_view text) {
  if (Put(text) && Put("\r\n") && PassThrough) Flush();
}

void TTextFile::Flush() {
  if (Used == 0) return;
  std::size_t held = Used;
  Used = 0;
  (void)WriteBlock(Buffer, held);
}

void TTextFile::Withdraw() {
  Withdrawn = true;
  Used = 0;
}

void TTextFile::Close() {
  Flush();
  if (IsStandardOutput || Handle == os::InvalidHandle) return;
  os::THandle handle = Handle;
  Handle = os::InvalidHandle;
  LeaveIoError(os::CloseFile(handle));
}

}  // namespace webvane
