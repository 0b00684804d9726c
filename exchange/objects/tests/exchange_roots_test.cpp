// The hidden roots (folders chosen by path, files imported by path), the
// alias that leaves its folder with its target, and the Handheld
// Assistant's start armed by the first-time dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "exchange/exported_data_file.h"
#include "exchange/objects/data_files.h"
#include "exchange/objects/handhelds_root.h"
#include "exchange/objects/qwx_package.h"
#include "exchange/objects/system_folders.h"
#include "exchange/ui/qwx_scripted_dialogs.h"
#include "platform/files/files.h"
#include "platform/files/folders.h"

namespace {

// Tests the hidden roots, an alias and the assistant against real files in a throwaway folder that
// TempFolder makes and removes. WriteQxz puts a small exported data file there, and an import root
// turns its path into the object that the alias points to or that the assistant is given to paste.
// The assistant test also replaces two process-wide settings, XDG_DATA_HOME and the dialog runner,
// and queues each answer before the paste that asks for it.
class TempFolder {
 public:
  TempFolder() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/qv_exchange_roots_XXXXXX";
    // Keys are later compared with this path as plain strings, so it is brought to its canonical
    // form first.
    path_ = platform::CanonicalFolder(mkdtemp(pattern));
  }
  ~TempFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Builds a 49-byte header: two names each padded with FF to 16 bytes, then 7 bytes and 10 more of
// FF.
std::string WriteQxz(const std::string& folder, const std::string& name) {
  std::string header = "main";
  header.append(12, '\xFF');
  header += "A";
  header.append(15, '\xFF');
  // The length is given because the literal begins with a zero byte; without it the string would
  // come out empty. The data written below needs its 4 for the same reason.
  header += std::string("\x00\x00\x00\x04\x03\x55\x51", 7);
  header.append(10, '\xFF');
  const std::string path = folder + "/" + name;
  EXPECT_TRUE(exchange::WriteExportedDataFile(path, kQWXTagMainMemory, "main", "A", header,
                                              std::string("\x00\x00\x00\x07", 4)));
  return path;
}

TEST(ExchangeHiddenRoots, TemporaryFoldersOnlyForExistingAbsoluteFolders) {
  TempFolder temp;
  platform::WriteWholeFile(temp.Path() + "/f.qxz", "x", 1);
  QWXObjectRef root(new TempSystemQWXObject(nullptr));
  QWXObjectRef folder = root->FindChild(temp.Path());
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->GetObjectType(), QWXObjectTypes::kRootSystemFolder);
  EXPECT_EQ(folder->GetKeyName(), temp.Path());
  // This file exists, so it is refused for not being a folder.
  EXPECT_FALSE(root->FindChild(temp.Path() + "/f.qxz"));
  EXPECT_FALSE(root->FindChild("relative"));
  EXPECT_FALSE(root->FindChild(""));
}

TEST(ExchangeHiddenRoots, ImportMakesTheFileObjectOnceInItsFolder) {
  TempFolder temp;
  const std::string path = WriteQxz(temp.Path(), "A-(Integer).qxz");
  QWXObjectRef root(new ImportSystemQWXObject(nullptr));
  QWXObjectRef file = root->FindChild(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetObjectType(), QWXObjectTypes::kExportedData);
  EXPECT_EQ(file->GetColumnText(1), "Exported Data");
  // The second search must give back the object made by the first, which is why one child is
  // counted afterwards.
  EXPECT_EQ(root->FindChild(path), file);
  EXPECT_EQ(root->Children().size(), 1u);
  EXPECT_FALSE(root->FindChild(""));
  // The folder above exists too, yet a path ending in two dots is refused. An ordinary folder path
  // is accepted by this kind of root, as the alias test shows with "/other".
  EXPECT_FALSE(root->FindChild(temp.Path() + "/.."));
}

TEST(ExchangeAlias, LeavesItsFolderWhenTheTargetIsRemoved) {
  TempFolder temp;
  const std::string path = WriteQxz(temp.Path(), "A-(Integer).qxz");
  platform::MakeFolder(temp.Path() + "/other");
  QWXObjectRef root(new ImportSystemQWXObject(nullptr));
  QWXObjectRef target = root->FindChild(path);
  QWXObjectRef folder = root->FindChild(temp.Path() + "/other");
  ASSERT_TRUE(target && folder);
  QWXObjectRef alias(new ProxyQWXObject(nullptr, folder, target));
  folder->AddChild(alias, true, false);
  EXPECT_EQ(alias->GetColumnText(1), "Alias to Exported Data");
  EXPECT_TRUE(alias->IsProxyFor(target));
  EXPECT_FALSE(alias->CanCopy());
  // Just the target is detached. The alias must follow by itself, out of the folder's children and
  // without a parent.
  target->Detach();
  for (const QWXObjectRef& child : folder->Children()) EXPECT_NE(child, alias);
  EXPECT_FALSE(alias->GetParent());
}

TEST(ExchangeHandheldAssistant, StartAnsweredArmsOneStartAtTheEndOfTheTransfer) {
  TempFolder temp;
  // Set before the assistant's root is made, so that what is kept under the user's data folder
  // lands in the temporary one.
  setenv("XDG_DATA_HOME", temp.Path().c_str(), 1);
  const std::string path = WriteQxz(temp.Path(), "A-(Integer).qxz");
  QWXScriptedDialogs dialogs;
  QWXDialogRunnerScope installed(&dialogs);
  QWXObjectRef import(new ImportSystemQWXObject(nullptr));
  QWXObjectRef file = import->FindChild(path);
  QWXObjectRef root(new VeltranesRootQWXObject(nullptr));
  root->CreateChildren();
  ASSERT_EQ(root->Children().size(), 1u);
  EXPECT_FALSE(root->IsConnected());
  QWXObjectRef assistant = root->Children().front();
  EXPECT_EQ(assistant->GetName(), "Handheld Assistant");
  EXPECT_FALSE(assistant->CanDelete());
  // Answer 3 to the first-time dialog is the one that arms the start.
  dialogs.QueueAnswer(3);
  QWXPackage package;
  package.SetTransferType(QWXPackage::kCopy);
  package.Add(file);
  ASSERT_TRUE(assistant->Paste(nullptr, &package));
  EXPECT_EQ(dialogs.Lines(), std::vector<std::string>{"ask Handheld Assistant -> 3"});
  auto* handout = static_cast<HandoutAssistantQWXObject*>(assistant.Get());
  EXPECT_TRUE(handout->StartArmed());
  // The count of starts belongs to the whole process, so it is compared with its value here and
  // not with zero.
  const int starts = HandoutAssistantStarts();
  assistant->RaiseUpdate(QWXUpdates::kTransferFinished);
  EXPECT_EQ(HandoutAssistantStarts(), starts + 1);
  EXPECT_FALSE(handout->StartArmed());
  // The first end of a transfer used up the armed start, so a second one leaves the count at
  // starts + 1.
  assistant->RaiseUpdate(QWXUpdates::kTransferFinished);
  EXPECT_EQ(HandoutAssistantStarts(), starts + 1);
  // A second paste into the folder that holds a file shows no first-time
  // dialog (the overwrite question, answered Skip, is all).
  dialogs.ClearLines();
  dialogs.QueueAnswer(2);
  ASSERT_TRUE(assistant->Paste(nullptr, &package));
  ASSERT_EQ(dialogs.Lines().size(), 1u);
  // Finding the text at position 0 means the line starts with it; the rest of the line is left
  // open.
  EXPECT_EQ(dialogs.Lines()[0].rfind("ask Overwrite Existing File?", 0), 0u);
  // Deleting is offered just while the assistant holds something: refused before the first paste,
  // allowed here, refused again after Delete.
  EXPECT_TRUE(assistant->CanDelete());
  EXPECT_TRUE(assistant->Delete());
  EXPECT_FALSE(assistant->CanDelete());
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
