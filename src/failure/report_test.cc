/*
 * Checks the failure report through ReportFailure against a fake operating system. It covers the
 * text of each line, the module name cut from the image path, and the offset shown for addresses
 * inside and outside a module. It also checks the order of writes to standard output and standard
 * error, and what is left when either write fails.
 */
#include "failure/report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "failure/out_of_memory.h"
#include "platform/pending_io_error.h"
#include "tests/test_util.h"

namespace webvane {
namespace {

using Lines = std::vector<std::string>;

// A failure class of the test's own, so that the message text can be chosen freely, including
// empty messages and ones that already end in a full stop; ClassName gives the name the report
// prints.
class ETestFailure : public EFailure {
 public:
  explicit ETestFailure(const char* message) : EFailure(message) {}
  const char* ClassName() const override { return "ETestFailure"; }
};

const void* At(std::uintptr_t address) {
  return reinterpret_cast<const void*>(address);
}

using FailureReport = TFakeOsTest;

// What ReportFailure writes to standard error for failure raised at
// address; the fake converts the umlauts to code page 850.
std::string Reported(EFailure& failure, std::uintptr_t address) {
  // The fake's error output outlives each call in a loop of cases, so it is emptied here; a fresh
  // TConsole holds no text, so only the report is written.
  fake::Os().ErrorOutput.clear();
  failure.SetAddress(At(address));
  TConsole console;
  ReportFailure(console, failure);
  return fake::Os().ErrorOutput;
}

TEST_F(FailureReport, NamesClassModuleOffsetAndMessageWithOneFullStop) {
  // The expected offsets are the address less 0x400000, so 0x401234 shows as 00001234, and the
  // case adding 0xABCDEF pins eight upper-case hex digits. A full stop is added only when the
  // message does not already end in one, and never to an empty message.
  struct Case {
    std::string expected;
    EFailure&& failure;
    std::uintptr_t address;
    const char* why;
  } cases[] = {
      {"Exception EInOutError in Modul Webvane.exe bei 00001234.\r\n"
       "Datei nicht gefunden.\r\n",
       EInOutError(2), 0x401234, "an offset within the image"},
      {"Exception EInOutError in Modul Webvane.exe bei 00ABCDEF.\r\n"
       "E/A-Fehler 32.\r\n",
       EInOutError(32), 0x400000 + 0xABCDEF, "upper-case, eight digits"},
      {"Exception EOutOfMemory in Modul Webvane.exe bei 00000010.\r\n"
       "Zu wenig Arbeitsspeicher.\r\n",
       EOutOfMemory(), 0x400010, "the other class"},
      {"Exception ETestFailure in Modul Webvane.exe bei 00000000.\r\n"
       "Done.\r\n",
       ETestFailure("Done."), 0x400000, "no second full stop"},
      {"Exception ETestFailure in Modul Webvane.exe bei 00000000.\r\n\r\n",
       ETestFailure(""), 0x400000, "an empty message gets no end mark"},
      {"Exception ETestFailure in Modul Webvane.exe bei 00000000.\r\n"
       "A.b.\r\n",
       ETestFailure("A.b"), 0x400000, "a full stop inside does not count"},
  };
  // Each expectation adds the CR LF that ReportFailure writes after the report.
  for (const Case& c : cases) {
    EXPECT_EQ(Reported(c.failure, c.address), c.expected + "\r\n") << c.why;
  }
}

TEST_F(FailureReport, OutsideAnyModuleNamesTheProgramFileBelowItsUsualBase) {
  Fake().ModulePath = "D:\\Bin\\Own.exe";
  // No module holds these addresses, so FormatFailureReport takes 0x1000 off the raw value: 0x5000
  // gives 0x4000, shown as 00004000, while address 0 stays 0 instead of going below zero.
  struct Case {
    std::uintptr_t address;
    std::string shown;
    const char* why;
  } cases[] = {
      {0x5000, "00004000", "4 KiB below the address"},
      {0, "00000000", "no address at all"},
  };
  for (const Case& c : cases) {
    EInOutError failure(5);
    EXPECT_EQ(Reported(failure, c.address),
              "Exception EInOutError in Modul Own.exe bei " + c.shown +
                  ".\r\nDateizugriff verweigert.\r\n\r\n")
        << c.why;
  }
}

TEST_F(FailureReport, TheModuleNameIsThePathAfterItsLastSeparator) {
  struct Case {
    std::string path, lead_bytes, module;
    const char* why;
  } cases[] = {
      {"C:\\Program Files\\Web vane\\Webvane.exe", "", "Webvane.exe",
       "folders with blanks"},
      {"C:Webvane.exe", "", "Webvane.exe", "a colon separates too"},
      {"Webvane.exe", "", "Webvane.exe", "no folder at all"},
      {"C:\\Tools\\\x95\\Webvane.exe", "\x95", "\x95\\Webvane.exe",
       "a backslash as second byte of a character is no separator"},
      {"C:\\" + std::string(300, 'w'), "", std::string(260, 'w'),
       "at most 260 characters"},
  };
  // ImagePath and LeadBytes are set anew for each case; the 300-character name shows the %.260s
  // cut.
  for (const Case& c : cases) {
    Fake().ImagePath = c.path;
    Fake().LeadBytes = c.lead_bytes;
    EInOutError failure(2);
    EXPECT_EQ(Reported(failure, 0x400000),
              "Exception EInOutError in Modul " + c.module +
                  " bei 00000000.\r\nDatei nicht gefunden.\r\n\r\n")
        << c.why;
  }
}

TEST_F(FailureReport, GoesToStandardErrorAfterTheHeldOutput) {
  Console().Output.WriteLine("-> Opening Output File");
  EInOutError failure(3);
  failure.SetAddress(At(0x400020));
  ReportFailure(Console(), failure);
  EXPECT_EQ(Fake().Output, "-> Opening Output File\r\n");
  EXPECT_EQ(Fake().ErrorOutput,
            "Exception EInOutError in Modul Webvane.exe bei 00000020.\r\n"
            "Ung\x81ltiger Dateiname.\r\n\r\n")
      << "converted for the console, then an empty line";
  // The counts are byte lengths: 22 characters plus CR LF give 24 for stdout, the converted report
  // of 81 bytes follows, and the closing CR LF is a write of its own.
  EXPECT_EQ(Fake().Calls("write"),
            (Lines{"write stdout 24", "write stderr 81", "write stderr 2"}));
}

TEST_F(FailureReport, TheModuleNameIsNotConvertedWithTheToolsOwnTexts) {
  // The fake names files as POSIX does: its u umlaut of the name stays,
  // while the message's becomes the console's.
  Fake().ImagePath = "C:\\Tools\\\xFCmlaut.exe";
  EInOutError failure(3);
  failure.SetAddress(At(0x400020));
  ReportFailure(Console(), failure);
  EXPECT_EQ(Fake().ErrorOutput,
            "Exception EInOutError in Modul \xFCmlaut.exe bei 00000020.\r\n"
            "Ung\x81ltiger Dateiname.\r\n\r\n");
}

TEST_F(FailureReport, AFailureWritingOutTheHeldOutputIsReportedInstead) {
  Console().Output.WriteLine("-> Writing GraphViz Entries");
  // The first write to stdout fails with code 232, so the report carries that code's message and
  // not the one for 112.
  Fake().Fail("write", "stdout", 1, 232);
  EInOutError failure(112);
  ReportFailure(Console(), failure);
  EXPECT_EQ(Fake().Output, "");
  EXPECT_NE(Fake().ErrorOutput.find("\r\nE/A-Fehler 232.\r\n"),
            std::string::npos)
      << Fake().ErrorOutput;
  EXPECT_EQ(Fake().Calls("write stdout").size(), 1u)
      << "the dropped text is not written again";
}

TEST_F(FailureReport, AnUnusableStandardErrorLeavesNothingPending) {
  // Both writes to standard error fail; ReportFailure ignores their results, so both are still
  // tried and no code is left pending.
  Fake().Fail("write", "stderr", 1, 6);
  Fake().Fail("write", "stderr", 2, 6);
  ReportFailure(Console(), EInOutError(2));
  EXPECT_EQ(PendingIoError, 0);
  EXPECT_EQ(Fake().Calls("write stderr").size(), 2u);
}

}  // namespace
}  // namespace webvane
