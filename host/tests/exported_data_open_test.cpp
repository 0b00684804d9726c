// The host's open of an exported-data file: nothing at all in the landscape
// LCD window mode; in portrait the item is stored and remembered as coming
// from the file.
#include <gtest/gtest.h>

#include <string>

#include "exchange/exported_data_file.h"
#include "exchange/exported_data_import.h"
#include "guikit/core/destroy_processing.h"
#include "host/exported_data_open.h"
#include "platform/host_display.h"
#include "storage/flash/formats/exchange_record.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/install_shell.h"
#include "system/messages.h"
#include "testing/flash_home.h"

namespace {

uint32_t AnswerOk(const char*, const char*, uint16_t) { return 1002; }

class ExportedDataOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::InstallSystemShell();
    shell::SetBoxRunner(AnswerOk);
    exchange::ForgetExportedDataOrigin();
    file_ = home_.Outside("A.qxz");
    ASSERT_TRUE(exchange::WriteExportedDataFile(file_, kExchangeTagMainMemory, "main", "A",
                                                MainMemoryItemHeader("main", "A", 4, 3, false),
                                                std::string("\0\0\0\x07", 4)));
  }
  void TearDown() override {
    platform::ResetHostDisplay();
    // The open asked for a restart of the current application.
    PegResetRestartState();
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::SetBoxRunner(nullptr);
    exchange::ForgetExportedDataOrigin();
  }
  bool HasA() const { return McsFindItem("main", "A", nullptr, nullptr, nullptr, nullptr) == kMcsOk; }

  qvtesting::FlashHome home_;
  std::string file_;
};

TEST_F(ExportedDataOpen, LandscapeDoesNothing) {
  platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
  EXPECT_FALSE(OpenExportedDataFile(file_));
  EXPECT_FALSE(HasA());
  EXPECT_TRUE(exchange::CurrentExportedDataOrigin().path.empty());
}

TEST_F(ExportedDataOpen, PortraitStoresAndRemembers) {
  platform::SetWindowMode(platform::kWindowModeLcd);
  EXPECT_TRUE(OpenExportedDataFile(file_));
  EXPECT_TRUE(HasA());
  EXPECT_EQ(exchange::CurrentExportedDataOrigin().path, file_);
  // A file that fails to read forgets the one before and remembers nothing.
  EXPECT_FALSE(OpenExportedDataFile(home_.Outside("missing.qxz")));
  EXPECT_TRUE(exchange::CurrentExportedDataOrigin().path.empty());
}

TEST(ExportedDataPaths, OnlyQxzNamesAreExportedData) {
  EXPECT_TRUE(IsExportedDataPath("/tmp/A.qxz"));
  EXPECT_TRUE(IsExportedDataPath("B.QXZ"));
  EXPECT_FALSE(IsExportedDataPath("A.qvz"));
  EXPECT_FALSE(IsExportedDataPath("qxz"));
  EXPECT_FALSE(IsExportedDataPath("some text"));
}

}  // namespace
