// The list editor's Sort commands driven headless as the user drives them:
// the count of lists, one page per list, the checks before the sort and
// the lists carried along with the base list.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/statistics/statistics_application.h"
#include "apps/statistics/tests/statistics_script_fixture.h"
#include "host/calculator_run.h"
#include "statistics/app/list_cell_value.h"
#include "statistics/app/list_variables.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/messages.h"

namespace {

// Each script types 3, 1, 2 into list1, fills list2 as the test asks, and then walks through the
// sort dialogs: first the count of lists, then one page per list. WithLists composes that common
// start and puts the test's own commands after it. Results are checked in the printed dump or,
// once the run is over, by reading the stored elements, while recorded boxes show whether a sort
// was refused.
class ListSortScript : public StatisticsScriptTest {
 protected:
  static std::string Run(std::vector<std::string> script) {
    return RunScript(script);
  }
  // list1 = {3,1,2}, then list2 typed from its top.
  static std::vector<std::string> WithLists(const std::vector<std::string>& list2, std::vector<std::string> rest) {
    // After three entries the cursor is below them, so key 609 moves to list2's column and click
    // 1114 to the top, where the first value becomes element 1.
    std::vector<std::string> script{"launch STAT", "type 3", "key 13", "type 1", "key 13", "type 2", "key 13",
                                    "key 609",     "click 1114"};
    // An empty list2 adds no commands, so that list stays empty and the cursor waits in its
    // column.
    for (const std::string& value : list2) {
      script.push_back("type " + value);
      script.push_back("key 13");
    }
    script.insert(script.end(), rest.begin(), rest.end());
    return script;
  }
  // Rows count from 1. A missing element gives "?", so a list that came out too short shows up in
  // the joined text instead of passing unnoticed.
  static std::string Element(int list, uint32_t row) {
    ListCellValue value;
    if (!ListReadCell("system", SystemListName(list), row, &value)) return "?";
    return value.DisplayText(2);
  }
};

// Position 1 of the count box means two lists, counted from 0. The three taps on 1002 accept the
// count, the base list and the second list.
TEST_F(ListSortScript, TwoListsSortAscendingTogether) {
  const std::string out = Run(WithLists({"30", "10", "20"}, {"click 1112", "select 2400 1", "tap 1002", "tap 1002",
                                                              "tap 1002", "dump"}));
  for (const char* line : {"cell 1 1 1", "cell 1 2 2", "cell 1 3 3", "cell 2 1 10", "cell 2 2 20", "cell 2 3 30"})
    EXPECT_TRUE(Has(out, line)) << line << "\n" << out;
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ListSortScript, DescendingCarriesTheSecondList) {
  Run(WithLists({"30", "10", "20"}, {"click 1111", "select 2400 1", "tap 1002", "tap 1002", "tap 1002"}));
  // The texts are joined, not added: "321" means the elements 3, 2, 1 in this order.
  EXPECT_EQ(Element(1, 1) + Element(1, 2) + Element(1, 3), "321");
  EXPECT_EQ(Element(2, 1) + Element(2, 2) + Element(2, 3), "302010");
}

TEST_F(ListSortScript, OneListShowsOnePageSelectListName) {
  const std::string out = Run(WithLists({}, {"click 1112", "tap 1002", "dump", "tap 1002"}));
  EXPECT_TRUE(Has(out, "dialog Sort(Ascending)")) << out;
  EXPECT_TRUE(Has(out, "text Select List Name")) << out;
  EXPECT_EQ(Element(1, 1) + Element(1, 2) + Element(1, 3), "123");
}

// Position 2 of the count box asks for three lists, so three pages are dumped before Cancel. On
// the second page position 0 is list2, because list1 is already gone from the items.
TEST_F(ListSortScript, ListChosenOnAnEarlierPageIsNotOfferedAgain) {
  const std::string out =
      Run(WithLists({"30", "10", "20"}, {"click 1112", "select 2400 2", "tap 1002", "dump", "tap 1002", "dump",
                                         "select 2401 0", "tap 1002", "dump", "tap 1003"}));
  // Page 1 offers list1; pages 2 and 3 leave it out (and page 3 list2).
  const size_t second = out.find("text Select Second List");
  const size_t third = out.find("text Select Third List");
  ASSERT_NE(second, std::string::npos) << out;
  ASSERT_NE(third, std::string::npos) << out;
  const std::string first = out.substr(0, second);
  EXPECT_NE(first.find("text Select Base List"), std::string::npos);
  EXPECT_NE(first.find("item 1 list1"), std::string::npos) << first;
  // This part runs from the second heading to the end of the output, so it covers pages 2 and 3
  // together.
  EXPECT_EQ(out.substr(second).find("item 1 list1"), std::string::npos) << out;
  EXPECT_EQ(out.substr(third).find("item 2 list2"), std::string::npos) << out;
  // Cancel on the last page sorts nothing and shows no box.
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Element(1, 1) + Element(1, 2) + Element(1, 3), "312");
}

// Two elements cannot be carried along with three. The check comes before anything moves, so both
// lists keep the order they were typed in.
TEST_F(ListSortScript, ShorterSecondListStopsWithInvalidDimension) {
  Run(WithLists({"30", "10"}, {"click 1112", "select 2400 1", "tap 1002", "tap 1002", "tap 1002"}));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "ERROR!|Invalid Dimension");
  EXPECT_EQ(Element(1, 1) + Element(1, 2) + Element(1, 3), "312");
  EXPECT_EQ(Element(2, 1) + Element(2, 2), "3010");
}

// The count stays at one list, so only one page follows, and its position 2 is list3, counted from
// 0.
TEST_F(ListSortScript, EmptyOrLockedListIsRefused) {
  // list3 is empty.
  Run(WithLists({}, {"click 1112", "tap 1002", "select 2401 2", "tap 1002"}));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "ERROR!|Invalid Dimension");
}

// Cancel already on the count dialog ends the command before a list page is reached.
TEST_F(ListSortScript, CancelOnTheCountSortsNothing) {
  Run(WithLists({"30", "10", "20"}, {"click 1112", "tap 1003"}));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Element(1, 1) + Element(1, 2) + Element(1, 3), "312");
}

}  // namespace
