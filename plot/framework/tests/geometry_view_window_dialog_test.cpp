// The View Window dialog of drawings and charts: the range checks and their
// messages, the fields' own range in the three-field form, Default in both
// forms, and the caller's numbers rounded to 4 digits and written back on OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/qv_positioning_window.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd_value_text.h"
#include "plot/framework/geometry_view_window_dialog.h"
#include "storage/messages/message_box.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::Num;
using qvtest::Text;

std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

int RecordBox(const char* title, const char* text, int) {
  Boxes().push_back(std::string(title) + "|" + text);
  return 1002;
}

class ViewWindowDialogTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    CasEntryTest::SetUp();
    Boxes().clear();
    saved_ = RunMessageBoxHook();
    SetRunMessageBoxHook(RecordBox);
  }
  void TearDown() override {
    SetRunMessageBoxHook(saved_);
    CasEntryTest::TearDown();
  }
  GeometryViewWindowDialog* Open(bool four) {
    auto* dialog = new GeometryViewWindowDialog(9, &xmin, &xmax, &third, four ? &ymax : nullptr);
    run_.manager().AddChild(dialog, false);
    return dialog;
  }
  static void Type(QVOBCDEdit* edit, const char* text) { edit->SetText(text); }
  // A click as the button sends it to the rows' window; whether the dialog
  // is still open afterwards.
  bool Click(GeometryViewWindowDialog* dialog, uint16_t button) {
    dialog->Positioning()->HandleMessage(PegMessage(PegSignalType(button, kSignalClicked), dialog->Positioning()));
    run_.Flush();
    // A closed dialog is gone: only its address is compared.
    for (PegThing* child = run_.manager().first_child; child != nullptr; child = child->next)
      if (child == dialog) return true;
    return false;
  }
  static std::string Shown(QVOBCDEdit* edit) { return edit->DataGet(); }

  qvtest::KitRun run_;
  RunMessageBoxFn saved_ = nullptr;
  OBCD xmin = Num("-3");
  OBCD xmax = Num("3");
  OBCD third = Num("1");
  OBCD ymax = Num("4");
};

TEST_F(ViewWindowDialogTest, TheRangeChecks) {
  GeometryViewWindowDialog* d = Open(false);
  Type(d->XMinEdit(), "2");
  Type(d->XMaxEdit(), "2");
  EXPECT_TRUE(Click(d, kButtonOk));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|Maximum value needs to be larger than minimum."});
  EXPECT_EQ(d->ValidateAll(), kViewRangeOrderMessage);
  Boxes().clear();
  Type(d->XMinEdit(), "0");
  Type(d->XMaxEdit(), "0.00005");
  EXPECT_EQ(d->ValidateAll(), kViewRangeWidthMessage);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|View Window value is out of range."});
  // The refusals left the caller's numbers alone.
  EXPECT_EQ(Text(xmin) + " " + Text(xmax), "-3E+0 3E+0");
  Type(d->XMaxEdit(), "0.0001");
  Type(d->ThirdEdit(), "-2");
  EXPECT_FALSE(Click(d, kButtonOk));
  EXPECT_EQ(Text(xmin) + " " + Text(xmax) + " " + Text(third), "0E+0 1E-4 -2E+0");
}

TEST_F(ViewWindowDialogTest, FourFieldsHaveNoMinimumHeightAndNoFieldRange) {
  GeometryViewWindowDialog* d = Open(true);
  ASSERT_NE(d->YMaxEdit(), nullptr);
  Type(d->ThirdEdit(), "1");
  Type(d->YMaxEdit(), "1.00001");
  Type(d->XMaxEdit(), "2000000");
  EXPECT_EQ(d->ValidateAll(), 0u);
  Type(d->YMaxEdit(), "1");
  EXPECT_EQ(d->ValidateAll(), kViewRangeOrderMessage);
  Type(d->YMaxEdit(), "7");
  EXPECT_FALSE(Click(d, kButtonOk));
  EXPECT_EQ(Text(xmin) + " " + Text(xmax) + " " + Text(third) + " " + Text(ymax), "-3E+0 2E+6 1E+0 7E+0");
  // The three-field form's fields refuse what lies beyond ±1000000.
  GeometryViewWindowDialog* three = Open(false);
  EXPECT_EQ(three->YMaxEdit(), nullptr);
  Type(three->XMaxEdit(), "2000000");
  EXPECT_NE(three->ValidateAll(), 0u);
}

TEST_F(ViewWindowDialogTest, DefaultFillsTheStandardRange) {
  GeometryViewWindowDialog* d = Open(false);
  EXPECT_TRUE(Click(d, kButtonDefault));
  EXPECT_EQ(Shown(d->XMinEdit()) + " " + Shown(d->XMaxEdit()) + " " + Shown(d->ThirdEdit()), "-5 5 0");
  GeometryViewWindowDialog* four = Open(true);
  EXPECT_TRUE(Click(four, kButtonDefault));
  EXPECT_EQ(Shown(four->XMinEdit()) + " " + Shown(four->XMaxEdit()) + " " + Shown(four->ThirdEdit()) + " " +
                Shown(four->YMaxEdit()),
            "-5 5 -5 5");
}

TEST_F(ViewWindowDialogTest, FieldsShowTheirNumbersRoundedToFourDigits) {
  xmin = Num("-1.23456");
  xmax = Num("98765.4");
  GeometryViewWindowDialog* d = Open(false);
  char want[kObcdTextSize] = {};
  ObcdFormatRounded(Num("-1.23456"), want, 4);
  EXPECT_EQ(Shown(d->XMinEdit()), want);
  // OK without editing stores the rounded numbers (as the decimal
  // rounding of 4 digits gives them).
  EXPECT_FALSE(Click(d, kButtonOk));
  EXPECT_EQ(Text(xmin) + " " + Text(xmax), "-1.2346E+0 9.8765E+4");
}

}  // namespace
