// The probe's xdata subcommand, run as a program.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/state_file.h"
#include "testing/sample_state.h"
#include "testing/probe_run.h"
#include "testing/temp_folder.h"

namespace {

using Result = qvtesting::ProbeResult;

Result Probe(const std::string& arguments) { return qvtesting::RunProbe("xdata " + arguments); }

TEST(QvprobeXdata, ExportAndList) {
  qvtesting::TempFolder folder;
  FlashFileSystem fs;
  qvtesting::FillSampleState(fs);
  std::string state = folder.Path("s.qvz"), out = folder.Path("list1.qxz");
  // The exports go inside the home folder given.
  const std::string home = "--home " + folder.Path("") + " ";
  ASSERT_EQ(SaveStateFile(fs, state), 1);
  std::string list = qvtesting::ItemBytes(fs, "main", "list1");

  ASSERT_EQ(Probe("export " + home + state + " main list1 list1.qxz").status, 0);
  Result listed = Probe("list " + out);
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.output, "kind=mcs folder=main name=list1 type=10 size=" + std::to_string(list.size()) + "\n");

  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(out, bytes));
  bytes[bytes.size() - 5] ^= 1;
  std::string bad = folder.Path("bad.qxz");
  platform::WriteWholeFile(bad, bytes.data(), bytes.size());
  EXPECT_EQ(Probe("list " + bad).output, "error 32\n");
  EXPECT_EQ(Probe("list " + bad).status, 1);
  EXPECT_EQ(Probe("list " + folder.Path("missing.qxz")).status, 1);

  Result missing = Probe("export " + home + state + " main nothing n.qxz");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.output, "error 32\n");
  EXPECT_FALSE(platform::FileExists(folder.Path("n.qxz")));
}

}  // namespace
