// The argument panels of the analyses of variance: the one-way panel's six
// list-or-Off fields, the two-way panel's dimension buttons and its table
// of list fields, and their runs on the work lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/statistics/tests/wizard_kernel_fixture.h"
#include "apps/statistics/wizard/sw_arg_subpanels.h"
#include "apps/statistics/wizard/wizard_anova.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/lists/combo_box.h"
#include "numbers/obcd.h"
#include "statistics/app/list_cell_value.h"
#include "statistics/app/list_variables.h"
#include "system/messages.h"

namespace {

// Runs the one-way and two-way panels on three short system lists and checks degrees of freedom,
// return codes and layout. SetUp gives list1 and list2 four values and list3 five, so the expected
// counts follow from the lists chosen. Choose sets a panel's combo boxes, RunCalculation fills a
// StatCalcSetup record, and Row reads one labelled result back from it, so a run must return 0
// before Row is used.
class AnovaPanels : public WizardKernelTest {
 protected:
  void SetUp() override {
    WizardKernelTest::SetUp();
    Store(1, {1, 2, 3, 4});
    Store(2, {2, 4, 5, 7});
    Store(3, {6, 5, 8, 9, 10});
  }
  // Cells are written from position 1 upwards, so the list grows by one value at a time. A failing
  // ASSERT leaves only this helper, not the calling test.
  static void Store(int list, const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
      OBCD x;
      BcdFromInt32(values[i], &x);
      ASSERT_TRUE(ListWriteReal("system", SystemListName(list), static_cast<uint32_t>(i + 1), x));
    }
  }
  // Takes the first row with this label; an unknown label gives "missing", which then shows in the
  // failed comparison.
  static std::string Row(int calc, const StatCalcSetup& record, const std::string& label) {
    for (const WizardResultRow& row : WizardResultRows(calc, kWizardInputList, record, false, {}))
      if (row.label == label) return row.value;
    return "missing";
  }
  static void Choose(SWArgPanel& panel, int position, int item) {
    static_cast<SWLabeledCombo*>(panel.Field(position))->Select(item);
  }
  const PegRect rect_ = PegRect::Make(0, 40, 319, 400);
};

TEST_F(AnovaPanels, OneWayRunsOnTheChosenListsInOrder) {
  SWOneWayAnovaPanel panel(rect_, false);
  ASSERT_EQ(panel.FieldCount(), 6);
  StatCalcSetup record;
  // Every field Off: no list.
  EXPECT_EQ(panel.RunCalculation(&record), 45);
  // "Off" heads the items: item 3 is list3.
  Choose(panel, 1, 1);
  Choose(panel, 4, 3);
  std::string folder, name;
  EXPECT_FALSE(panel.GetAnovaList(0, &folder, &name));
  ASSERT_TRUE(panel.GetAnovaList(4, &folder, &name));
  EXPECT_EQ(folder, "system");
  EXPECT_EQ(name, SystemListName(3));
  ASSERT_EQ(panel.RunCalculation(&record), 0);
  // Two chosen lists give 2 - 1 = 1 degree of freedom; their 4 + 5 = 9 values leave 9 - 2 = 7 for
  // the error.
  EXPECT_EQ(Row(9, record, "A df"), "1");
  EXPECT_EQ(Row(9, record, "Errdf"), "7");
  // The work lists stay: levels 1 and 2, the values behind them.
  EXPECT_EQ(ListLength("library", "AnovaA"), 9);
  OBCD level;
  // The ninth value comes from list3 in field 4, yet its level is 2: levels count the chosen lists
  // and skip fields that are Off.
  ASSERT_EQ(ListReadReal("library", "AnovaA", 9, &level), 0);
  int32_t value = 0;
  ASSERT_EQ(BcdToInt32(&level, &value), 0);
  EXPECT_EQ(value, 2);
}

TEST_F(AnovaPanels, OneWayRejectsAListOfTexts) {
  ASSERT_TRUE(ListCreateEmpty("main", "words"));
  ListCellValue text;
  text.SetText("ab", false);
  ASSERT_TRUE(ListWriteCell("main", "words", 1, text));
  StatCalcSetup record;
  // One text cell makes the run return 32 although the second list is numeric; a list that was not
  // created gives 53.
  EXPECT_EQ(RunWizardAnova({{"main", "words", 1, 0}, {"system", SystemListName(1), 2, 0}}, false, &record), 32);
  EXPECT_EQ(RunWizardAnova({{"main", "none", 1, 0}}, false, &record), 53);
}

TEST_F(AnovaPanels, TwoWayDimensionsThenItsTable) {
  SWTwoWayAnovaPanel panel(rect_, false);
  EXPECT_EQ(panel.InputMode(), 0);
  EXPECT_EQ(panel.Calculation(), 10);
  EXPECT_EQ(panel.DimensionButtons().size(), 13u);
  EXPECT_STREQ(panel.GetHelpText(), shell::MessageTextOr(2175));
  PegMessage pick(PegSignalType(534, 11), &panel, nullptr);
  panel.HandleMessage(pick);
  EXPECT_EQ(panel.LevelsA(), 3);
  EXPECT_EQ(panel.LevelsB(), 4);
  panel.ShowSecondPage();
  EXPECT_EQ(panel.Page(), 1);
  EXPECT_TRUE(panel.DimensionButtons().empty());
  ASSERT_EQ(panel.FieldCount(), 12);
  EXPECT_EQ(panel.Field(0)->LabelText(), "(1,1)");
  // Fields run row by row: with four B levels, index 6 = 1 * 4 + 2 is cell (2,3).
  EXPECT_EQ(panel.Field(6)->LabelText(), "(2,3)");
  EXPECT_EQ(panel.Field(11)->LabelText(), "(3,4)");
  EXPECT_EQ(panel.Field(11)->Id(), 12);
  EXPECT_STREQ(panel.GetHelpText(), shell::MessageTextOr(2176));
  panel.ShowFirstPage();
  EXPECT_EQ(panel.Page(), 0);
  EXPECT_EQ(panel.FieldCount(), 0);
  EXPECT_EQ(panel.Field(0), nullptr);
  for (PegRadioButton* radio : panel.DimensionButtons()) EXPECT_EQ(radio->IsSelected(), radio->id == 534);
}

TEST_F(AnovaPanels, TwoWayRunsOnTheTableCells) {
  SWTwoWayAnovaPanel panel(rect_, false);
  panel.ShowSecondPage();
  // With no dimension picked the table is two by two.
  ASSERT_EQ(panel.FieldCount(), 4);
  // (1,1) list1, (1,2) list2, (2,1) list3, (2,2) list1.
  for (int cell : {1, 2, 3}) Choose(panel, cell, cell == 3 ? 0 : cell);
  StatCalcSetup record;
  ASSERT_EQ(panel.RunCalculation(&record), 0);
  EXPECT_EQ(Row(10, record, "A df"), "1");
  EXPECT_EQ(Row(10, record, "B df"), "1");
  // The cells hold 4 + 4 + 5 + 4 = 17 values, and four cells leave 17 - 4 = 13.
  EXPECT_EQ(Row(10, record, "Errdf"), "13");
  EXPECT_EQ(ListLength("library", "AnovaB"), 17);
}

TEST_F(AnovaPanels, AnOpeningListScrollsIntoView) {
  auto* shown = new SWOneWayAnovaPanel(PegRect::Make(0, 40, 319, 200), false);
  kit_.manager().AddChild(shown, false);
  SWOneWayAnovaPanel& panel = *shown;
  SWLabeledThing* last = panel.Field(5);
  const int16_t before = last->Top();
  // Makes sure the field starts so low that the check for scrolling means something.
  ASSERT_GT(before + 110, 200);
  last->Control()->HandleMessage(PegMessage(kComboToggle, last->Control()));
  // The list's open height and 32 pixels below it fit in the panel now.
  EXPECT_LT(last->Top(), before);
  EXPECT_LE(last->Top() + static_cast<PegComboBox*>(last->Control())->OpenHeight() + 32, 201);
  // Detach the panel from the manager before deleting it, since the test frees it itself.
  kit_.manager().RemoveChild(shown, false);
  delete shown;
}

}  // namespace
