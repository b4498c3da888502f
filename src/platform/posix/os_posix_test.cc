// What the POSIX side does beyond the common expectations: devices, pipes,
// locks held by others, links, and names the Windows rules do not cover.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "platform/os.h"
#include "tests/test_util.h"

namespace webvane {
namespace {

// Shares one process start-up across the suite, while each test gets its own Folder; the tests
// name their files relative to it.
class PosixOs : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Writes to a pipe without reader must come back as codes.
    static char name[] = "webvane_os_tests";
    // Static because StartProcess keeps the argv pointer for ParameterSource, so the words must
    // outlive the call.
    static char* argv[] = {name, nullptr};
    // The comma operator runs StartProcess and then yields true. The static local runs it only
    // once however often the suite is set up. This ignores SIGPIPE, fills closed standard streams
    // and records OwnPath before any test opens a file.
    static bool started = (os::StartProcess(1, argv), true);
    (void)started;
  }

  TTempDir Folder;
};

// FileKind sorts by fstat's mode: a character device is Character, a FIFO or socket is Pipe, a
// regular file is Disk, and a failed fstat is Unknown, as with -1.
TEST_F(PosixOs, KindsOfStream) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int sockets[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  WriteFileBytes("file.txt", "x");
  int file = open("file.txt", O_RDONLY);
  int device = open("/dev/null", O_WRONLY);
  struct Case {
    int fd;
    os::TFileKind kind;
    const char* why;
  } cases[] = {
      {device, os::TFileKind::Character, "a device gets every write at once"},
      {fds[1], os::TFileKind::Pipe, "a pipe"},
      {sockets[0], os::TFileKind::Pipe, "a socket counts as a pipe"},
      {file, os::TFileKind::Disk, "a file"},
      {-1, os::TFileKind::Unknown, "no stream at all"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(os::FileKind(c.fd), c.kind) << c.why;
  }
  // Both ends of the pipe and the socket pair are closed, including the ends never checked.
  for (int fd : {fds[0], fds[1], sockets[0], sockets[1], file, device}) {
    close(fd);
  }
}

// Only the signals ignored at start-up let these writes fail with an errno instead of ending the
// test. AfterRefusedWrite then turns that errno into the code WindowsCode gives.
TEST_F(PosixOs, RefusedWritesGiveTheWindowsCode) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The read end is closed first, so the pipe has no reader when the write comes.
  close(fds[0]);
  int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_EQ(os::WriteBytes(full, "x", 1), 112) << "a full disk";
  EXPECT_EQ(os::WriteBytes(fds[1], "x", 1), 232) << "a pipe without reader";
  close(full);
  close(fds[1]);
}

// WriteBytes advances past each short write. On EAGAIN it waits in poll for POLLOUT and tries
// again, so 1 << 20 bytes (1048576) reach the reader even though the pipe holds far less at once.
TEST_F(PosixOs, AWriteToAFullNonBlockingPipeWaitsForItsReader) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(fcntl(fds[1], F_SETFL, O_NONBLOCK), 0);
  // Many times what the pipe holds: the write is cut short, then refused
  // with EAGAIN, until the reader catches up.
  std::string sent(1 << 20, '\0');
  for (std::size_t i = 0; i < sent.size(); ++i) {
    // A period of 23 divides no power of two, so a chunk lost or repeated at a buffer boundary
    // changes the text.
    sent[i] = static_cast<char>('a' + i % 23);
  }
  std::string received;
  // read returns 0, ending the loop, only once the write end is closed.
  std::thread reader([&] {
    char chunk[4096];
    ssize_t count = 0;
    while ((count = read(fds[0], chunk, sizeof chunk)) > 0) {
      received.append(chunk, static_cast<std::size_t>(count));
    }
  });
  EXPECT_EQ(os::WriteBytes(fds[1], sent.data(), sent.size()), 0);
  // Closed before the join: otherwise the reader never sees end of file and the join waits
  // forever.
  close(fds[1]);
  reader.join();
  close(fds[0]);
  // Compared with == rather than EXPECT_EQ, so a failure prints only the size rather than a
  // megabyte of text.
  EXPECT_TRUE(received == sent) << received.size() << " bytes arrived";
}

// Each lock comes from a separate open file description. A shared lock there still lets
// OpenForReading in, an exclusive one refuses it with 32, and CreateForWriting is refused under
// all four.
TEST_F(PosixOs, ALockHeldElsewhereShutsOutTheOtherSide) {
  WriteFileBytes("map.txt", "H\r\n");
  // Locks of another open file description, as another process holds them:
  // a record lock over the whole file, or a whole-file flock.
  auto record_lock = [](int fd, bool exclusive) {
    struct flock lock = {};
    lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    // The zeroed struct leaves l_start and l_len at 0, so the lock covers the file to its end.
    // F_OFD_SETLK fails at once rather than waiting.
    return fcntl(fd, F_OFD_SETLK, &lock);
  };
  auto whole_file_lock = [](int fd, bool exclusive) {
    // LOCK_NB makes a conflicting flock fail at once instead of blocking the test.
    return flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
  };
  struct Case {
    int (*lock)(int, bool);
    bool exclusive;
    const char* why;
  } cases[] = {
      {record_lock, true, "a writer's record lock shuts out readers"},
      {record_lock, false, "a reader's record lock lets readers in"},
      {whole_file_lock, true, "a writer's flock shuts out readers"},
      {whole_file_lock, false, "a reader's flock lets readers in"},
  };
  for (const Case& c : cases) {
    // Opened read-write, so both a shared and an exclusive lock can be taken. The close at the end
    // of the case drops the lock.
    int other = open("map.txt", O_RDWR);
    ASSERT_EQ(c.lock(other, c.exclusive), 0) << c.why;

    os::THandle handle = os::InvalidHandle;
    int32_t code = os::OpenForReading("map.txt", &handle);
    EXPECT_EQ(code, c.exclusive ? 32 : 0) << c.why;
    // Closed so that its OpenFiles entry does not refuse the create below through HeldOpenByUs,
    // which would pass the case for the wrong reason.
    if (code == 0) {
      EXPECT_EQ(os::CloseFile(handle), 0);
    }
    EXPECT_EQ(os::CreateForWriting("map.txt", &handle), 32)
        << c.why << ": nobody writes a file in use";
    // The lock is refused before ftruncate, so a refused create keeps all three bytes.
    EXPECT_EQ(FileBytes("map.txt"), "H\r\n") << c.why;
    close(other);
  }
}

// The link's open reaches the same device and inode as the open page map, so HeldOpenByUs refuses
// it. This happens before ftruncate, and the open itself has no O_TRUNC.
TEST_F(PosixOs, TheDotFileIsNeverThePageMapThroughASymbolicLink) {
  WriteFileBytes("map.txt", "H\r\n");
  std::filesystem::create_symlink("map.txt", "out.dot");
  os::THandle page_map = os::InvalidHandle;
  ASSERT_EQ(os::OpenForReading("map.txt", &page_map), 0);
  os::THandle handle = os::InvalidHandle;
  EXPECT_EQ(os::CreateForWriting("out.dot", &handle), 32);
  EXPECT_EQ(FileBytes("map.txt"), "H\r\n");
  EXPECT_EQ(os::CloseFile(page_map), 0);
}

TEST_F(PosixOs, AStandardStreamWritingAFileHoldsItOpen) {
  struct Case {
    int stream;
    const char* target;  // what the stream is opened onto
    int flags;
    const char* name;  // the name the tool is given
    bool holds;
    const char* why;
  } cases[] = {
      {STDOUT_FILENO, "map.txt", O_WRONLY | O_APPEND, "map.txt", true,
       "standard output appends to the file"},
      {STDERR_FILENO, "map.txt", O_WRONLY | O_APPEND, "Map.TXT", true,
       "standard error, the file named in other letters"},
      {STDOUT_FILENO, "hard.txt", O_WRONLY, "map.txt", true,
       "through a hard link"},
      {STDERR_FILENO, "soft.txt", O_RDWR, "map.txt", true,
       "through a symbolic link"},
      {STDOUT_FILENO, "map.txt", O_RDONLY, "map.txt", false,
       "a stream that only reads is no writer"},
      {STDOUT_FILENO, "/dev/null", O_WRONLY, "/dev/null", false,
       "a device is never held"},
  };
  for (const Case& c : cases) {
    WriteFileBytes("map.txt", "H\r\n");
    // Removed first because creating a hard or symbolic link fails when the name already exists.
    std::filesystem::remove("hard.txt");
    std::filesystem::remove("soft.txt");
    std::filesystem::create_hard_link("map.txt", "hard.txt");
    std::filesystem::create_symlink("map.txt", "soft.txt");

    // The stream's own descriptor is kept, to be put back after the calls.
    int saved = dup(c.stream);
    int target = open(c.target, c.flags);
    ASSERT_GE(target, 0) << c.why;
    ASSERT_EQ(dup2(target, c.stream), c.stream) << c.why;
    os::TStandardStreams readers_writers, creators_writers;
    os::THandle handle = os::InvalidHandle;
    int32_t read_code = os::OpenForReading(c.name, &handle, &readers_writers);
    // Closed at once so its OpenFiles entry cannot be what refuses the create.
    if (read_code == 0) (void)os::CloseFile(handle);
    // Created only where it must be refused: elsewhere it would be emptied.
    int32_t create_code =
        c.holds ? os::CreateForWriting(c.name, &handle, &creators_writers) : -1;
    // Restored before anything is reported on standard output.
    dup2(saved, c.stream);
    close(saved);
    close(target);

    bool output = c.holds && c.stream == STDOUT_FILENO;
    bool error = c.holds && c.stream == STDERR_FILENO;
    EXPECT_EQ(read_code, c.holds ? 32 : 0) << c.why;
    EXPECT_EQ(readers_writers.Output, output) << c.why;
    EXPECT_EQ(readers_writers.Error, error) << c.why;
    if (c.holds) {
      EXPECT_EQ(create_code, 32) << c.why;
      EXPECT_EQ(creators_writers.Output, output) << c.why;
      EXPECT_EQ(creators_writers.Error, error) << c.why;
    }
    // The file keeps its bytes in every case. A refused create stops before ftruncate, and where
    // the stream holds nothing no create is made.
    EXPECT_EQ(FileBytes("map.txt"), "H\r\n") << c.why;
  }
}

// CreateForWriting opens without O_TRUNC and empties with ftruncate. The inode and the 0640 mode
// stay, since 0666 applies only to a file that open creates. The lower-case name is expected to
// find Graph.DOT.
TEST_F(PosixOs, AnExistingDotFileIsEmptiedInPlace) {
  WriteFileBytes("Graph.DOT", "old");
  ASSERT_EQ(chmod("Graph.DOT", 0640), 0);
  struct stat before, after;
  ASSERT_EQ(stat("Graph.DOT", &before), 0);
  os::THandle handle = os::InvalidHandle;
  ASSERT_EQ(os::CreateForWriting("graph.dot", &handle), 0);
  EXPECT_EQ(os::CloseFile(handle), 0);
  ASSERT_EQ(stat("Graph.DOT", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_size, 0);
}

// Mode 0 blocks the open but not stat, so FindFirstEntry still finds the file while OpenForReading
// fails with the code the test expects. Root is skipped because it ignores the mode.
TEST_F(PosixOs, AnUnreadableFileIsRefusedAtTheOpen) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteFileBytes("map.txt", "H\r\n");
  ASSERT_EQ(chmod("map.txt", 0), 0);
  os::TFoundEntry found;
  EXPECT_TRUE(os::FindFirstEntry("map.txt", &found)) << "the test passes";
  os::THandle handle = os::InvalidHandle;
  EXPECT_EQ(os::OpenForReading("map.txt", &handle), 5);
}

// Both opens are expected to give 206 for a 300-byte name component.
TEST_F(PosixOs, AComponentTooLongForTheSystemGives206) {
  std::string name(300, 'a');
  os::THandle handle = os::InvalidHandle;
  EXPECT_EQ(os::OpenForReading(name.c_str(), &handle), 206);
  EXPECT_EQ(os::CreateForWriting(name.c_str(), &handle), 206);
}

// Only the bytes 'A' to 'Z' change. '@' and '[' border them, '`' and '{' border 'a' to 'z', and
// every byte from 128 on stays.
TEST_F(PosixOs, LowerCasingChangesOnlyAToZ) {
  // Ä and É in UTF-8, Windows-1252's Ä, and the letters around A to Z.
  std::string text = "AZ@[`{\xC3\x84\xC3\x89\xC4Mixed";
  os::LowerCaseBuffer(text.data(), text.size());
  EXPECT_EQ(text, "az@[`{\xC3\x84\xC3\x89\xC4mixed");
}

// ModuleFileName returns OwnPath, which StartProcess read from /proc/self/exe when the suite
// started.
TEST_F(PosixOs, TheOwnPathIsTheRunningExecutable) {
  EXPECT_EQ(std::string(os::ModuleFileName()),
            std::filesystem::read_symlink("/proc/self/exe").string());
}

}  // namespace
}  // namespace webvane
