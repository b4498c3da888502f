/* A helper for the Windows cases, run under Wine next to webvane.exe.
 *
 *   win_helper start PROGRAM FILE  starts PROGRAM with the bytes of FILE as
 *                                  its exact command line (Wine would quote
 *                                  the words of its own command line anew)
 *                                  and ends with PROGRAM's exit status.
 *   win_helper start-wide PROGRAM FILE
 *                                  the same with FILE read as UTF-8, so that
 *                                  the command line may hold characters the
 *                                  ANSI code page lacks.
 *   win_helper hold FILE MODE      holds FILE open, as another process does,
 *                                  until its standard input ends; "held" on
 *                                  standard output says it is open. MODE:
 *                                  write (for writing, sharing all) or read
 *                                  (for reading, others may only read).
 *   win_helper serve-pipe PIPE FILE
 *                                  makes the named pipe PIPE with a single
 *                                  instance, says "ready" on standard output,
 *                                  serves one client only, keeping what it
 *                                  writes in FILE, and then says "received"
 *                                  and the number of bytes.
 */

#include <stdio.h>
#include <string.h>
#include <windows.h>

static int Start(const char* program, const char* file, int wide) {
  static char command_line[32768];
  static WCHAR wide_line[32768];
  static WCHAR wide_program[MAX_PATH];
  FILE* text = fopen(file, "rb");
  if (text == NULL) return 120;
  size_t length = fread(command_line, 1, sizeof command_line - 1, text);
  fclose(text);
  command_line[length] = '\0';

  STARTUPINFOA startup;
  memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process;
  BOOL started;
  if (wide) {
    STARTUPINFOW wide_startup;
    memcpy(&wide_startup, &startup, sizeof wide_startup);
    MultiByteToWideChar(CP_UTF8, 0, command_line, -1, wide_line, 32768);
    MultiByteToWideChar(CP_ACP, 0, program, -1, wide_program, MAX_PATH);
    started = CreateProcessW(wide_program, wide_line, NULL, NULL, TRUE, 0, NULL,
                             NULL, &wide_startup, &process);
  } else {
    started = CreateProcessA(program, command_line, NULL, NULL, TRUE, 0, NULL,
                             NULL, &startup, &process);
  }
  if (!started) {
    fprintf(stderr, "CreateProcess: %lu\n", GetLastError());
    return 121;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 122;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return (int)status;
}

static int Hold(const char* file, const char* mode) {
  int writing = strcmp(mode, "write") == 0;
  HANDLE held = CreateFileA(
      file, writing ? GENERIC_WRITE : GENERIC_READ,
      writing ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ, NULL,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (held == INVALID_HANDLE_VALUE) {
    fprintf(stderr, "CreateFileA: %lu\n", GetLastError());
    return 123;
  }
  printf("held\n");
  fflush(stdout);
  char rest[64];
  while (fgets(rest, sizeof rest, stdin) != NULL) {
  }
  CloseHandle(held);
  return 0;
}

static int ServePipe(const char* name, const char* file) {
  HANDLE pipe = CreateNamedPipeA(name, PIPE_ACCESS_INBOUND,
                                 PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT,
                                 /*nMaxInstances=*/1, 4096, 4096, 0, NULL);
  if (pipe == INVALID_HANDLE_VALUE) {
    fprintf(stderr, "CreateNamedPipeA: %lu\n", GetLastError());
    return 124;
  }
  FILE* kept = fopen(file, "wb");
  if (kept == NULL) return 125;
  printf("ready\n");
  fflush(stdout);
  if (!ConnectNamedPipe(pipe, NULL) && GetLastError() != ERROR_PIPE_CONNECTED) {
    fprintf(stderr, "ConnectNamedPipe: %lu\n", GetLastError());
    return 126;
  }
  unsigned long long received = 0;
  char buffer[4096];
  DWORD got;
  while (ReadFile(pipe, buffer, sizeof buffer, &got, NULL) && got > 0) {
    fwrite(buffer, 1, got, kept);
    received += got;
  }
  fclose(kept);
  CloseHandle(pipe);
  printf("received %llu\n", received);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 4 && strcmp(argv[1], "start") == 0) {
    return Start(argv[2], argv[3], 0);
  }
  if (argc == 4 && strcmp(argv[1], "start-wide") == 0) {
    return Start(argv[2], argv[3], 1);
  }
  if (argc == 4 && strcmp(argv[1], "hold") == 0) {
    return Hold(argv[2], argv[3]);
  }
  if (argc == 4 && strcmp(argv[1], "serve-pipe") == 0) {
    return ServePipe(argv[2], argv[3]);
  }
  fprintf(stderr,
          "usage: win_helper start[-wide] PROGRAM FILE | hold FILE MODE"
          " | serve-pipe PIPE FILE\n");
  return 2;
}
