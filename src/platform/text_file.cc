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

os::TStandardStreams TTextFile::Create(std::string_view name) {
  TFileName file_name;
  int32_t code = MakeFileName(name, &file_name);
  os::THandle handle = os::InvalidHandle;
  os::TStandardStreams writers;
  if (code == 0) code = os::CreateForWriting(file_name.Text, &handle, &writers);
  if (code != 0) {
    LeaveIoError(code);
    return writers;
  }
  os::TFileKind kind = os::FileKind(handle);
  if (kind == os::TFileKind::Unknown) {
    (void)os::CloseFile(handle);
    LeaveIoError(os::InvalidStreamKind);
    return writers;
  }
  State = TState::OwnFile;
  Handle = handle;
  PassThrough = PassesThrough(kind);
  Used = 0;
  return writers;
}

void TTextFile::OpenStandardOutput() {
  os::THandle handle = os::StandardOutputHandle();
  os::TFileKind kind = handle == os::InvalidHandle ? os::TFileKind::Unknown
                                                   : os::FileKind(handle);
  if (kind == os::TFileKind::Unknown) {
    // Every write goes straight to its failure.
    State = TState::NoStream;
    PassThrough = true;
    return;
  }
  State = TState::StandardOutput;
  Handle = handle;
  PassThrough = PassesThrough(kind);
}

bool TTextFile::WriteBlock(const char* data, std::size_t size) {
  if (State == TState::Withdrawn) return true;
  bool has_stream = State == TState::OwnFile || State == TState::StandardOutput;
  int32_t code =
      has_stream ? os::WriteBytes(Handle, data, size) : os::InvalidStreamKind;
  LeaveIoError(code);
  return code == 0;
}

bool TTextFile::Put(std::string_view text) {
  if (State == TState::AskAtFirstWrite) OpenStandardOutput();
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
  State = TState::Withdrawn;
  Handle = os::InvalidHandle;
  Used = 0;
}

void TTextFile::Close() {
  Flush();
  if (State != TState::OwnFile) return;
  os::THandle handle = Handle;
  State = TState::Closed;
  Handle = os::InvalidHandle;
  // Also after a failed write-out, with its code still pending: the file
  // is released all the same, and the check after the close raises the
  // close's code if it fails too, else the write's.
  LeaveIoError(os::CloseFile(handle));
}

}  // namespace webvane
