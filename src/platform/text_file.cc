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

void TTextFile::Rewrite(std::string_view name) {
  TFileName file_name;
  int32_t code = MakeFileName(name, &file_name);
  os::THandle handle = os::InvalidHandle;
  if (code == 0) code = os::CreateForWriting(file_name.Text, &handle);
  WithdrawStreamsHoldingFile(file_name.Text, code);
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
  handle_ = handle;
  pass_through_ = PassesThrough(kind);
  used_ = 0;
}

void TTextFile::OpenStandardOutput() {
  standard_opened_ = true;
  handle_ = os::StandardOutputHandle();
  os::TFileKind kind = handle_ == os::InvalidHandle ? os::TFileKind::Unknown
                                                    : os::FileKind(handle_);
  // Without a usable stream every write goes straight to its failure.
  if (kind == os::TFileKind::Unknown) handle_ = os::InvalidHandle;
  pass_through_ = PassesThrough(kind) || handle_ == os::InvalidHandle;
}

void TTextFile::WriteBlock(const char* data, std::size_t size) {
  if (withdrawn_) return;
  if (handle_ == os::InvalidHandle) {
    LeaveIoError(os::InvalidStreamKind);
    return;
  }
  LeaveIoError(os::WriteBytes(handle_, data, size));
}

bool TTextFile::Put(std::string_view text) {
  while (!text.empty()) {
    std::size_t take = std::min(BufferSize - used_, text.size());
    std::memcpy(buffer_ + used_, text.data(), take);
    used_ += take;
    text.remove_prefix(take);
    if (used_ == BufferSize) {
      used_ = 0;
      WriteBlock(buffer_, BufferSize);
      if (PendingIoError != 0) return false;
    }
  }
  return true;
}

void TTextFile::WriteSlow(std::string_view text) {
  if (standard_ && !standard_opened_) OpenStandardOutput();
  if (Put(text) && pass_through_) Flush();
}

void TTextFile::PassOn() {
  if (standard_ && !standard_opened_) OpenStandardOutput();
  if (used_ >= BufferSize) {
    // What was made past the block is the next one, or opens it; after a
    // failed write it is lost with the block.
    std::size_t rest = used_ - BufferSize;
    used_ = 0;
    WriteBlock(buffer_, BufferSize);
    if (rest == BufferSize && PendingIoError == 0) {
      WriteBlock(buffer_ + BufferSize, BufferSize);
    } else if (rest > 0 && PendingIoError == 0) {
      std::memcpy(buffer_, buffer_ + BufferSize, rest);
      used_ = rest;
    }
  }
  if (pass_through_) Flush();
}

void TTextFile::WriteLine(std::string_view text) {
  if (standard_ && !standard_opened_) OpenStandardOutput();
  if (Put(text) && Put("\r\n") && pass_through_) Flush();
}

void TTextFile::Flush() {
  if (used_ == 0) return;
  std::size_t held = used_;
  used_ = 0;
  WriteBlock(buffer_, held);
}

void TTextFile::Withdraw() {
  withdrawn_ = true;
  used_ = 0;
}

void TTextFile::Close() {
  Flush();
  if (standard_ || handle_ == os::InvalidHandle) return;
  os::THandle handle = handle_;
  handle_ = os::InvalidHandle;
  LeaveIoError(os::CloseFile(handle));
}

TTextFile& StandardOutput() {
  static TTextFile output = [] {
    TTextFile file;
    file.standard_ = true;
    // Until the stream is opened at the first write, every write takes the
    // slow road that opens it.
    file.pass_through_ = true;
    return file;
  }();
  return output;
}

TStandardError& StandardError() {
  static TStandardError error;
  return error;
}

void WithdrawStreamsHoldingFile(const char* name, int32_t code) {
  if (code != os::SharingViolation) return;
  os::TStandardStreams streams = os::StandardStreamsOnFile(name);
  if (streams.Output) StandardOutput().Withdraw();
  if (streams.Error) StandardError().Withdrawn = true;
}

void FinishProcess(int status) {
  StandardOutput().Flush();
  PendingIoError = 0;
  os::EndProcess(status);
}

}  // namespace webvane
