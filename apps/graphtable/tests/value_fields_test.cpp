// The value prompt, the line edit and the input dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "algebra/core/output/number_text.h"
#include "apps/graphtable/dialogs/obcd_prompt.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "guikit/core/peg_window.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/text/widget_text.h"
#include "numbers/obcd.h"
#include "plot/table/dialogs/input_dialog.h"
#include "plot/table/dialogs/line_edit.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"

namespace graphtest {
namespace {

using namespace graphtable;

class ValueFieldTest : public GraphTableTest {
 protected:
  void SetUp() override {
    GraphTableTest::SetUp();
    kit_ = std::make_unique<qvtest::KitRun>();
  }
  void TearDown() override {
    kit_.reset();
    GraphTableTest::TearDown();
  }
  // A caption exactly width pixels wide in the caption font, made of one
  // or two repeated letters; "" when none is found.
  static std::string CaptionOfWidth(int width) {
    const PegFont* font = PegGetFont(6);
    for (char a : std::string("ilI!.:1tfjrxyzacegnoqsuv")) {
      for (char b : std::string("ilI!.:1tfjrxyzacegnoqsuv")) {
        for (int n = 1; n < 12; ++n) {
          for (int m = 0; m < 4; ++m) {
            const std::string text = std::string(n, a) + std::string(m, b);
            if (WidgetTextWidth(text.c_str(), font) == width) return text;
          }
        }
      }
    }
    return "";
  }
  std::unique_ptr<qvtest::KitRun> kit_;
};

// The number as the formatter shows it in n digits' room.
std::string Formatted(const OBCD& value, uint16_t n) {
  char text[64] = {};
  ObcdToTextFormatted(&value, text, n, 2, 0);
  return text;
}

TEST_F(ValueFieldTest, PromptShortensTheNumberToTheRoomTheCaptionLeaves) {
  OBCDPrompt prompt(PegRect::Make(0, 0, 200, 20), "", 0, 0);
  const OBCD third = qvtest::Num("0.333333333333333");
  const struct {
    int width;
    int digits;
  } cases[] = {{18, 9}, {19, 6}, {36, 6}, {37, 4}};
  for (const auto& c : cases) {
    const std::string caption = CaptionOfWidth(c.width);
    if (caption.empty()) GTEST_SKIP() << "no caption of width " << c.width << " in this font";
    SCOPED_TRACE(caption);
    prompt.SetCaptionAndValue(caption.c_str(), &third, 0);
    EXPECT_EQ(prompt.DrawnNumberText(), Formatted(third, static_cast<uint16_t>(c.digits)));
  }
  // Given digits win; the display text has all 15.
  prompt.SetCaptionAndValue("x=", &third, 3);
  EXPECT_EQ(prompt.DrawnNumberText(), Formatted(third, 3));
  EXPECT_NE(Formatted(third, 9), Formatted(third, 6));
  EXPECT_EQ(std::string(prompt.GetDisplayText()), "x=0.333333333333333");
  // Not finite: the number's text; SetText makes a plain label again.
  const OBCD infinite = qvtest::Num("inf");
  prompt.SetCaptionAndValue("y=", &infinite, 0);
  EXPECT_EQ(prompt.DrawnNumberText(), NonFiniteValueText(infinite));
  EXPECT_NE(prompt.DrawnNumberText(), "");
  prompt.SetText("plain");
  EXPECT_FALSE(prompt.ShowsValue());
  EXPECT_STREQ(prompt.GetDisplayText(), "plain");
  EXPECT_EQ(prompt.DrawnNumberText(), "");
}

TEST_F(ValueFieldTest, LineEditEscBringsBackTheProgramsText) {
  auto* window = new PegWindow(PegRect::Make(0, 0, 300, 100), 0);
  auto* field = new LineEdit(PegRect::Make(10, 10, 200, 34), "5", 3000, 0x2102);
  window->AddChild(field, false);
  kit_->manager().AddChild(window, false);
  PegSetFocus(field);
  // The whole text is selected: the first typed key replaces it.
  qvtest::RouteKey(*kit_, '7');
  EXPECT_STREQ(field->DataGet(), "7");
  qvtest::RouteKey(*kit_, kKeyEsc);
  EXPECT_STREQ(field->DataGet(), "5");
  field->SetTextAndRestore("8");
  qvtest::RouteKey(*kit_, kKeyEsc);
  EXPECT_STREQ(field->DataGet(), "8");
  kit_->manager().RemoveChild(window);
  delete window;
}

TEST_F(ValueFieldTest, InputDialogTakesTypedNumbers) {
  // Opened by typing 3: the caret stands after it, so 5 gives 35.
  OBCD value = qvtest::Num("1");
  auto* dialog = new InputDialog("Enter Value", "x-value:", &value, '3');
  kit_->manager().AddChild(dialog, false);
  PegSetFocus(dialog);
  kit_->Flush();
  qvtest::RouteKey(*kit_, '5');
  EXPECT_STREQ(dialog->Field(kInputFirstNumberId)->DataGet(), "35");
  kit_->manager().RemoveChild(dialog);
  delete dialog;

  // Two numbers: EXE reformats 2π and moves on; OK with field 2 empty stays
  // open, with √(−1) shows 17 and focuses field 2; the numbers map as
  // labelled.
  OBCD low = qvtest::Num("0"), high = qvtest::Num("0");
  dialog = new InputDialog("Enter Value", "Lower", &low, "Upper", &high, 0, 1, 0);
  kit_->manager().AddChild(dialog, false);
  LineEdit* first = dialog->Field(kInputFirstNumberId);
  LineEdit* second = dialog->Field(kInputSecondNumberId);
  PegSetFocus(first);
  first->SetText("2*3");
  dialog->HandleMessage(PegMessage(PegSignalType(kInputFirstNumberId, 13), dialog));
  EXPECT_STREQ(first->DataGet(), "6");
  EXPECT_EQ(kit_->manager().GetFocus(), second);
  dialog->HandleMessage(PegMessage(PegSignalType(kButtonOk, kSignalClicked), dialog));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(dialog->parent, &kit_->manager());
  second->SetText("\xee\x50(-1)");
  dialog->HandleMessage(PegMessage(PegSignalType(kButtonOk, kSignalClicked), dialog));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "ERROR!|Non-Real in Calc");
  EXPECT_EQ(kit_->manager().GetFocus(), second);
  EXPECT_EQ(qvtest::Text(low), "0E+0");
  second->SetText("7");
  kit_->manager().RemoveChild(dialog);
  // OK evaluates both and closes with 1002 (modal runs read the numbers).
  dialog->HandleMessage(PegMessage(PegSignalType(kButtonOk, kSignalClicked), dialog));
  EXPECT_EQ(qvtest::Text(low), "6E+0");
  EXPECT_EQ(qvtest::Text(high), "7E+0");
  delete dialog;

  // The name form: at most 16 bytes, never half a character; empty is empty.
  char name[kInputNameSize + 1] = "old";
  dialog = new InputDialog("Sheet", "Name:", name, 20);
  dialog->Field(kInputNameId)->SetText("ABCDEFGHIJKLMNO\xed\xb9");
  dialog->HandleMessage(PegMessage(PegSignalType(kButtonOk, kSignalClicked), dialog));
  EXPECT_STREQ(name, "ABCDEFGHIJKLMNO");
  dialog->Field(kInputNameId)->SetText("");
  dialog->HandleMessage(PegMessage(PegSignalType(kButtonOk, kSignalClicked), dialog));
  EXPECT_STREQ(name, "");
  delete dialog;
}

}  // namespace
}  // namespace graphtest
