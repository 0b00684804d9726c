// The storage screens' small dialogs and shared names: the rename and
// search dialogs with empty and full entries, the folder chooser's list and
// default, the remembered storage names and the folder records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/storage/storage_arrow_dialog.h"
#include "apps/storage/storage_name_dialogs.h"
#include "apps/storage/storage_popups.h"
#include "framework/framework_shell_hooks.h"
#include "framework/install_framework_services.h"
#include "framework/controls/qv_peg_string.h"
#include "guikit/widgets/lists/combo_box.h"
#include "matheditor/math_window.h"
#include "storage/flash/screens/remembered_storage_names.h"
#include "storage/memory/main_memory.h"
#include "system/folder_table.h"
#include "system/install_shell.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

class StorageDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    shell::ResetSetupDefaults();
    McsCreateFolder("main", nullptr);
  }
  void TearDown() override { ResetFrameworkHooks(); }

  static PegMessage Clicked(uint16_t id) {
    PegMessage m(PegSignalType(id, kSignalClicked));
    m.iData = id;
    return m;
  }
  static void Key(PegThing* to, uint16_t key) {
    PegMessage m(kMsgKey, to);
    m.iData = key;
    to->HandleMessage(m);
  }

  qvtest::KitRun run;
};

TEST_F(StorageDialogs, RenameNeedsTextAndKeepsToTheBuffer) {
  char buffer[16] = "old";
  auto* rename = new RenameDialog("Rename", "old", buffer, sizeof buffer, 8);
  run.manager().AddChild(rename, false);
  rename->Edit()->SetText("");
  EXPECT_EQ(rename->HandleMessage(Clicked(kButtonOk)), 0);  // stays open
  EXPECT_STREQ(buffer, "old");
  // A ninth character is refused by the edit line.
  PegSetFocus(rename->Edit());
  for (char c : std::string("ABCDEFGHI")) Key(rename->Edit(), static_cast<uint16_t>(c));
  EXPECT_STREQ(rename->Edit()->DataGet(), "ABCDEFGH");
  run.manager().RemoveChild(rename, false);
  delete rename;
  // OK with text copies it, cut to the caller's buffer.
  char small[4] = {};
  RenameDialog cut("Rename", "old", small, sizeof small, 8);
  cut.Edit()->SetText("NEWNAME");
  cut.HandleMessage(Clicked(kButtonOk));
  EXPECT_STREQ(small, "NEW");
}

TEST_F(StorageDialogs, ArrowDialogUndoesTheNinthCharacterAndNeedsText) {
  char buffer[6] = {};
  auto* dialog = new StorageArrowDialog("Search", "", buffer, sizeof buffer, kArrowFormSearch, 8, 0, 0);
  run.manager().AddChild(dialog, false);
  run.manager().SetFocus(dialog->Editor());
  run.Flush();
  EXPECT_EQ(dialog->HandleMessage(Clicked(1006)), 0);  // empty: stays open
  EXPECT_STREQ(buffer, "");
  for (char c : std::string("ABCDEFGHI")) {
    PegMessage key(kMsgKey);
    key.SetKey(0, static_cast<uint16_t>(c));
    run.queue().Push(key);
    run.Flush();
  }
  QVString text;
  dialog->Editor()->GetLinearText(text, false);
  EXPECT_STREQ(text.Text(), "ABCDEFGH");
  // Search copies the text with its terminator, cut to the buffer.
  dialog->HandleMessage(Clicked(1007));
  EXPECT_STREQ(buffer, "ABCDE");
  run.manager().RemoveChild(dialog, false);
  run.queue().PurgeObject(dialog);
  delete dialog;
}

TEST_F(StorageDialogs, SearchNeedsText) {
  QVString search("old");
  SearchDialog dialog("Search", "Name:", search, 8);
  auto* edit = dynamic_cast<QVPegString*>(dialog.FindChildById(3002, true));
  ASSERT_NE(edit, nullptr);
  EXPECT_STREQ(edit->DataGet(), "old");
  edit->SetText("");
  EXPECT_EQ(dialog.HandleMessage(Clicked(1006)), 0);
  EXPECT_STREQ(search.Text(), "old");
  edit->SetText("X");
  dialog.HandleMessage(Clicked(1007));
  EXPECT_STREQ(search.Text(), "X");
}

TEST_F(StorageDialogs, FolderChooserHidesLibraryAndWshfAndDefaultsToMain) {
  McsCreateFolder("library", nullptr);
  McsCreateFolder("Wshf", nullptr);
  McsCreateFolder("docs", nullptr);
  ASSERT_EQ(McsSelectFolder("Wshf", nullptr, nullptr), kMcsOk);
  auto names = [](PegComboBox* combo) {
    std::vector<std::string> out;
    for (PegThing* c = combo->first_child; c != nullptr; c = c->next)
      if (auto* item = dynamic_cast<PegComboBoxItemPrompt*>(c)) out.push_back(item->DataGet());
    return out;
  };
  char buffer[kFolderNameBufferSize] = "x";
  GetSelectedFolderName3 chooser(buffer, "Move", "Move variables", false);
  EXPECT_STREQ(buffer, "main");
  EXPECT_EQ(names(chooser.Combo()), (std::vector<std::string>{"docs", "main"}));
  // Choosing an item copies its name.
  PegMessage chose(PegSignalType(kFolderComboId, 13));
  chose.iData = 1;  // the first record
  chooser.HandleMessage(chose);
  EXPECT_STREQ(buffer, "Wshf");
  GetSelectedFolderName3 all(buffer, "Move", "", true);
  EXPECT_STREQ(buffer, "Wshf");
  EXPECT_EQ(names(all.Combo()), (std::vector<std::string>{"Wshf", "docs", "main", "library"}));
}

TEST_F(StorageDialogs, RememberedNamesKeepTheirBuffers) {
  ClearRememberedStorageNames();
  SetRememberedStoragePath("a\\b");
  EXPECT_STREQ(GetRememberedStoragePath(), "a\\b");
  SetRememberedStoragePath(std::string(265, 'p').c_str());
  EXPECT_STREQ(GetRememberedStoragePath(), "a\\b");
  SetRememberedStoragePath(std::string(264, 'p').c_str());
  EXPECT_EQ(std::string(GetRememberedStoragePath()), std::string(264, 'p'));
  SetRememberedStorageName(std::string(256, 'n').c_str());
  EXPECT_STREQ(GetRememberedStorageName(), "");
  SetRememberedStorageName("Default.qvz");
  EXPECT_STREQ(GetRememberedStorageName(), "Default.qvz");
  ClearRememberedStorageNames();
  EXPECT_STREQ(GetRememberedStoragePath(), "");
  EXPECT_STREQ(GetRememberedStorageName(), "");
}

TEST_F(StorageDialogs, FolderRecordsCountAndSortByBytes) {
  McsCreateFolder("alpha", nullptr);
  McsCreateFolder("Zeta", nullptr);
  const uint32_t value = 1;
  for (int i = 0; i < 12; ++i) McsStoreItem("alpha", ("v" + std::to_string(i)).c_str(), 3, 4, &value);
  std::vector<shell::FolderRecord> records(shell::kFolderTableRecords);
  ASSERT_EQ(shell::BuildFolderTable(records.data(), shell::kFolderTableUser), 3u);
  EXPECT_STREQ(records[0].name, "Zeta");
  EXPECT_STREQ(records[1].name, "alpha");
  EXPECT_STREQ(records[2].name, "main");
  EXPECT_EQ(std::string(records[1].countText), "12" + std::string(shell::MessageTextOr(183, "")));
  EXPECT_STREQ(records[1].countText, "12Vars");
  ASSERT_EQ(shell::BuildFolderTable(records.data(), shell::kFolderTableWithLibrary), 4u);
  EXPECT_STREQ(records[3].name, "library");
}

}  // namespace
