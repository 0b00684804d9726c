// Solvaro's module window in a kit run: the layout keeps the focused line
// in view as the work grows past the window's height.
#include <gtest/gtest.h>

#include <string>

#include "apps/more/solvaro/solvaro_module.h"
#include "apps/more/solvaro/solvaro_work_area.h"
#include "framework/install_framework_services.h"
#include "framework/qv_main_frame.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "testing/kit_fixture.h"

namespace {

using solvaro::WorkArea;

class SolvaroWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    solvaro::LaunchSolvaro(&run.manager());
    run.Flush();
    area = WorkArea::Existing();
    ASSERT_NE(area, nullptr);
    module = area->Module();
  }
  void TearDown() override {
    PegThing* frame = GetMainFrame();
    if (frame != nullptr) run.manager().Destroy(frame, false);
    WorkArea::Destroy();
  }
  bool InView(int row) {
    const PegRect& line = area->RowAt(row)->Container()->outer;
    return line.top >= module->client.top && line.bottom <= module->client.bottom;
  }

  qvtest::KitRun run;
  WorkArea* area = nullptr;
  solvaro::SolvaroModule* module = nullptr;
};

TEST_F(SolvaroWindowTest, TheFocusedLineIsScrolledIntoView) {
  area->Focus(0);
  area->Layout();
  EXPECT_TRUE(InView(0));
  while (area->AddLine(-1)) {
  }
  area->Focus(99);
  area->Layout();
  run.Flush();
  EXPECT_TRUE(InView(99));
  EXPECT_FALSE(InView(0));
  // Back to the top line: the band moves up again.
  area->Focus(0);
  area->Layout();
  run.Flush();
  EXPECT_TRUE(InView(0));
  EXPECT_FALSE(InView(99));
  // A layout without a change of focus keeps what is in view.
  area->Focus(12);
  area->Layout();
  const int16_t top = area->RowAt(12)->Container()->outer.top;
  area->Layout();
  EXPECT_EQ(area->RowAt(12)->Container()->outer.top, top);
}

TEST_F(SolvaroWindowTest, LeavingALine) {
  // A line of blanks alone is emptied when its editor gives up the focus.
  area->Focus(0);
  area->RowAt(0)->Editor()->InsertText(QVString("   "));
  area->Focus(1);
  run.Flush();
  EXPECT_EQ(std::string(area->RowAt(0)->LinearText().Text()), "");
  // The line left for another one gets its dots when the module window
  // itself takes the focus back (the line that has the focus keeps its text).
  area->Focus(0);
  area->RowAt(0)->Editor()->InsertText(QVString("2xy"));
  area->Focus(1);
  area->RowAt(1)->Editor()->InsertText(QVString("3ab"));
  run.Flush();
  PegMessage query(kMsgMayGainFocus, module);
  module->HandleMessage(query);
  EXPECT_EQ(std::string(area->RowAt(0)->LinearText().Text()), "2\xEE\x92x\xEE\x92y");
  EXPECT_EQ(std::string(area->RowAt(1)->LinearText().Text()), "3ab");
  // Without a line left since, nothing more changes.
  area->Focus(1);
  module->HandleMessage(query);
  EXPECT_EQ(std::string(area->RowAt(1)->LinearText().Text()), "3ab");
}

TEST_F(SolvaroWindowTest, StatusBarFieldsKeepTheirPlaces) {
  PegStatusBar* bar = module->StatusBar();
  ASSERT_NE(bar, nullptr);
  const struct {
    uint16_t id;
    int left, right;
  } fields[] = {{2061, 0, 65}, {2062, 71, 165}, {2063, 171, 217}, {2064, 223, 261}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& f : fields) {
      PegPrompt* field = bar->FindField(f.id);
      ASSERT_NE(field, nullptr) << f.id;
      EXPECT_EQ(field->outer.left - bar->outer.left, f.left) << f.id;
      EXPECT_EQ(field->outer.right - bar->outer.left, f.right) << f.id;
    }
    // Placed again at the bottom of its window: the same places.
    bar->HandleMessage(PegMessage(kMsgParentResized, bar));
  }
}

TEST_F(SolvaroWindowTest, ClearAToZDeletesTheOneLetterVariables) {
  McsCreateFolder("main", nullptr);
  McsSelectFolder("main", nullptr, nullptr);
  const uint8_t number[12] = {};
  for (const char* name : {"a", "Z", "ab"}) ASSERT_EQ(McsStoreItem("main", name, 1, 12, number), 0) << name;
  module->ClearVariables(false);
  uint8_t type = 0;
  EXPECT_NE(McsFindItem("main", "a", &type, nullptr, nullptr, nullptr), 0);
  EXPECT_NE(McsFindItem("main", "Z", &type, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(McsFindItem("main", "ab", &type, nullptr, nullptr, nullptr), 0);
}

}  // namespace
