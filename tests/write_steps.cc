// The harness that refuses each write of a run in turn; apart from
// test_util.cc, which the tests of the real system share, since it needs the
// fake.

#include <cstddef>
#include <string>
#include <vector>

#include "failure/failures.h"
#include "platform/pending_io_error.h"
#include "tests/test_util.h"

namespace webvane {

namespace {

// What the file has received.
const std::string& Received(std::string_view file) {
  if (file == "stdout") return fake::Os().Output;
  return fake::Os().Files[std::string(file)].Bytes;
}

// The sizes of the writes to file in the journal, from the first'th on.
std::vector<std::size_t> WriteSizes(std::string_view file, std::size_t first) {
  std::vector<std::string> calls =
      fake::Os().Calls("write " + std::string(file) + " ");
  std::vector<std::size_t> sizes;
  for (std::size_t i = first; i < calls.size(); ++i) {
    sizes.push_back(std::stoul(calls[i].substr(7 + file.size())));
  }
  return sizes;
}

// Runs step number step of run, the clean-up after the last; the code of
// the failure that left it, 0 when none did.
int32_t RunStep(const TStepRun& run, std::size_t step) {
  try {
    if (step < run.Steps.size()) {
      run.Steps[step]();
    } else {
      run.CleanUp();
    }
  } catch (const EInOutError& failure) {
    return failure.IoErrorCode;
  }
  return 0;
}

}  // namespace

void TFakeOsTest::ExpectEachWriteCheckedInItsStep(
    std::string_view file, const std::function<TStepRun()>& make_run) {
  struct TWrite {
    std::size_t Step;  // Steps.size() for the clean-up
    std::size_t At;
    std::size_t Size;
  };
  Reset();
  TStepRun good = make_run();
  std::vector<TWrite> writes;
  std::size_t at = 0;
  for (std::size_t step = 0; step <= good.Steps.size(); ++step) {
    std::size_t before = WriteSizes(file, 0).size();
    ASSERT_EQ(RunStep(good, step), 0) << "step " << step << " of a good run";
    for (std::size_t size : WriteSizes(file, before)) {
      writes.push_back({step, at, size});
      at += size;
    }
  }
  const std::string written = Received(file);
  ASSERT_EQ(written.size(), at) << "every write reached " << file;
  ASSERT_FALSE(writes.empty());

  for (std::size_t k = 0; k < writes.size(); ++k) {
    const TWrite& refused = writes[k];
    std::string what =
        "write " + std::to_string(k) + ", of " +
        testing::PrintToString(written.substr(refused.At, refused.Size)) +
        " in step " + std::to_string(refused.Step);
    Reset();
    Fake().Fail("write", file, static_cast<int>(k + 1), 112);
    TStepRun run = make_run();
    std::size_t step = 0;
    int32_t code = 0;
    while (step < run.Steps.size() && (code = RunStep(run, step)) == 0) ++step;
    // The clean-up runs on both roads; it raises only when no step did.
    int32_t clean_up_code = RunStep(run, run.Steps.size());
    if (code == 0) code = clean_up_code;
    EXPECT_TRUE(clean_up_code == 0 || step == run.Steps.size())
        << what << ": the clean-up raised again";
    EXPECT_EQ(code, 112) << what << ": its failure";
    EXPECT_EQ(step, refused.Step) << what << ": the step its failure left";
    EXPECT_EQ(WriteSizes(file, 0).size(), k + 1)
        << what << ": no write after it";
    EXPECT_EQ(Received(file), written.substr(0, refused.At)) << what;
    EXPECT_EQ(PendingIoError, 0) << what;
  }
}

}  // namespace webvane
