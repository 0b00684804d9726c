// The probe's state subcommand, run as a program.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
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

}  // namespace
