// The text window: replacing an open one, the copy it leaves in "@APLWORK"
// (its bytes), reopening that copy under the shown name, and name records
// that are missing, short or unterminated.
#include <gtest/gtest.h>

#include <cstring>

#include "apps/program/items/program_items.h"
#include "apps/program/prog_loader.h"
#include "apps/program/prog_text_out.h"
#include "apps/program/tests/program_fixture.h"
#include "framework/qv_main_frame.h"
#include "storage/memory/main_memory.h"

namespace {

using progtest::ProgramTest;

class TextWindow : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Store("tx", 2, "alpha\\x0dbeta");
    Store("ty", 2, "gamma");
    Launch();
  }
  static ProgTextOut* Active() {
    QVModuleWindow* w = GetMainFrame()->ActiveWindow();
    return w != nullptr && w->type_code == kProgTextWindowId ? static_cast<ProgTextOut*>(w) : nullptr;
  }
  void Close(ProgTextOut* window) {
    window->HandleMessage(PegMessage(kMsgCloseRequest, window));
    Frame()->CloseModuleWindow(window);
    kit_->Flush();
  }
};

TEST_F(TextWindow, ASecondTextWindowReplacesTheFirst) {
  OpenProgTextOut("main", "tx");
  ASSERT_NE(Active(), nullptr);
  OpenProgTextOut("main", "ty");
  kit_->Flush();
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Dump(), "textwindow ty\n| gamma\n");
  QVModuleWindow* other = Frame()->GetOtherWindow(Active());
  EXPECT_TRUE(other == nullptr || other->type_code != kProgTextWindowId);
}

TEST_F(TextWindow, ClosingLeavesTheTextAndTheNameAndTheCopyReopensUnderThatName) {
  OpenProgTextOut("main", "tx");
  Close(Active());
  // The name record: type 78, 12 bytes, the name and its NUL first.
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("@APLWORK", kProgTextNameRecord, &type, nullptr, &data, &size), 0);
  EXPECT_EQ(type, 78);
  ASSERT_EQ(size, 12u);
  EXPECT_EQ(std::memcmp(data, "tx\0", 3), 0);
  // The copy: a text program (kind 0) with an empty parameter list.
  ASSERT_EQ(McsFindItem("@APLWORK", kProgTextCopyName, &type, nullptr, &data, &size), 0);
  EXPECT_EQ(type, kProgItemType);
  uint32_t words[3];
  std::memcpy(words, data, 12);
  EXPECT_EQ(words[2], 0u);
  EXPECT_EQ(std::memcmp(data + 12, "\0alpha\rbeta\0\xFF", 13), 0);
  OpenProgTextOut("@APLWORK", kProgTextCopyName);
  EXPECT_EQ(Dump(), "textwindow tx\n| alpha\n| beta\n");
}

TEST_F(TextWindow, TheCopyWithoutAUsableNameRecordShowsTextFileContents) {
  OpenProgTextOut("main", "tx");
  Close(Active());
  const struct {
    const char* bytes;
    uint32_t size;
    const char* status;
  } cases[] = {
      {nullptr, 0, "Text File Contents"},          // missing
      {"abcd", 4, "Text File Contents"},           // shorter than 12 bytes
      {"ABCDEFGHIJKL", 12, "ABCDEFGH"},            // no NUL in its 12 bytes
  };
  for (const auto& c : cases) {
    McsDeleteItem("@APLWORK", kProgTextNameRecord);
    if (c.bytes != nullptr) {
      ASSERT_EQ(McsStoreItem("@APLWORK", kProgTextNameRecord, 78, c.size, c.bytes), 0);
    }
    OpenProgTextOut("@APLWORK", kProgTextCopyName);
    ASSERT_NE(Active(), nullptr);
    EXPECT_STREQ(Active()->StatusText(), c.status) << c.size;
    // Closing writes the name record anew; the next case makes its own.
    Close(Active());
  }
}

TEST_F(TextWindow, AMissingOrForeignItemOpensAnEmptyWindowThatStillCloses) {
  const uint8_t number[4] = {1, 2, 3, 4};
  ASSERT_EQ(McsStoreItem("main", "x", 1, 4, number), 0);
  for (const char* name : {"none", "x"}) {
    OpenProgTextOut("main", name);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->TextBox(), nullptr);
    Close(Active());
    EXPECT_EQ(Active(), nullptr) << name;
    EXPECT_FALSE(McsFindItem("@APLWORK", kProgTextCopyName, nullptr, nullptr, nullptr, nullptr) == 0) << name;
  }
}

}  // namespace
