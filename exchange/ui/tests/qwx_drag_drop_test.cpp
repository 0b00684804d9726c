// Drops of exchange objects: the effect by storage and keys, the menu of a
// right-button drop, the files a view takes from the desktop, and a drop
// transfer that moves or copies.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "exchange/clients/qwx_client.h"
#include "exchange/exported_data_file.h"
#include "exchange/objects/qwx_object_functions.h"
#include "exchange/objects/qwx_package.h"
#include "exchange/objects/qwx_questions.h"
#include "exchange/ui/qwx_drag_drop.h"
#include "exchange/ui/qwx_exchange_document.h"
#include "exchange/ui/qwx_scripted_dialogs.h"
#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "storage/files/flash_functions.h"
#include "storage/files/state_file.h"
#include "storage/flash/formats/exchange_record.h"
#include "storage/memory/main_memory.h"
#include "testing/flash_home.h"

namespace {

class DragDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MakeFolder(home_.Host(""));
    platform::MakeFolder(home_.Host("sub"));
    const char data[4] = {0, 0, 0, 7};
    ASSERT_EQ(McsStoreItem("main", "V", 3, 4, data), 0);
    // The length goes with the data, as its leading zero bytes would otherwise end the string.
    ASSERT_TRUE(exchange::WriteExportedDataFile(home_.Host("a.qxz"), kExchangeTagMainMemory, "main", "A",
                                                MainMemoryItemHeader("main", "A", 4, 3, false),
                                                std::string(data, 4)));
    state_ = home_.Outside("running.qvz");
    ASSERT_EQ(SaveStateFile(FlashGetFileSystem(), state_), 1);
    SetCurrentDocumentPath(state_);
    // Looked up once the folder and file exist. If it is missing, the failed ASSERT in SetUp keeps
    // the test body from running.
    home_object_ = FindChildByName(document_.GetComputerRoot(), "home");
    ASSERT_TRUE(home_object_);
  }
  void TearDown() override { ResetCurrentDocumentPath(); }
  QWXObjectRef Main() {
    // The "running" step comes from the name of the state file, so this works only after SetUp has
    // made that file the current document.
    return FindChildByName(FindChildByName(FindChildByName(FindChildByName(document_.GetComputerRoot(), "Active Document"), "running"), "Other Data"), "main");
  }

  qvtesting::FlashHome home_;
  QWXScriptedDialogs dialogs_;
  QWXDialogRunnerScope installed_{&dialogs_};
  std::string state_;
  QWExchangeDocument document_;
  QWXObjectRef home_object_;
};

TEST_F(DragDropTest, TheEffectFollowsTheStorageAndTheKeys) {
  QWXPackage file;
  file.Add(FindChildByName(home_object_, "a"));
  QWXObjectRef sub = FindChildByName(home_object_, "sub");
  ASSERT_TRUE(CanTakePackage(file, sub));
  // The same storage: a move, as every object can be cut; Ctrl copies, Shift+Ctrl links.
  EXPECT_EQ(DropEffect(file, sub, 0), kDropMove);
  // The same package and target throughout, so the keys alone change the effect; Alt by itself
  // leaves the default move.
  EXPECT_EQ(DropEffect(file, sub, kDropKeyCtrl), kDropCopy);
  EXPECT_EQ(DropEffect(file, sub, kDropKeyCtrl | kDropKeyShift), kDropLink);
  EXPECT_EQ(DropEffect(file, sub, kDropKeyAlt), kDropMove);
  EXPECT_EQ(DropEffect(file, QWXObjectRef(), 0), kDropNone);
  // From the calculator's memory into a computer folder: a copy.
  QWXPackage variable;
  variable.Add(FindChildByName(Main(), "V"));
  // Checks through the package that "V" was found, since the effect of a null object would prove
  // nothing.
  ASSERT_TRUE(variable.Objects().front());
  EXPECT_EQ(DropEffect(variable, sub, 0), kDropCopy);
  // Takes neither target nor keys: this is what the source permits, from which a drop then picks
  // one effect.
  EXPECT_EQ(AllowedEffects(file), kDropCopy | kDropLink | kDropMove);
}

TEST_F(DragDropTest, TheRightButtonMenuOffersWhatTheDropAllows) {
  QWXPackage file;
  file.Add(FindChildByName(home_object_, "a"));
  QWXObjectRef sub = FindChildByName(home_object_, "sub");
  // Link is among the allowed effects, yet the menu has no entry for it. The ids of the named
  // entries are drop effects, so the chosen one can be handed to RunDropTransfer as it is.
  std::vector<QWXDropMenuEntry> menu = DropMenuEntries(file, sub, AllowedEffects(file));
  ASSERT_EQ(menu.size(), 4u);
  EXPECT_EQ(menu[0].text, "Move To Here");
  EXPECT_EQ(menu[0].id, kDropMove);
  EXPECT_EQ(menu[1].text, "Copy To Here");
  EXPECT_EQ(menu[2].id, -1);
  EXPECT_EQ(menu[3].text, "Cancel");
  EXPECT_EQ(menu[3].id, kDropNone);
  // Without move allowed there is no "Move To Here".
  EXPECT_EQ(DropMenuEntries(file, sub, kDropCopy).size(), 3u);
  // Cancel runs nothing.
  EXPECT_EQ(RunDropTransfer(file, sub, kDropNone), kDropNone);
  EXPECT_TRUE(platform::FileExists(home_.Host("a.qxz")));
}

TEST_F(DragDropTest, DropsMoveOrCopy) {
  QWXObjectRef sub = FindChildByName(home_object_, "sub");
  {
    // A package of its own for each drop, so the second one does not start with the first one's
    // object.
    QWXPackage file;
    file.Add(FindChildByName(home_object_, "a"));
    EXPECT_EQ(RunDropTransfer(file, sub, kDropCopy), kDropCopy);
  }
  EXPECT_TRUE(platform::FileExists(home_.Host("a.qxz")));
  EXPECT_TRUE(platform::FileExists(home_.Host("sub/a.qxz")));
  platform::RemoveFile(home_.Host("sub/a.qxz"));
  // The copy was removed on the disk directly, so the folder's listing is dropped as well. No
  // answer is queued for a name conflict, and the move is meant to meet none.
  sub->ClearListed();
  {
    QWXPackage file;
    file.Add(FindChildByName(home_object_, "a"));
    EXPECT_EQ(RunDropTransfer(file, sub, kDropMove), kDropMove);
  }
  EXPECT_FALSE(platform::FileExists(home_.Host("a.qxz")));
  EXPECT_TRUE(platform::FileExists(home_.Host("sub/a.qxz")));
}

// A copy over a file that may not be written fails with its reason shown,
// and leaves the old file and no temporary file behind.
TEST_F(DragDropTest, AFailedWriteIsShownWithItsReason) {
  const std::string kept = "old bytes";
  ASSERT_TRUE(platform::WriteWholeFile(home_.Host("sub/a.qxz"), kept.data(), kept.size()));
  // Read-only for its owner too. This relies on an ordinary user running the test, as file modes
  // do not stop the superuser.
  ASSERT_EQ(chmod(home_.Host("sub/a.qxz").c_str(), 0444), 0);
  QWXObjectRef sub = FindChildByName(home_object_, "sub");
  // Gets the copy past the question about the existing file, so that what fails is the write
  // itself.
  dialogs_.QueueAnswer(QWXUserResponses::kOverwrite);
  QWXPackage file;
  file.Add(FindChildByName(home_object_, "a"));
  EXPECT_NE(RunDropTransfer(file, sub, kDropCopy), kDropCopy);
  ASSERT_FALSE(dialogs_.Lines().empty());
  EXPECT_EQ(dialogs_.Lines().back(), "error Error: Unable to copy a.qxz: Permission denied");
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(home_.Host("sub/a.qxz"), bytes));
  EXPECT_EQ(bytes, kept);
  std::vector<platform::FolderEntry> entries;
  ASSERT_EQ(platform::ListFolder(home_.Host("sub"), entries), 0);
  // Searches the whole name, so a temporary file is noticed wherever ".tmp" stands in it.
  for (const platform::FolderEntry& entry : entries) EXPECT_EQ(entry.name.find(".tmp"), std::string::npos) << entry.name;
  chmod(home_.Host("sub/a.qxz").c_str(), 0644);
}

TEST(DroppedFiles, OnlyTheCalculatorsFilesAreTaken) {
  // Capitals are accepted, as "a.MCS" shows.
  for (const char* name : {"/x/a.fls", "/x/a.MCS", "/x/a.qvz", "/x/b.qxz", "/x/c.q1a", "/x/d.lng"})
    EXPECT_TRUE(AcceptsDroppedFile(name)) << name;
  // The extension must end the file's own name: "qxz" has no dot, "/x.qxz/a" has it on the folder,
  // and "a.qxz.bak" ends in another one.
  for (const char* name : {"/x/a.txt", "/x/qxz", "/x.qxz/a", "", "/x/a.qxz.bak"})
    EXPECT_FALSE(AcceptsDroppedFile(name)) << name;
}

}  // namespace
