// The list combo boxes: which items a fill gives for the list editor's
// columns, exclusions and a current list, which one is selected, and how the
// selected item turns back into a folder and a list name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/statistics/calc/list_select_combo_box.h"
#include "apps/statistics/calc/set_calculation.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_variables.h"
#include "storage/memory/main_memory.h"
#include "testing/kit_fixture.h"

namespace {

std::vector<std::string> ItemTexts(ListSelectComboBox& combo) {
  std::vector<std::string> out;
  for (PegThing* item = combo.first_child; item != nullptr; item = item->next)
    if (PegList::IsItem(item))
      if (auto* prompt = dynamic_cast<PegPrompt*>(item)) out.push_back(Utf8FromCalcText(prompt->DataGet()));
  return out;
}

class ListSelectCombo : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("system", &index);
    McsCreateFolder("main", &index);
    ASSERT_TRUE(ListSysEnsure());
  }
  qvtest::KitRun kit_;
  const PegRect rect_ = PegRect::Make(10, 10, 200, 120);
};

TEST_F(ListSelectCombo, FillsTheSystemListsColumnsAndCurrentList) {
  // Columns 7 and 8: main\data1 and system\list2 (offered once, as list2).
  ASSERT_TRUE(ListCreateEmpty("main", "data1"));
  ASSERT_TRUE(ListSysSetColumn(7, "main", "data1"));
  ASSERT_TRUE(ListSysSetColumn(8, "system", SystemListName(2)));
  ListSelectComboBox plain(rect_, 0, false, 100, 0, nullptr);
  EXPECT_EQ(ItemTexts(plain),
            (std::vector<std::string>{"list1", "list2", "list3", "list4", "list5", "list6", "main\\data1"}));
  EXPECT_EQ(plain.Position(), 0);
  EXPECT_EQ(plain.IdCount(), 7);

  // A Freq box: "1" first and selected; an entry whose Freq is list3 selects
  // list3 at position 3.
  ListSelectComboBox freq(rect_, 0, true, 102, 0, nullptr);
  EXPECT_EQ(ItemTexts(freq).front(), "1");
  EXPECT_EQ(freq.Position(), 0);
  freq.Clear();
  freq.Fill(0, true, nullptr, "system", SystemListName(3), true);
  EXPECT_EQ(freq.Position(), 3);
  EXPECT_EQ(ItemTexts(freq)[3], "list3");

  // A current list that no column holds comes last and is selected.
  ListSelectComboBox current(rect_, 0, false, 100, 0, nullptr);
  current.Clear();
  current.Fill(0, false, nullptr, "main", "other", true);
  EXPECT_EQ(ItemTexts(current).back(), "main\\other");
  EXPECT_EQ(current.Position(), 7);
  // Without folders shown the name stands alone.
  current.Clear();
  current.Fill(0, false, nullptr, nullptr, nullptr, false);
  EXPECT_EQ(ItemTexts(current).back(), "data1");
}

TEST_F(ListSelectCombo, ExcludedIdsKeepTheOthersIds) {
  const uint16_t excluded[] = {1, 3, 0};
  ListSelectComboBox combo(rect_, 0, false, 100, 0, excluded);
  EXPECT_EQ(ItemTexts(combo), (std::vector<std::string>{"list2", "list4", "list5", "list6"}));
  EXPECT_EQ(combo.Position(), 0);
  EXPECT_EQ(combo.GetSelectedId(), 2);
  OnOffListSelectComboBox onOff(rect_, 104, true, nullptr);
  const std::vector<std::string> items = ItemTexts(onOff);
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[0], "Off");
  EXPECT_EQ(items[1], "On");
  EXPECT_EQ(items[2], "list1");
  EXPECT_EQ(onOff.Position(), 0);
  ListOrOffSelectComboBox orOff(rect_, 105);
  EXPECT_EQ(ItemTexts(orOff).front(), "Off");
  EXPECT_EQ(ItemTexts(orOff)[1], "list1");
}

TEST_F(ListSelectCombo, SelectedItemBecomesFolderAndName) {
  ASSERT_TRUE(ListCreateEmpty("main", "data1"));
  ASSERT_TRUE(ListSysSetColumn(7, "main", "data1"));
  ListSelectComboBox combo(rect_, 0, true, 102, 0, nullptr);
  char folder[9], name[9];
  const struct {
    int32_t position;
    std::string folder, name;
    bool one;
  } cases[] = {{7, "main", "data1", false}, {4, "system", "\xe4\x60", false}, {0, "system", "1", true}};
  for (const auto& c : cases) {
    combo.SelectPosition(c.position);
    EXPECT_EQ(combo.GetSelectedList(folder, name), c.one) << c.position;
    EXPECT_EQ(folder, c.folder) << c.position;
    EXPECT_EQ(name, c.name) << c.position;
  }
}

TEST_F(ListSelectCombo, ResidualListItemIsFoundAndLeftOut) {
  EXPECT_EQ(FindResidualListItem(), -1);
  const StatTokenName residual = StatResultName(0xE463);
  ASSERT_TRUE(ListSysSetColumn(7, "system", residual.text));
  EXPECT_EQ(FindResidualListItem(), 6);
}

}  // namespace
