#include "tests/fake_os.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/ascii_case.h"
#include "platform/pending_io_error.h"

namespace webvane {

namespace fake {

namespace {

constexpr os::THandle OutputHandle = 1;
constexpr os::THandle ErrorHandle = 2;

struct TOpenFile {
  std::string Name;
  std::size_t Position = 0;
  bool Open = true;
};

// Handles of files opened since the last reset; a closed one stays listed,
// so that a second close still names its file in the journal.
std::map<os::THandle, TOpenFile> Handles;
os::THandle NextHandle = 100;

std::string NameOf(os::THandle handle) {
  if (handle == OutputHandle) return "stdout";
  if (handle == ErrorHandle) return "stderr";
  auto it = Handles.find(handle);
  return it == Handles.end() ? "?" : it->second.Name;
}

// The calls the program starts on purpose while a code is still pending,
// right after the call that left it; each keeps that code for the check
// that follows.
struct TStartedWhilePending {
  std::string_view Verb;
  std::string_view After;  // the verb of the call just before, same name
  int32_t Code;            // the code pending; 0 for any
  std::string_view Why;
};
constexpr TStartedWhilePending StartedWhilePending[] = {
    {"close", "write", 0,
     "a file whose write-out failed is still released, so that its handle "
     "is not lost; the check after the close raises the write's code"},
};

// Whether the call before this one was verb on name.
bool Follows(std::string_view verb, std::string_view name) {
  if (Os().Journal.empty()) return false;
  const std::string& last = Os().Journal.back();
  std::string call = std::string(verb) + ' ' + std::string(name);
  return last == call || last.starts_with(call + ' ');
}

// The rule the program keeps at every call: a code left by a call is
// checked before the next call starts, or the next one may hide it or act
// on what the failed call never gave. A call started while a code is
// pending fails the test, unless it is one of the few above; it takes no
// effect and gives back the pending code.
int32_t RefusedWhilePending(std::string_view verb, std::string_view name) {
  int32_t pending = PendingIoError;
  if (pending == 0) return 0;
  for (const TStartedWhilePending& allowed : StartedWhilePending) {
    if (allowed.Verb == verb && Follows(allowed.After, name) &&
        (allowed.Code == 0 || allowed.Code == pending)) {
      return 0;
    }
  }
  std::string left_by = "an earlier call";
  std::string ending = " -> " + std::to_string(pending);
  for (auto line = Os().Journal.rbegin(); line != Os().Journal.rend(); ++line) {
    if (line->ends_with(ending)) {
      left_by = '"' + *line + '"';
      break;
    }
  }
  ADD_FAILURE() << "the fake system: \"" << verb << ' ' << name
                << "\" started while code " << pending << ", left by "
                << left_by << ", is pending, before its check";
  return pending;
}

// Journals the call and gives the code scripted for it, 0 when none; or,
// for a call started while a code is pending, that code. data is what a
// write writes.
int32_t Call(std::string_view verb, std::string_view name,
             std::string_view detail = {}, std::string_view data = {}) {
  TFakeOs& fake = Os();
  int32_t refused = RefusedWhilePending(verb, name);
  std::string line(verb);
  line += ' ';
  line += name;
  int any = ++fake.CallCounts[std::string(verb)];
  int named = ++fake.CallCounts[line];
  if (!detail.empty()) {
    line += ' ';
    line += detail;
  }
  int32_t code = 0;
  for (TFakeOs::TFailure& failure : fake.Failures) {
    if (failure.Verb != verb) continue;
    if (!failure.Name.empty() && failure.Name != name) continue;
    int count = failure.Name.empty() ? any : named;
    if (!failure.Text.empty()) {
      if (data.find(failure.Text) == std::string_view::npos) continue;
      count = ++failure.Seen;
    }
    if (failure.Count == count) code = failure.Code;
  }
  if (refused != 0) {
    line += " refused, " + std::to_string(refused) + " pending";
    code = refused;
  } else if (code != 0) {
    line += " -> " + std::to_string(code);
  }
  fake.Journal.push_back(line);
  return code;
}

// Whether the call just journaled was refused for a code pending.
bool WasRefused() {
  return !Os().Journal.empty() && Os().Journal.back().ends_with(" pending");
}

os::THandle NewHandle(std::string_view name) {
  os::THandle handle = NextHandle++;
  Handles[handle] = TOpenFile{std::string(name)};
  return handle;
}

// The standard streams that are the named file, which they hold open for
// writing.
os::TStandardStreams StreamsOn(std::string_view name) {
  return {!name.empty() && name == Os().StandardOutputFile,
          !name.empty() && name == Os().StandardErrorFile};
}

// 32 when a standard stream holds the file, naming it in *writers.
int32_t RefuseStreamsOn(std::string_view name, os::TStandardStreams* writers) {
  os::TStandardStreams streams = StreamsOn(name);
  if (!streams.Output && !streams.Error) return 0;
  if (writers != nullptr) *writers = streams;
  return os::SharingViolation;
}

TOpenFile* OpenFile(os::THandle handle) {
  auto it = Handles.find(handle);
  return it == Handles.end() || !it->second.Open ? nullptr : &it->second;
}

}  // namespace

void TFakeOs::Fail(std::string_view verb, std::string_view name, int count,
                   int32_t code) {
  Failures.push_back(
      {std::string(verb), std::string(name), count, code, {}, 0});
}

void TFakeOs::FailWriteOf(std::string_view name, std::string_view text,
                          int32_t code) {
  Failures.push_back({"write", std::string(name), 1, code, std::string(text)});
}

std::vector<std::string> TFakeOs::Calls(std::string_view prefix) const {
  std::vector<std::string> calls;
  for (const std::string& line : Journal) {
    if (line.starts_with(prefix)) calls.push_back(line);
  }
  return calls;
}

TFakeOs& Os() {
  static TFakeOs fake;
  return fake;
}

void Reset() {
  Os() = TFakeOs();
  Handles.clear();
  NextHandle = 100;
  RefuseAllocationsFrom = 0;
  PendingIoError = 0;
}

}  // namespace fake

namespace os {

using fake::Os;

const char DirectorySeparators[] = "\\:";

void StartProcess(int argc, char** argv) {
  Os().Parameters.assign(argv + std::min(argc, 1), argv + argc);
}

TParameterSource ParameterSource() {
  TParameterSource source;
  if (Os().CommandLine) {
    source.IsCommandLine = true;
    source.CommandLine = *Os().CommandLine;
  } else {
    source.Words = Os().Parameters;
  }
  return source;
}

const char* ModuleFileName() { return Os().ModulePath.c_str(); }

const char* NextChar(const char* p) {
  if (*p == '\0') return p;
  bool lead = Os().LeadBytes.find(*p) != std::string::npos;
  return lead && p[1] != '\0' ? p + 2 : p + 1;
}

void LowerCaseBuffer(char* text, std::size_t length) {
  AsciiLowerCaseBuffer(text, length);
}

bool FindFirstEntry(const char* name, TFoundEntry* found) {
  if (fake::Call("find", name) != 0) return false;
  auto it = Os().Files.find(std::string_view(name));
  if (it == Os().Files.end()) return false;
  found->IsDirectory = it->second.IsDirectory;
  found->HasDosTime = it->second.HasDosTime;
  return true;
}

int32_t OpenForReading(const char* name, THandle* handle,
                       TStandardStreams* writers) {
  if (int32_t code = fake::Call("open-read", name)) return code;
  if (int32_t code = fake::RefuseStreamsOn(name, writers)) return code;
  auto it = Os().Files.find(std::string_view(name));
  if (it == Os().Files.end()) return FileNotFound;
  if (it->second.IsDirectory) return AccessDenied;
  *handle = fake::NewHandle(name);
  return 0;
}

int32_t CreateForWriting(const char* name, THandle* handle,
                         TStandardStreams* writers) {
  if (int32_t code = fake::Call("create", name)) return code;
  if (int32_t code = fake::RefuseStreamsOn(name, writers)) return code;
  fake::TFile& file = Os().Files[name];
  if (file.Kind == TFileKind::Disk) file.Bytes.clear();
  *handle = fake::NewHandle(name);
  return 0;
}

int32_t ReadBytes(THandle handle, char* buffer, std::size_t size,
                  std::size_t* got) {
  *got = 0;
  fake::TOpenFile* open = fake::OpenFile(handle);
  std::size_t take = 0;
  if (open != nullptr) {
    const std::string& bytes = Os().Files[open->Name].Bytes;
    take =
        std::min(size, bytes.size() - std::min(open->Position, bytes.size()));
    if (Os().ReadChunk != 0) take = std::min(take, Os().ReadChunk);
  }
  int32_t code = fake::Call("read", fake::NameOf(handle), std::to_string(take));
  if (code != 0) return code;
  if (open == nullptr) return BadHandle;
  std::memcpy(buffer, Os().Files[open->Name].Bytes.data() + open->Position,
              take);
  open->Position += take;
  *got = take;
  return 0;
}

int32_t WriteBytes(THandle handle, const char* data, std::size_t size) {
  std::string name = fake::NameOf(handle);
  if (int32_t code =
          fake::Call("write", name, std::to_string(size), {data, size})) {
    return code;
  }
  if (handle == fake::OutputHandle) {
    Os().Output.append(data, size);
  } else if (handle == fake::ErrorHandle) {
    Os().ErrorOutput.append(data, size);
  } else if (fake::TOpenFile* open = fake::OpenFile(handle)) {
    Os().Files[open->Name].Bytes.append(data, size);
  } else {
    return BadHandle;
  }
  return 0;
}

int32_t CloseFile(THandle handle) {
  fake::TOpenFile* open = fake::OpenFile(handle);
  int32_t code = fake::Call("close", fake::NameOf(handle));
  // Refused, the close has no effect; else the handle is gone whatever the
  // close says, as with CloseHandle.
  if (open != nullptr && !fake::WasRefused()) open->Open = false;
  if (code != 0) return code;
  return open == nullptr ? BadHandle : 0;
}

TFileKind FileKind(THandle handle) {
  if (fake::Call("kind", fake::NameOf(handle)) != 0) return TFileKind::Unknown;
  if (handle == fake::OutputHandle) return Os().StandardOutputKind;
  fake::TOpenFile* open = fake::OpenFile(handle);
  return open == nullptr ? TFileKind::Unknown : Os().Files[open->Name].Kind;
}

THandle StandardOutputHandle() {
  if (fake::RefusedWhilePending("stdout-handle", "") != 0) return InvalidHandle;
  return Os().HasStandardOutput ? fake::OutputHandle : InvalidHandle;
}

THandle StandardErrorHandle() {
  if (fake::RefusedWhilePending("stderr-handle", "") != 0) return InvalidHandle;
  return fake::ErrorHandle;
}

bool LocateAddress(const void* address, const char** module_path,
                   std::uint32_t* offset) {
  auto raw = reinterpret_cast<std::uintptr_t>(address);
  if (raw < Os().ImageBase) return false;
  *module_path = Os().ImagePath.c_str();
  *offset = static_cast<std::uint32_t>(raw - Os().ImageBase);
  return true;
}

std::size_t ToConsoleCharset(const char* text, std::size_t length, char* out,
                             std::size_t out_size) {
  // The umlauts of the messages, from Windows-1252 to code page 850.
  static const std::map<unsigned char, char> ToOem = {
      {0xE4, '\x84'}, {0xF6, '\x94'}, {0xFC, '\x81'}};
  std::size_t written = std::min(length, out_size);
  for (std::size_t i = 0; i < written; ++i) {
    auto it = ToOem.find(static_cast<unsigned char>(text[i]));
    out[i] = it == ToOem.end() ? text[i] : it->second;
  }
  return written;
}

// As on POSIX: a name's bytes as they are.
std::size_t FileNameToConsoleCharset(const char* name, std::size_t length,
                                     char* out, std::size_t out_size) {
  std::size_t copied = std::min(length, out_size);
  std::memcpy(out, name, copied);
  return copied;
}

void EndProcess(int status) {
  Os().ExitStatus = status;
  throw fake::TProcessEnded{status};
}

}  // namespace os

}  // namespace webvane
