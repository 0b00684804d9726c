// The store dialog: names as saving takes them, the checks before OK, and
// the open mode's lists.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "apps/graphtable/tests/graph_table_fixture.h"
#include "guikit/widgets/lists/combo_box.h"
#include "plot/table/dialogs/line_edit.h"
#include "plot/table/dialogs/store_dialog.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "testing/kit_fixture.h"

namespace graphtest {
namespace {

using namespace graphtable;

class StoreDialogTest : public GraphTableTest {
 protected:
  void SetUp() override {
    GraphTableTest::SetUp();
    kit_ = std::make_unique<qvtest::KitRun>();
  }
  void TearDown() override {
    kit_.reset();
    GraphTableTest::TearDown();
  }
  std::unique_ptr<qvtest::KitRun> kit_;
  // Both buffers hold eight bytes and the terminator. The dialog writes its folder and name into
  // them, so the tests read the answers here.
  char folder_[9] = {};
  char name_[9] = {};
};

TEST(StoreDialogName, CutsWholeCharactersAndMapsTheSystemLists) {
  char folder[9] = "main", name[9] = {};
  // The folder is input and output. With kind 10, a system list name is replaced by its two-byte
  // token: list2 is E4 5E and list3 is E4 5F, and the folder turns to "system".
  StoreDialogName("LIST3", 10, folder, name);
  EXPECT_STREQ(folder, "system");
  EXPECT_STREQ(name, "\xe4\x5f");
  // The call above changed the folder, so it is set back before checking that kind 80 leaves both
  // the folder and the name alone.
  std::strcpy(folder, "main");
  StoreDialogName("list3", 80, folder, name);
  EXPECT_STREQ(folder, "main");
  EXPECT_STREQ(name, "list3");
  StoreDialogName("abcdefghi", 10, folder, name);
  EXPECT_STREQ(name, "abcdefgh");
  // A two-byte character on bytes 7 and 8 is left out whole; lead 0xEC too.
  StoreDialogName("abcdefg\xed\xb9", 10, folder, name);
  EXPECT_STREQ(name, "abcdefg");
  StoreDialogName("abcdef\xec\x80z", 10, folder, name);
  // Six single bytes and one two-byte character fill the eight bytes exactly, so the character
  // stays and the z is dropped.
  EXPECT_STREQ(name, "abcdef\xec\x80");
}

TEST_F(StoreDialogTest, SaveChecksTheNameAndTheItem) {
  StoreDialog dialog("Save Data", folder_, name_, 10, 0);
  EXPECT_STREQ(folder_, "main");
  const auto ok = PegMessage(PegSignalType(kButtonOk, kSignalClicked), &dialog);
  // An empty name keeps the dialog open without a word.
  dialog.HandleMessage(ok);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_STREQ(name_, "");
  // A reserved name, then a locked list.
  dialog.NameField()->SetText("Graph2D");
  dialog.HandleMessage(ok);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Reserved Name or System Variable"), std::string::npos) << Boxes()[0];
  ASSERT_EQ(McsCreateList("main", "L", 12, 1, kElementReal), 0);
  // The list has to exist before it can be locked, and it must be locked before OK is pressed with
  // its name.
  ASSERT_EQ(McsLockItem("main", "L"), 0);
  dialog.NameField()->SetText("L");
  dialog.HandleMessage(ok);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1], "ERROR!|Locked or Protected");
  dialog.NameField()->SetText("list2");
  // Clearing the boxes makes the next check cover this last press alone; the two earlier errors
  // would otherwise still be there.
  Boxes().clear();
  dialog.HandleMessage(ok);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_STREQ(folder_, "system");
  EXPECT_STREQ(name_, "\xe4\x5e");
}

TEST_F(StoreDialogTest, OpenListsTheItemsOfTheKindInTheChosenFolder) {
  ASSERT_EQ(McsCreateFolder("other", nullptr), 0);
  for (const char* n : {"g1", "g2"}) ASSERT_EQ(McsStoreItem("main", n, 80, 1188, nullptr), 0);
  // This item has kind 1 and not 80, so it must be missing from the list of the same folder.
  ASSERT_EQ(McsStoreItem("main", "notg", 1, 12, nullptr), 0);
  ASSERT_EQ(McsStoreItem("other", "g3", 80, 1188, nullptr), 0);
  StoreDialog dialog("Open Data", folder_, name_, 80, 1, 0);
  // Joins the texts of the name list in order. The cast skips children of the list that are not
  // item prompts.
  auto items = [&] {
    std::string all;
    for (PegThing* item = dialog.NameList()->first_child; item != nullptr; item = item->next)
      if (auto* p = dynamic_cast<PegComboBoxItemPrompt*>(item)) all += std::string(p->DataGet()) + ",";
    return all;
  };
  EXPECT_EQ(items(), "g1,g2,");
  // Choosing "other" refills the names and selects the first.
  int16_t other = -1;
  int16_t i = 0;
  for (PegThing* item = dialog.FolderList()->first_child; item != nullptr; item = item->next) {
    auto* p = dynamic_cast<PegComboBoxItemPrompt*>(item);
    // Children that are not prompts do not advance the index, so it counts the entries as
    // SetSelectedIndex is meant to receive them.
    if (p == nullptr) continue;
    if (std::strcmp(p->DataGet(), "other") == 0) other = i;
    ++i;
  }
  // Stops the test if the folder was not found; -1 would otherwise go on as a selection.
  ASSERT_GE(other, 0);
  dialog.FolderList()->SetSelectedIndex(other);
  // The selection is set before the signal is sent, so the handler finds the new folder when it
  // refills the names.
  dialog.HandleMessage(PegMessage(PegSignalType(kStoreFolderListId, 13), &dialog));
  EXPECT_EQ(items(), "g3,");
  dialog.HandleMessage(PegMessage(PegSignalType(kButtonOk, kSignalClicked), &dialog));
  EXPECT_STREQ(folder_, "other");
  // No name was picked after the folder changed, so g3 shows that the refill selected its first
  // entry.
  EXPECT_STREQ(name_, "g3");
}

}  // namespace
}  // namespace graphtest
