// The probe's state subcommand, run as a program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "testing/probe_run.h"
#include "testing/temp_folder.h"

namespace {

using Result = qvtesting::ProbeResult;

Result Probe(const std::string& arguments) { return qvtesting::RunProbe("state " + arguments); }

TEST(QvprobeState, NewListCopy) {
  qvtesting::TempFolder folder;
  std::string fresh = folder.Path("fresh.qvz"), copy = folder.Path("copy.qvz");
  ASSERT_EQ(Probe("new " + fresh).status, 0);
  Result list = Probe("list " + fresh);
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.output.substr(0, 17), "storage main.SHF\n");
  EXPECT_NE(list.output.find("memory main\n"), std::string::npos);
  EXPECT_NE(list.output.find("memory @APLWORK\n"), std::string::npos);
  ASSERT_EQ(Probe("copy " + fresh + " " + copy).status, 0);
  EXPECT_EQ(Probe("list " + copy).output, list.output);

  std::string bad = folder.Path("bad.qvz");
  platform::WriteWholeFile(bad, "0002", 4);
  Result failed = Probe("list " + bad);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.output, "error 458 Data ERROR!\n");
  // A failed copy leaves the target alone.
  EXPECT_EQ(Probe("copy " + bad + " " + copy).status, 1);
  EXPECT_EQ(Probe("list " + copy).output, list.output);
}

TEST(QvprobeState, PutStoresAnItemAndRefusedTargetsStayAsTheyWere) {
  qvtesting::TempFolder folder;
  std::string state = folder.Path("s.qvz");
  ASSERT_EQ(Probe("new " + state).status, 0);
  Result put = Probe("put " + state + " main v 1 010000000000000000000010");
  EXPECT_EQ(put.status, 0);
  EXPECT_EQ(put.output, "");
  EXPECT_NE(Probe("list " + state).output.find("memory main/v type=1 size=12\n"), std::string::npos);
  EXPECT_EQ(Probe("put " + state + " main v 1 0a0").status, 2);  // odd count of digits
  Result refused = Probe("put " + state + " main w 1 010203");  // not a multiple of 4 bytes
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.output, "error 16\n");
  EXPECT_EQ(Probe("list " + state).output.find("main/w"), std::string::npos);

  // A read-only state file is neither replaced nor made writable.
  std::string before;
  ASSERT_TRUE(platform::ReadWholeFile(state, before));
  std::filesystem::permissions(state, std::filesystem::perms::owner_read);
  Result readOnly = Probe("put " + state + " main w 1 01020304");
  EXPECT_EQ(readOnly.status, 1);
  EXPECT_EQ(readOnly.output, "error cannot write " + state + ": Permission denied\n");
  std::string after;
  ASSERT_TRUE(platform::ReadWholeFile(state, after));
  EXPECT_EQ(after, before);
  EXPECT_EQ(std::filesystem::status(state).permissions(), std::filesystem::perms::owner_read);

  // A FIFO given as the file is refused at once instead of waiting for a writer.
  std::string fifo = folder.Path("pipe.qvz");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Probe("list " + fifo).output, "error 458 Data ERROR!\n");
  EXPECT_EQ(qvtesting::RunProbe("xdata list " + fifo).output, "error 32\n");
}

}  // namespace
