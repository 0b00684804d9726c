// The sketch entry dialogs: a typed key starts the first field, which has
// the focus; EXE replaces an expression by its value and keeps the focus;
// OK with an empty field stays silently, with an invalid one shows the error
// and focuses it, with every field good writes the values by row; the
// sequence dialog answers 0 for the terms and 1 for the sums.
#include <gtest/gtest.h>

#include <memory>

#include "apps/graphtable/dialogs/sketch_input_dialogs.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "plot/table/dialogs/line_edit.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"

namespace graphtest {
namespace {

using namespace graphtable;

class SketchInputDialogTest : public GraphTableTest {
 protected:
  void SetUp() override {
    GraphTableTest::SetUp();
    kit_ = std::make_unique<qvtest::KitRun>();
  }
  void TearDown() override {
    kit_.reset();
    GraphTableTest::TearDown();
  }
  static void Ok(PegThing* dialog) {
    dialog->HandleMessage(PegMessage(PegSignalType(kButtonOk, kSignalClicked), dialog));
  }
  std::unique_ptr<qvtest::KitRun> kit_;
};

TEST_F(SketchInputDialogTest, StartKeyGoesIntoTheFocusedFirstField) {
  OBCD x = qvtest::Num("0"), y = x, r = x;
  auto* dialog = new CircleInputDialog(&x, &y, &r, '4');
  kit_->manager().AddChild(dialog, false);
  PegSetFocus(dialog);
  kit_->Flush();
  EXPECT_EQ(kit_->manager().GetFocus(), dialog->Field(3000));
  qvtest::RouteKey(*kit_, '2');
  EXPECT_STREQ(dialog->Field(3000)->DataGet(), "42");
  EXPECT_EQ(dialog->Field(3002)->TextLength(), 0u);
  kit_->manager().RemoveChild(dialog);
  delete dialog;
}

TEST_F(SketchInputDialogTest, ExeEvaluatesAndOkReadsEveryRow) {
  OBCD v[4] = {qvtest::Num("0"), qvtest::Num("0"), qvtest::Num("0"), qvtest::Num("0")};
  auto* dialog = new LineInputDialog(&v[0], &v[1], &v[2], &v[3], 0);
  kit_->manager().AddChild(dialog, false);
  LineEdit* x1 = dialog->Field(3000);
  PegSetFocus(x1);
  x1->SetText("1+2");
  dialog->HandleMessage(PegMessage(PegSignalType(3000, 13), dialog));
  EXPECT_STREQ(x1->DataGet(), "3");
  EXPECT_EQ(kit_->manager().GetFocus(), x1);
  // One field empty: nothing happens.
  dialog->Field(3001)->SetText("4");
  dialog->Field(3002)->SetText("5");
  Ok(dialog);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(qvtest::Text(v[0]), "0E+0");
  // An invalid field: its error, and the focus on it.
  dialog->Field(3003)->SetText("\xee\x50(-1)");
  Ok(dialog);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "ERROR!|Non-Real in Calc");
  EXPECT_EQ(kit_->manager().GetFocus(), dialog->Field(3003));
  dialog->Field(3003)->SetText("6");
  kit_->manager().RemoveChild(dialog);
  Ok(dialog);
  EXPECT_EQ(qvtest::Text(v[0]), "3E+0");
  EXPECT_EQ(qvtest::Text(v[1]), "4E+0");
  EXPECT_EQ(qvtest::Text(v[2]), "5E+0");
  EXPECT_EQ(qvtest::Text(v[3]), "6E+0");
  delete dialog;
}

TEST_F(SketchInputDialogTest, SequenceDialogAnswersTermsOrSums) {
  uint32_t result = 7;
  auto* dialog = new SequenceDrawDialog(&result);
  Ok(dialog);
  EXPECT_EQ(result, 0u);
  for (PegThing* child = dialog->first_child; child != nullptr; child = child->next)
    if (auto* button = dynamic_cast<PegRadioButton*>(child); button != nullptr && button->id == 1280)
      button->SetSelected(false);
  Ok(dialog);
  EXPECT_EQ(result, 1u);
  delete dialog;
}

}  // namespace
}  // namespace graphtest
