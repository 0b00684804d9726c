// The Files screen over main memory in a kit run: the start folder, the
// listing, the layouts of the kinds, the Open and Save checks, Select All,
// Create Folder, search, the overwrite pop-up and the screen run modally
// through RunFilesScreen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/storage/storage_manager.h"
#include "apps/storage/storage_popups.h"
#include "apps/storage/storage_screens.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/file_list/qv_line_item.h"
#include "framework/dialogs/files_screen.h"
#include "framework/framework_shell_hooks.h"
#include "framework/install_framework_services.h"
#include "framework/controls/qv_peg_string.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/status_bar.h"
#include "platform/host_display.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"
#include "testing/modal_answer_pump.h"

namespace {

std::vector<std::string> g_boxes;
uint32_t g_boxAnswer = kButtonOk;

uint32_t RecordBox(const char* title, const char* text, uint16_t) {
  g_boxes.push_back(std::string(title) + "|" + text);
  return g_boxAnswer;
}

std::string Text(int32_t id) { return shell::MessageTextOr(id, ""); }

using AnsweringPump = qvtest::ModalAnswerPump;

class StorageScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    g_boxes.clear();
    g_boxAnswer = kButtonOk;
    InstallFrameworkServices();
    shell::InstallSystemShell();
    shell::SetBoxRunner(RecordBox);
    shell::ResetSetupDefaults();
    McsCreateFolder("main", nullptr);
    const uint32_t seven = 7;
    McsStoreItem("main", "A", 3, 4, &seven);
    McsStoreItem("main", "B", 3, 4, &seven);
    McsStoreItem("main", "DOC", 78, 4, &seven);
  }
  void TearDown() override {
    delete screen;
    screen = nullptr;
    shell::SetBoxRunner(nullptr);
    ResetFrameworkHooks();
    platform::SetHostPump(nullptr);
  }
  StorageManager* Open(int32_t kind, uint8_t type) {
    screen = new StorageManager(item, folder, kind, type);
    run.manager().AddChild(screen, false);
    screen->HandleMessage(PegMessage(kMsgShow, screen));
    run.Flush();
    return screen;
  }
  std::vector<std::string> TopNames() {
    std::vector<std::string> names;
    for (PegThing* c = screen->List()->first_child; c != nullptr; c = c->next)
      if (IsLineItem(c)) names.push_back(static_cast<QVLineItem*>(c)->Name());
    return names;
  }
  void Type(const char* text) { screen->NameLine()->SetText(text); }

  qvtest::KitRun run;
  StorageManager* screen = nullptr;
  QVString item;
  QVString folder;
};

TEST_F(StorageScreen, EmptyFolderStartsInMainKeepingTheItem) {
  item.Assign("B");
  Open(kFilesOpen, 3);
  EXPECT_STREQ(folder.Text(), "main");
  EXPECT_STREQ(item.Text(), "B");
  QVLineItem* selected = screen->List()->SelectedLine();
  ASSERT_NE(selected, nullptr);
  EXPECT_STREQ(selected->Name(), "B");
  QVLineItem* mainLine = screen->List()->FindItem("main", false, false);
  ASSERT_NE(mainLine, nullptr);
  EXPECT_TRUE(mainLine->IsExpanded());
  EXPECT_EQ(mainLine->subList->FindItem("DOC", false, false), nullptr);  // another item type
}

TEST_F(StorageScreen, ListingSkipsWshfAndEntriesOutsideTheUserFolders) {
  McsCreateFolder("Wshf", nullptr);
  McsCreateFolder("docs", nullptr);
  // A name in the entry of index 95 (beyond the user folders) and in index 1.
  for (uint8_t index : {uint8_t{95}, uint8_t{1}}) {
    uint8_t* entry = nullptr;
    ASSERT_EQ(McsGetFolderEntry(index, &entry), kMcsOk);
    if (entry[0] == 0) std::memcpy(entry, "hidden", 6);
  }
  Open(kFilesOpen, 0);
  for (const std::string& name : TopNames()) {
    EXPECT_NE(name, "Wshf");
    EXPECT_NE(name, "hidden");
  }
  EXPECT_NE(screen->List()->FindItem("docs", false, false), nullptr);
}

TEST_F(StorageScreen, WSHFInAnyCaseIsNotListed) {
  McsCreateFolder("WSHF", nullptr);
  Open(kFilesOpen, 0);
  EXPECT_EQ(screen->List()->FindItem("WSHF", false, true), nullptr);
}

TEST_F(StorageScreen, KindsChooseTheirButtonsAndNameLine) {
  const struct {
    int32_t kind;
    std::vector<uint16_t> present;
    std::vector<uint16_t> absent;
    bool nameLine;
  } cases[] = {{kFilesOpen, {1002, 1003}, {1006, 1043}, true},
               {kFilesSave, {1006, 1003}, {1002, 1043}, true},
               {kFilesOpenSave, {1002, 1006, 1003}, {1043}, true},
               {kFilesExport, {1043, 1003}, {1002, 1006}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    delete screen;
    Open(c.kind, 0);
    for (uint16_t id : c.present) EXPECT_NE(screen->FindChildById(id, false), nullptr) << id;
    for (uint16_t id : c.absent) EXPECT_EQ(screen->FindChildById(id, false), nullptr) << id;
    EXPECT_EQ(screen->NameLine()->parent == screen, c.nameLine);
  }
}

TEST_F(StorageScreen, OpenOfAMissingNameSaysNotFound) {
  Open(kFilesOpen, 3);
  Type("ZZ");
  EXPECT_FALSE(screen->ValidateChoice(kButtonOk));
  EXPECT_EQ(g_boxes, std::vector<std::string>{Text(340) + "|" + Text(370)});
  Type("A");
  EXPECT_TRUE(screen->ValidateChoice(kButtonOk));
  EXPECT_STREQ(item.Text(), "A");
}

TEST_F(StorageScreen, SaveChecksTypeLockAndOverwrite) {
  McsLockItem("main", "B");
  Open(kFilesSave, 78);
  const struct {
    const char* name;
    uint32_t answer;
    bool accepted;
    std::string box;
  } cases[] = {
      {"A", kButtonOk, false, Text(340) + "|" + Text(1501)},  // a variable of another type
      {"DOC", kButtonCancel, false, "DOC|" + Text(144)},
      {"DOC", kButtonOk, true, "DOC|" + Text(144)},
      {"FREE", kButtonOk, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_boxes.clear();
    g_boxAnswer = c.answer;
    Type(c.name);
    EXPECT_EQ(screen->ValidateChoice(kStorageButtonSave), c.accepted);
    EXPECT_EQ(g_boxes, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
  }
  delete screen;
  g_boxes.clear();
  Open(kFilesSave, 3);
  Type("B");
  EXPECT_FALSE(screen->ValidateChoice(kStorageButtonSave));
  EXPECT_EQ(g_boxes, std::vector<std::string>{Text(340) + "|" + Text(357)});
}

// A validator that refuses every folder: the list stays empty.
struct NoFolders : FileValidater {
  int AcceptFolder(const char*) override { return 0; }
};

TEST_F(StorageScreen, SelectAllInAnEmptyListSaysNoData) {
  screen = new StorageManager(item, folder, kFilesOpen, 0);
  screen->SetValidator(new NoFolders);
  run.manager().AddChild(screen, false);
  screen->HandleMessage(PegMessage(kMsgShow, screen));
  ASSERT_TRUE(TopNames().empty());
  screen->SelectAll(true);
  EXPECT_EQ(g_boxes, std::vector<std::string>{Text(340) + "|" + Text(shell::ErrorCodeToMessageId(145))});
}

TEST_F(StorageScreen, SelectAllChecksEveryLine) {
  Open(kFilesOpen, 0);
  screen->SelectAll(true);
  QVLineItem* mainLine = screen->List()->FindItem("main", false, false);
  ASSERT_NE(mainLine, nullptr);
  EXPECT_TRUE(mainLine->subList->FindItem("A", false, false)->IsChecked());
  screen->SelectAll(false);
  EXPECT_FALSE(mainLine->subList->FindItem("A", false, false)->IsChecked());
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(StorageScreen, CreateFolderRefusals) {
  McsCreateFolder("docs", nullptr);
  Open(kFilesOpen, 0);
  const std::string cant = Text(190) + "|";
  const struct {
    const char* name;
    std::string box;
  } cases[] = {
      {"main", cant + "main\r" + Text(361)},        {"system", cant + "system\r" + Text(361)},
      {"library", cant + "library\r" + Text(361)},  {"Wshf", cant + "Wshf\r" + Text(361)},
      {"wshf", cant + "wshf\r" + Text(361)},        {"ABCDEFGHI", cant + "ABCDEFGHI\r" + Text(398)},
      {"docs", cant + "docs\r" + Text(358)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_boxes.clear();
    EXPECT_NE(screen->CreateFolderNamed(c.name), 0);
    EXPECT_EQ(g_boxes, std::vector<std::string>{c.box});
  }
  g_boxes.clear();
  EXPECT_EQ(screen->CreateFolderNamed("new1"), 0);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_STREQ(folder.Text(), "new1");
  EXPECT_EQ(McsFindFolder("new1", nullptr, nullptr), kMcsOk);
}

TEST_F(StorageScreen, RepeatedSearchStartsAtTheTopAfterAFailedNext) {
  Open(kFilesOpen, 0);
  screen->SetSearchText(QVString("B"));
  screen->FindNext(true);
  ASSERT_NE(screen->List()->SelectedLine(), nullptr);
  EXPECT_STREQ(screen->List()->SelectedLine()->Name(), "B");
  EXPECT_STREQ(item.Text(), "B");
  screen->FindNext(false);  // nothing after B
  EXPECT_EQ(g_boxes, std::vector<std::string>{Text(146) + "|B\r" + Text(370)});
  screen->List()->SelectItem(screen->List()->FindItem("main", false, false));
  screen->Search(true);  // from the top again, though main is selected
  EXPECT_STREQ(screen->List()->SelectedLine()->Name(), "B");
}

TEST_F(StorageScreen, RunsModallyThroughTheService) {
  RegisterStorageScreens();
  AnsweringPump pump;
  platform::SetHostPump(&pump);
  pump.answers = {kButtonCancel};
  item.Assign("A");
  EXPECT_EQ(RunFilesScreen(item, folder, kFilesOpen, 3), kButtonCancel);
  pump.answers = {kButtonOk};
  EXPECT_EQ(RunFilesScreen(item, folder, kFilesOpen, 3), kButtonOk);
  EXPECT_STREQ(item.Text(), "A");
  EXPECT_STREQ(folder.Text(), "main");
  ResetFrameworkHooks();
  EXPECT_EQ(RunFilesScreen(item, folder, kFilesOpen, 3, new FileValidater), kButtonCancel);
}

TEST_F(StorageScreen, OverwritePopupAnswersTheImport) {
  RegisterStorageScreens();
  AnsweringPump pump;
  platform::SetHostPump(&pump);
  for (uint16_t answer : {uint16_t{kButtonOk}, uint16_t{1009}, uint16_t{kButtonCancel}}) {
    pump.answers = {answer};
    EXPECT_EQ(AskStorageOverwrite("A"), answer);
  }
  // The pop-up's buttons by mode.
  const struct {
    int32_t mode;
    std::vector<uint16_t> ids;
  } cases[] = {{0, {1002, 1009}}, {1, {1002, 1009, 1003}}, {2, {1002, 1003}}, {3, {1002}}};
  for (const auto& c : cases) {
    StoragePopup popup("WARNING!", "", "Overwrite?", c.mode);
    std::vector<uint16_t> ids;
    for (PegThing* t = popup.first_child; t != nullptr; t = t->next)
      if (t->id >= 1002 && t->id <= 1009) ids.insert(ids.begin(), t->id);
    EXPECT_EQ(ids, c.ids) << c.mode;
  }
}

TEST_F(StorageScreen, MoveAsksForAFolder) {
  AnsweringPump pump;
  platform::SetHostPump(&pump);
  Open(kFilesOpen, 0);
  pump.answers = {kButtonOk};
  EXPECT_STREQ(screen->AskMoveTarget().Text(), "main");
  pump.answers = {kButtonCancel};
  EXPECT_STREQ(screen->AskMoveTarget().Text(), "");
}

TEST_F(StorageScreen, TheApplicationsStatusBarGivesWayWhileItRuns) {
  auto* window = new PegWindow(PegRect::Make(0, 0, 319, 527), kFramePlain);
  auto* bar = new PegStatusBar;
  bar->AddTextField(100, 7, "app");
  window->AddChild(bar, false);
  run.manager().AddChild(window, false);
  Open(kFilesOpen, 0);
  EXPECT_EQ(bar->parent, nullptr);
  PegStatusBar* shown = nullptr;
  for (PegThing* c = window->first_child; c != nullptr; c = c->next)
    if (auto* b = dynamic_cast<PegStatusBar*>(c)) shown = b;
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->FindField(2), nullptr);
  EXPECT_STREQ(shown->FindField(2)->DataGet(), "Dir:main");
  run.manager().RemoveChild(screen, false);
  delete screen;
  screen = nullptr;
  EXPECT_EQ(bar->parent, window);
}

}  // namespace
