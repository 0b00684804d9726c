// The graph window's Modify step dialog ("GconWStep") and its Draw Shade
// dialog: the step taken on OK and on EXE, the errors that keep the dialog
// open, the landscape layout, and the shade dialog's field ring.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/graphtable/dialogs/draw_shade_popup.h"
#include "apps/graphtable/dialogs/modify_step_dialog.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "numbers/obcd_text.h"
#include "platform/host_display.h"
#include "plot/table/dialogs/line_edit.h"
#include "system/system_settings.h"
#include "testing/kit_fixture.h"

namespace graphtest {
namespace {

using namespace graphtable;

// Reads the step back from the system variable instead of from a dialog, so the tests compare what
// was really stored. BcdToText writes the exponent form: a step of 0.5 comes back as "5E-1".
std::string StoredStep() {
  OBCD step{};
  shell::ReadSystemValue(kModifyStepVariable, step.b);
  char text[48];
  BcdToText(&step, text, sizeof text);
  return text;
}

class StepShadeTest : public GraphTableTest {
 protected:
  void SetUp() override {
    GraphTableTest::SetUp();
    kit_ = std::make_unique<qvtest::KitRun>();
  }
  void TearDown() override {
    kit_.reset();
    // The window mode and the LCD size are shared by the whole process. Without this reset, a test
    // running after the landscape one would build its dialogs in landscape.
    platform::ResetHostDisplay();
    GraphTableTest::TearDown();
  }
  static PegMessage Signal(PegThing* to, uint16_t id, uint8_t signal) { return PegMessage(PegSignalType(id, signal), to); }
  std::unique_ptr<qvtest::KitRun> kit_;
};

TEST_F(StepShadeTest, OkStoresTheSizeOfATypedStepAndEvaluatesIt) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"-0.5", "5E-1"}, {"2+3", "5E+0"}};
  for (const auto& c : cases) {
    // Each case gets a new dialog, while the stored variable carries over. The second case must
    // therefore overwrite the 5E-1 left by the first.
    ModifyDialog2 dialog;
    dialog.Field()->SetText(c.typed);
    dialog.HandleMessage(Signal(&dialog, kButtonOk, kSignalClicked));
    EXPECT_EQ(StoredStep(), c.stored) << c.typed;
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(StepShadeTest, ExeShowsTheNumberAndANonRealStepKeepsTheDialogWithItsError) {
  ModifyDialog2 dialog;
  // The stored value is compared with itself before and after, so the test does not depend on what
  // the fixture leaves in the variable.
  const std::string before = StoredStep();
  dialog.Field()->SetText("2+3");
  dialog.HandleMessage(Signal(&dialog, kModifyStepFieldId, 13));
  EXPECT_STREQ(dialog.Field()->DataGet(), "5");
  EXPECT_EQ(StoredStep(), before);  // only OK stores
  dialog.Field()->SetText("\xee\x01");  // the imaginary unit
  dialog.HandleMessage(Signal(&dialog, kButtonOk, kSignalClicked));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(StoredStep(), before);
}

TEST_F(StepShadeTest, InLandscapeTheStepDialogHasNoHelpAndItsFieldSits46PixelsDown) {
  {
    // The inner block destroys the portrait dialog before the display changes below.
    ModifyDialog2 portrait;
    EXPECT_NE(portrait.HelpBox(), nullptr);
  }
  // The mode and both sizes must be set before the dialog is constructed, because its layout is
  // read straight after construction, without a resize.
  platform::SetWindowMode(2);
  platform::LcdWidth() = 528;
  platform::LcdHeight() = 320;
  ModifyDialog2 dialog;
  EXPECT_EQ(dialog.HelpBox(), nullptr);
  // The difference of the two tops is independent of where the dialog stands on the screen.
  EXPECT_EQ(dialog.Field()->outer.top - dialog.outer.top, 46);
}

TEST_F(StepShadeTest, TheShadeFieldsRingRoundAndOkHandsBackWhatWasEntered) {
  // The dialog gets this address and fills the result on OK, so the result must outlive it.
  DrawShadeResult result;
  auto* dialog = new DrawShadePopUp("x", "x^2", "0", "1", 1, 0x633F, &result);
  kit_->manager().AddChild(dialog, false);
  PegSetFocus(dialog->Field(0));
  // Signal 11 moves up and 12 moves down the ring of four fields: up from field 0 gives 3, and
  // down from 3 gives 0.
  dialog->HandleMessage(Signal(dialog, kShadeFirstFieldId, 11));
  PegThing* focus = kit_->manager().GetFocus();
  // The focus may rest on a child of the field, so the field and its descendants both count.
  EXPECT_TRUE(focus == dialog->Field(3) || dialog->Field(3)->IsAncestorOf(focus));
  // Down on x max comes round to the lower function.
  dialog->HandleMessage(Signal(dialog, kShadeFirstFieldId + 3, 12));
  focus = kit_->manager().GetFocus();
  EXPECT_TRUE(focus == dialog->Field(0) || dialog->Field(0)->IsAncestorOf(focus));
  PegMessage style(kShadeStyleMessage, dialog);
  // The message carries the number of the choice and not the style value: choice 3 becomes style
  // 15.
  style.iData = 3;
  dialog->HandleMessage(style);
  EXPECT_EQ(dialog->Style(), 15);
  dialog->HandleMessage(Signal(dialog, kButtonOk, kSignalClicked));
  // After this flush the dialog pointer must not be used again; the checks below read the separate
  // result.
  kit_->Flush();  // OK closed it: its destruction is carried out
  EXPECT_EQ(result.texts[1], "x^2");
  EXPECT_EQ(result.texts[3], "1");
  EXPECT_EQ(result.style, 15);
  EXPECT_EQ(result.colour, 0x633F);
}

}  // namespace
}  // namespace graphtest
