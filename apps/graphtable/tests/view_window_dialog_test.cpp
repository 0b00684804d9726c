// The View Window dialog driven directly: the 3D form (its fourteen rows,
// EXE's range check, OK's checks and store, Default), the form opened from
// a differential-calculus module, the landscape Scale menu's check items and
// the half-height y-log check on OK. What it shows is read from its dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "algebra/core/output/number_text.h"
#include "apps/graphtable/dialogs/view_window_dialog.h"
#include "apps/graphtable/dialogs/view_window_list.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/records/view_window_3d.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/menus/menu_button.h"
#include "numbers/obcd_text.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/table/dialogs/line_edit.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace graphtest {
namespace {

using namespace graphtable;

std::string DialogValueText(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

class ViewWindowDialogTest : public GraphTableTest {
 protected:
  void SetUp() override {
    GraphTableTest::SetUp();
    kit_ = std::make_unique<qvtest::KitRun>();
  }
  void TearDown() override {
    kit_->Flush();  // a dialog that OK closed is destroyed
    kit_.reset();
    platform::ResetHostDisplay();
    GraphTableTest::TearDown();
  }
  // A dialog shown on the screen, as the modal run shows it.
  ViewWindowDialog* Show(bool is3D) {
    auto* dialog = new ViewWindowDialog(false, is3D);
    kit_->manager().AddChild(dialog, false);
    return dialog;
  }
  static std::string Dump(const ViewWindowDialog& dialog) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    dialog.Dump(out);
    std::fclose(out);
    std::string result(text, size);
    std::free(text);
    return result;
  }
  static bool Has(const std::string& text, const std::string& line) {
    return text.find(line + "\n") != std::string::npos;
  }
  // The field of a row: the dialog's fields with ids 3000-3002, the last row first.
  static LineEdit* Field(PegThing* dialog, int rows, int row) {
    int seen = 0;
    LineEdit* found = nullptr;
    std::function<void(PegThing*)> walk = [&](PegThing* thing) {
      for (PegThing* c = thing->first_child; c != nullptr && found == nullptr; c = c->next) {
        if (auto* field = dynamic_cast<LineEdit*>(c)) {
          if (rows - 1 - seen++ == row) found = field;
        } else {
          walk(c);
        }
      }
    };
    walk(dialog);
    return found;
  }
  static void Exe(ViewWindowDialog* dialog, LineEdit* field) {
    PegSetFocus(field);
    dialog->HandleMessage(PegMessage(PegSignalType(field->id, 13), field));
  }
  static void Click(ViewWindowDialog* dialog, uint16_t id) {
    dialog->HandleMessage(PegMessage(PegSignalType(id, kSignalClicked), dialog));
  }
  std::unique_ptr<qvtest::KitRun> kit_;
};

TEST_F(ViewWindowDialogTest, TheThreeDimensionalFormShowsFourteenEditableRowsAndNoBoxes) {
  Reset3DViewWindow();
  ViewWindowDialog* dialog = Show(true);
  const std::string dump = Dump(*dialog);
  EXPECT_EQ(dump.rfind("dialog View Window\n", 0), 0u) << dump;
  EXPECT_EQ(dump.find("check "), std::string::npos);
  const char* rows[] = {"-3", "3", "25", "-3", "3", "25", "-3", "3", "20", "70", "-180", "180", "-180", "180"};
  std::string expected = "dialog View Window\n";
  for (const char* row : rows) expected += std::string("field 3000 1 ") + row + "\n";
  EXPECT_EQ(dump.substr(0, expected.size()), expected);
  EXPECT_EQ(Field(dialog, 14, 14), nullptr);  // fourteen rows, no more
}

TEST_F(ViewWindowDialogTest, ThreeDimensionalExeChecksTheRangeAndRefillsOnlyItsField) {
  Reset3DViewWindow();
  ViewWindowDialog* dialog = Show(true);
  LineEdit* xmin = Field(dialog, 14, 0);
  LineEdit* xmax = Field(dialog, 14, 1);
  xmin->SetText("2+3");  // typed, not entered
  xmax->SetText("1+1");
  Exe(dialog, xmax);
  EXPECT_STREQ(xmax->DataGet(), "2");
  EXPECT_STREQ(xmin->DataGet(), "2+3");
  EXPECT_EQ(DialogValueText(dialog->Values3D().xmax3D), "2E+0");
  EXPECT_EQ(DialogValueText(dialog->Values3D().xmin3D), "-3E+0");
  EXPECT_TRUE(Has(Dump(*dialog), "focus 2"));  // moved down to x grid
  // A number out of range is refused and stays typed.
  xmax->SetText("1\xee\x03" "998");
  Exe(dialog, xmax);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("out of range"), std::string::npos) << Boxes()[0];
  EXPECT_EQ(DialogValueText(dialog->Values3D().xmax3D), "2E+0");
}

TEST_F(ViewWindowDialogTest, ThreeDimensionalOkChecksTheRecordBeforeStoring) {
  shell::SetSetupFlag(2, 0);
  Reset3DViewWindow();
  ViewWindowDialog* dialog = Show(true);
  const struct {
    int row;
    const char* typed;
    size_t boxes;  // error boxes after OK
  } cases[] = {
      {2, "101", 1},   // grid outside 2 to 100: 84
      {2, "2.9", 1},   // passes, kept as typed
      {8, "-180", 2},  // theta: 48
      {8, "180", 2},
      {9, "-1", 3},    // phi: 48
      {9, "360", 3},
      {1, "-3", 4},    // xmax not above xmin: 81
      {1, "3", 4},
  };
  for (const auto& c : cases) {
    Field(dialog, 14, c.row)->SetText(c.typed);
    Click(dialog, kButtonOk);
    EXPECT_EQ(Boxes().size(), c.boxes) << c.row << " " << c.typed;
  }
  // The last OK stored the fourteen values, the grid as typed.
  ViewWindow3DValues stored{};
  Load3DViewWindow(stored);
  EXPECT_EQ(DialogValueText(stored.xgrid3D), "2.9E+0");
  EXPECT_EQ(DialogValueText(stored.angleTheta), "1.8E+2");
  EXPECT_EQ(DialogValueText(stored.anglePhi), "3.6E+2");
}

TEST_F(ViewWindowDialogTest, ThreeDimensionalDefaultRestoresTheDefaultsOfTheAngleUnit) {
  shell::SetSetupFlag(2, 1);
  Reset3DViewWindow();
  ViewWindowDialog* dialog = Show(true);
  Field(dialog, 14, 0)->SetText("-1");
  Exe(dialog, Field(dialog, 14, 0));
  EXPECT_EQ(DialogValueText(dialog->Values3D().xmin3D), "-1E+0");
  shell::SetSetupFlag(2, 2);
  Click(dialog, 3045);
  EXPECT_EQ(DialogValueText(dialog->Values3D().xmin3D), "-3E+0");
  EXPECT_EQ(DialogValueText(dialog->Values3D().smin3D), "-2E+2");
  const std::string dump = Dump(*dialog);
  EXPECT_TRUE(Has(dump, "field 3000 1 -200")) << dump;
  EXPECT_TRUE(Has(dump, "focus 0"));
}

TEST_F(ViewWindowDialogTest, OpenedFromDifferentialCalculusTheBoxesAreOffAndALogListGivesInitial) {
  SetViewWindowXLog(1);
  // A module of the differential-calculus application holds the focus.
  auto* module = new PegWindow(PegRect::Make(0, 0, 100, 100), 0);
  module->type_code = 196;
  kit_->manager().AddChild(module, false);
  PegSetFocus(module);
  EXPECT_TRUE(IsOpenedFromDiffCalc());
  ViewWindowDialog* dialog = Show(false);
  EXPECT_TRUE(dialog->Restricted());
  std::string dump = Dump(*dialog);
  EXPECT_TRUE(Has(dump, "check 2500 0 0")) << dump;
  EXPECT_TRUE(Has(dump, "check 2501 0 0"));
  EXPECT_TRUE(Has(dump, "field 3001 1 1"));  // the x scale is no longer Auto
  // A saved list with a log flag: the Initial preset instead.
  ViewWindowRecord saved = dialog->Values();
  TextToObcd("5", &saved.xmin);
  TextToObcd("50", &saved.xmax);
  ASSERT_EQ(SaveViewWindowList("main", "logvw", saved, true, false, false), 0);
  ASSERT_EQ(SaveViewWindowList("main", "linvw", saved, false, false, false), 0);
  dialog->OpenList("main", "logvw");
  EXPECT_EQ(DialogValueText(dialog->Values().xmin), "-7.7E+0");
  EXPECT_TRUE(Has(Dump(*dialog), "check 2500 0 0"));
  dialog->OpenList("main", "linvw");
  EXPECT_EQ(DialogValueText(dialog->Values().xmin), "5E+0");
  // OK stores linear axes.
  Click(dialog, kButtonOk);
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  EXPECT_EQ(IsViewWindowXLog(), 0);
}

TEST_F(ViewWindowDialogTest, OutsideDifferentialCalculusTheBoxesStayAndAListTicksThem) {
  ViewWindowDialog* dialog = Show(false);
  EXPECT_FALSE(dialog->Restricted());
  ViewWindowRecord saved = dialog->Values();
  TextToObcd("5", &saved.xmin);
  TextToObcd("50", &saved.xmax);
  ASSERT_EQ(SaveViewWindowList("main", "logvw", saved, true, false, false), 0);
  dialog->OpenList("main", "logvw");
  EXPECT_EQ(DialogValueText(dialog->Values().xmin), "5E+0");
  const std::string dump = Dump(*dialog);
  EXPECT_TRUE(Has(dump, "check 2500 1 1")) << dump;
  EXPECT_TRUE(Has(dump, "field 3001 0 Auto"));
}

TEST_F(ViewWindowDialogTest, InLandscapeTheScaleMenusCheckItemsAreTheLogSwitches) {
  SetViewWindowYLog(1);
  platform::SetWindowMode(2);
  platform::LcdWidth() = 528;
  platform::LcdHeight() = 320;
  ViewWindowDialog* dialog = Show(false);
  auto* xItem = dynamic_cast<PegMenuButton*>(dialog->FindChildById(kXLogBoxId, true));
  auto* yItem = dynamic_cast<PegMenuButton*>(dialog->FindChildById(kYLogBoxId, true));
  ASSERT_NE(xItem, nullptr);
  ASSERT_NE(yItem, nullptr);
  EXPECT_FALSE(xItem->IsChecked());
  EXPECT_TRUE(yItem->IsChecked());  // the stored flag
  // Checking x-log sends the box's signal: the x scale and dot show Auto.
  xItem->SetChecked(true);
  kit_->Flush();
  std::string dump = Dump(*dialog);
  EXPECT_TRUE(Has(dump, "check 2500 1 1")) << dump;
  EXPECT_TRUE(Has(dump, "field 3001 0 Auto"));
  // Auto disables and unticks both items; off again enables them.
  Click(dialog, kViewAutoCommand);
  EXPECT_FALSE(xItem->IsEnabled());
  EXPECT_FALSE(xItem->IsChecked());
  Click(dialog, kViewAutoCommand);
  EXPECT_TRUE(xItem->IsEnabled());
  // OK takes the check marks: x-log with a negative xmin is refused.
  xItem->SetCheckedSilently(true);
  Click(dialog, kButtonOk);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("log"), std::string::npos) << Boxes()[0];
}

TEST_F(ViewWindowDialogTest, AHalfHeightLogYRangeMustStayPositiveAtFullHeight) {
  SetViewWindowYLog(1);
  ViewWindowDialog* dialog = Show(false);
  Field(dialog, 11, 5)->SetText("1\xee\x03" "900");
  Field(dialog, 11, 4)->SetText("1\xee\x03" "-900");
  Click(dialog, kButtonOk);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Invalid View Window Value"), std::string::npos) << Boxes()[0];
  EXPECT_TRUE(Has(Dump(*dialog), "focus 4"));
  // A range that widens within the numbers is stored.
  Field(dialog, 11, 5)->SetText("1000");
  Field(dialog, 11, 4)->SetText("1");
  Click(dialog, kButtonOk);
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(ViewWindowDialogTest, WithoutAGraphPictureThePictureItemIsOffAndItsCommandRefused) {
  EXPECT_EQ(GraphHasPicture(), 0);
  EXPECT_EQ(GraphPictureHasViewWindow(), 0);
  ViewWindowDialog* dialog = Show(false);
  auto* picture = dynamic_cast<PegMenuButton*>(dialog->FindChildById(kViewPictureCommand, true));
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->IsEnabled());
  const std::string before = Dump(*dialog);
  Click(dialog, kViewPictureCommand);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Invalid Data Type"), std::string::npos) << Boxes()[0];
  EXPECT_EQ(Dump(*dialog), before);
  // The 3D form's menu holds Initial alone.
  ViewWindowDialog* form3D = Show(true);
  EXPECT_EQ(form3D->FindChildById(kViewPictureCommand, true), nullptr);
  EXPECT_NE(form3D->FindChildById(3045, true), nullptr);
  EXPECT_EQ(form3D->FindChildById(kViewAutoCommand, true), nullptr);
}

}  // namespace
}  // namespace graphtest
