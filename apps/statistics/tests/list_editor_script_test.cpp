// The list editor driven headless by scripts as the user drives it from the
// icon menu: typing into cells, the name row and the formula row, the Edit
// menu's commands, the toolbar's width button and the status bar; the
// shell's boxes are recorded and answered with a button the test chooses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/statistics/statistics_application.h"
#include "apps/statistics/tests/statistics_script_fixture.h"
#include "host/calculator_run.h"
#include "numbers/obcd.h"
#include "statistics/app/list_cell_value.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

class ListEditorScript : public StatisticsScriptTest {
 protected:
  // The dumps the script printed.
  static std::string Run(const std::vector<std::string>& script) {
    return RunScript(script);
  }
};

TEST_F(ListEditorScript, TypedColumnsAsTheUserEntersThem) {
  const std::string out = Run({"launch STAT", "type 1", "key 13", "type 2", "key 13", "type 3", "key 13", "key 609",
                               "click 1114", "type 2", "key 13", "type 4", "key 13", "type 6.5", "key 13", "key 606",
                               "dump"});
  EXPECT_EQ(out,
            "listeditor column=2 row=3 width=2\n"
            "entry [   3]=|6.5\n"
            "col 1 list1\n"
            "col 2 list2\n"
            "cell 1 1 1\n"
            "cell 1 2 2\n"
            "cell 1 3 3\n"
            "cell 2 1 2\n"
            "cell 2 2 4\n"
            "cell 2 3 6.5\n"
            "status Deg Auto Standard\n");
  // What was typed is in list1 and list2 of "system".
  EXPECT_EQ(ListLength("system", SystemListName(1)), 3);
  EXPECT_EQ(ListLength("system", SystemListName(2)), 3);
}

TEST_F(ListEditorScript, RefusedEntriesKeepTheirText) {
  const std::string out = Run({"launch STAT", "type {1,2}", "key 13", "dump"});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "ERROR!|Invalid Data Type");
  EXPECT_TRUE(Has(out, "entry [   1]=|{1,2}")) << out;
  EXPECT_TRUE(Has(out, "cell 1 1 >")) << out;
  EXPECT_EQ(ListLength("system", SystemListName(1)), 0);
}

TEST_F(ListEditorScript, ComplexValuesAndFormulas) {
  shell::RecreateSystemDefaults();
  shell::SetSetupFlag(3, 2);
  const std::string out = Run({"launch STAT", "type 1+2ⅈ", "key 13", "type 4", "key 13", "click 1113", "dump"});
  ListCellValue cell;
  ASSERT_TRUE(ListReadCell("system", SystemListName(1), 1, &cell));
  EXPECT_EQ(cell.Type(), kCellComplex);
  EXPECT_TRUE(Has(out, "listeditor column=1 row=3 width=2")) << out;
}

TEST_F(ListEditorScript, FormulaRowFillsTheColumnAndRefusesOtherValues) {
  ASSERT_EQ(McsCreateList("system", SystemListName(2), 12, 1, kElementReal), 0);
  // Up from the last element row's neighbour to the formula row is a click
  // on it; typing there sets the column's formula.
  const std::string out = Run({"launch STAT", "key 609", "signal 241", "type {1,2}*2", "key 13", "dump", "type 5",
                               "key 13", "dump"});
  EXPECT_TRUE(Has(out, "cell 2 1 2")) << out;
  EXPECT_TRUE(Has(out, "cell 2 2 4")) << out;
  EXPECT_TRUE(Has(out, "cal 2 \"{1,2}*2\"")) << out;
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "ERROR!|Invalid Data Type");
  EXPECT_EQ(ListLength("system", SystemListName(2)), 2);
  EXPECT_TRUE(Has(out, "entry Cal=|5")) << out;
}

TEST_F(ListEditorScript, NameRowOpensClosesAndGuardsOtherVariables) {
  OBCD five;
  BcdFromDigit(5, &five);
  ASSERT_EQ(McsCreateNumberVariable("main", "n", &five), 0);
  ASSERT_EQ(McsCreateNumberVariable("main", "m", &five), 0);
  ASSERT_EQ(McsLockItem("main", "m"), 0);
  Answer() = kButtonOk;
  const std::string out = Run({"launch STAT", "key 609", "key 609", "key 606", "key 8", "key 8", "key 8", "key 8",
                               "key 8", "key 13", "dump", "type m", "key 13", "type n", "key 13", "tap 1003", "dump",
                               "type data", "key 13", "key 606", "dump"});
  // The emptied name row closed column 3; the locked number refused (47);
  // the overwrite question cancelled left n as it was; data is a new list.
  EXPECT_TRUE(Has(out, "col 3 -")) << out;
  ASSERT_GE(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "ERROR!|Locked or Protected");
  EXPECT_FALSE(IsListVariable("main", "n"));
  EXPECT_TRUE(IsListVariable("main", "data"));
  EXPECT_TRUE(Has(out, "entry list=|main\\data")) << out;
}

TEST_F(ListEditorScript, EditMenuCommands) {
  ASSERT_EQ(McsCreateList("system", SystemListName(1), 12, 5, kElementReal), 0);
  ASSERT_EQ(McsCreateList("system", SystemListName(3), 12, 2, kElementReal), 0);
  ASSERT_EQ(McsCreateList("main", "other", 12, 2, kElementReal), 0);
  ListSysEnsure();
  ListSysSetColumn(4, "main", "other");
  const std::string out = Run({"launch STAT", "click 1113", "dump", "click 1109", "click 1114", "key 606",
                               "click 1109", "key 609", "key 609", "click 1100", "key 609", "click 1100", "dump"});
  // Jump Bottom on five elements: row 6, the view at row 1.
  EXPECT_TRUE(Has(out, "listeditor column=1 row=6 width=2")) << out;
  EXPECT_TRUE(Has(out, "cell 1 1 0")) << out;
  // Insert Cell on row 6 (one past the end) appends; on the name row nothing.
  EXPECT_EQ(ListLength("system", SystemListName(1)), 6);
  // Delete List Variable empties list3, deletes main\other.
  EXPECT_EQ(ListLength("system", SystemListName(3)), 0);
  EXPECT_FALSE(IsListVariable("main", "other"));
  EXPECT_TRUE(Has(out, "col 4 -")) << out;
}

TEST_F(ListEditorScript, WidthButtonAndStatusBarCycle) {
  shell::RecreateSystemDefaults();
  const std::string out = Run({"launch STAT", "click 2020", "dump", "click 2021", "dump", "click 2022", "dump",
                               "tap 2", "dump", "tap 2", "tap 2", "tap 4", "dump"});
  EXPECT_TRUE(Has(out, "listeditor column=1 row=1 width=3")) << out;
  EXPECT_TRUE(Has(out, "listeditor column=1 row=1 width=4")) << out;
  EXPECT_TRUE(Has(out, "col 4 list4")) << out;
  EXPECT_TRUE(Has(out, "status Gra Auto Standard")) << out;
  EXPECT_TRUE(Has(out, "status Deg Auto Decimal")) << out;
  EXPECT_EQ(shell::GetSetupFlag(6), 0);
  EXPECT_EQ(shell::GetSetupFlag(2), 0);
}

TEST_F(ListEditorScript, OpensFromMainsWindowMenuAndListsServeExpressions) {
  RegisterMainApplication();
  const std::string out = Run({"launch MAIN", "signal 2301 212", "type 7", "key 13", "type 9", "key 13",
                               "type mean(list1)", "key 13", "dump"});
  EXPECT_TRUE(Has(out, "cell 1 3 8")) << out;
  EXPECT_TRUE(Has(out, "listeditor column=1 row=4 width=2")) << out;
}

TEST_F(ListEditorScript, GuardedDeletesAndInserts) {
  // A list of "system" that is none of list1 to list6 in column 3, 9999
  // elements in list1, two in list2.
  ASSERT_EQ(McsCreateList("system", "ModeStat", 12, 1, kElementReal), 0);
  ASSERT_EQ(McsCreateList("system", SystemListName(1), 12, 9999, kElementReal), 0);
  ASSERT_EQ(McsCreateList("system", SystemListName(2), 12, 2, kElementReal), 0);
  ListSysEnsure();
  ListSysSetColumn(3, "system", "ModeStat");
  Run({"launch STAT", "click 1109", "key 609", "click 1113", "key 607", "click 1109", "key 609", "click 1100"});
  // Insert Cell on a full list and two rows past the end: nothing; Delete
  // List Variable on another "system" list: 47, the list stays.
  EXPECT_EQ(ListLength("system", SystemListName(1)), 9999);
  EXPECT_EQ(ListLength("system", SystemListName(2)), 2);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0], "Delete List|Delete selected list in memory?");
  EXPECT_EQ(Boxes()[1], "ERROR!|Locked or Protected");
  EXPECT_TRUE(IsListVariable("system", "ModeStat"));
}

TEST_F(ListEditorScript, DeleteKeyRemovesTheFormulaAndClosesTheList) {
  const std::string out = Run({"launch STAT", "key 609", "signal 241", "type {1,2}*2", "key 13", "key 600", "dump",
                               "key 608", "click 1114", "key 606", "key 600", "dump"});
  // The formula row's delete key: the formula goes, the list stays.
  EXPECT_EQ(out.find("cal 2"), std::string::npos) << out;
  EXPECT_TRUE(Has(out, "entry Cal=|")) << out;
  EXPECT_EQ(ListLength("system", SystemListName(2)), 2);
  // The name row's: column 1 names no list any more.
  EXPECT_TRUE(Has(out, "col 1 -")) << out;
}

}  // namespace
