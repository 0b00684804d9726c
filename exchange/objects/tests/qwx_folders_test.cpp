// Folders and files of the exchange tree, containers of folders and split
// data: hidden folders, what may be dropped, renaming through the client,
// the two parts of a local client's data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/clients/local_qwx_client.h"
#include "exchange/objects/qwx_folders.h"
#include "exchange/objects/tests/null_client_ops.h"
#include "exchange/ui/qwx_scripted_dialogs.h"
#include "storage/memory/main_memory.h"
#include "testing/flash_home.h"

namespace {

// Runs the folder layers over two kinds of client: FolderOps, which imitates a flash client and
// records renames in g_renames, and a LocalQWXClient over the calculator that FlashHome sets up. A
// container makes a folder when FindChild asks for it, and that folder takes its name limit, menu
// and renaming from the container. StateFileObject splits one client into a flash part and a
// memory part, each a DataParent listing through its own operations. g_renames outlives a test, so
// the renaming test clears it first.
std::vector<std::string> g_renames;

// Flash-like operations: ".SHF" folders, "sys_data" hidden, renames recorded.
class FolderOps : public NullClientOps {
 public:
  uint32_t GetTag() override { return kQWXTagFlash; }
  bool IsHiddenFolder(const std::string& name) override { return name == "sys_data"; }
  bool IsSystemFolder(const std::string& name) override { return name == "system"; }
  int GetStorageKind() override { return 4; }
  // Renaming adds this to the name the user typed: "C" reaches the client as "C.SHF".
  std::string GetFolderExtension() override { return ".SHF"; }
  int GetMaxNameLength() override { return 20; }
  // The object still has its old key while the client is asked, so the record reads "A.SHF>C.SHF".
  // Answering true lets the object take the new key.
  bool Rename(QWXObjectRef object, const std::string& name) override {
    g_renames.push_back(object->GetKeyName() + ">" + name);
    return true;
  }
};

using Container = InterfaceQWXObject<FolderParentQWXObject<FolderQWXObject>>;

// Answers whatever type and tag it is given, so that CanDrop can be tried on kinds of object
// without building real ones.
class Typed : public DummyQWXObject {
 public:
  Typed(int type, uint32_t tag) : DummyQWXObject(nullptr, QWXObjectRef(), "t", nullptr), type_(type), tag_(tag) {}
  int GetObjectType() const override { return type_; }
  uint32_t GetTag() override { return tag_; }

 private:
  int type_;
  uint32_t tag_;
};

TEST(Folders, ContainersMakeFoldersHideSomeAndAcceptDrops) {
  QWXObjectRef top(new Container(nullptr, QWXObjectRef(), "", nullptr, new FolderOps, new ImageMenus));
  // Hidden names get no object at all, even when asked for directly.
  EXPECT_FALSE(top->FindChild("sys_data"));
  QWXObjectRef main = top->FindChild("main.SHF");
  ASSERT_TRUE(main);
  EXPECT_EQ(main->GetObjectType(), QWXObjectTypes::kFolder);
  EXPECT_EQ(main->GetParent().Get(), top.Get());
  EXPECT_TRUE(top->FindChild("system")->IsSystem());
  // The 20 comes from GetMaxNameLength of the container's operations.
  EXPECT_EQ(main->GetLimit(), 20);
  EXPECT_NE(main->GetMenuObject(), nullptr);  // its container's
  std::vector<QWXMenuItem> menu;
  ASSERT_TRUE(top->GetContextMenu(menu));
  ASSERT_EQ(menu.size(), 5u);
  EXPECT_STREQ(menu[1].text, "Convert...");
  // A folder's menu is its container's folder menu (198, writable).
  ASSERT_TRUE(main->GetContextMenu(menu));
  EXPECT_EQ(menu[0].menu, 198);
  // Type alone is not enough. A folder is taken with the flash tag, which is the container's own,
  // and refused with the main memory tag; a bookmark is taken even with the main memory tag, and
  // an item is refused even with the flash one.
  const struct {
    int type;
    uint32_t tag;
    bool drop;
  } drops[] = {{QWXObjectTypes::kBookmark, kQWXTagMainMemory, true}, {QWXObjectTypes::kHandheld, 0, true},
               {QWXObjectTypes::kFolder, kQWXTagFlash, true},       {QWXObjectTypes::kFolder, kQWXTagMainMemory, false},
               {QWXObjectTypes::kImage, kQWXTagFlash, true},        {QWXObjectTypes::kItem, kQWXTagFlash, false}};
  for (const auto& d : drops)
    EXPECT_EQ(top->CanDrop(QWXObjectRef(new Typed(d.type, d.tag))), d.drop) << d.type << " " << d.tag;
}

TEST(Folders, RenamingGoesThroughTheClient) {
  g_renames.clear();
  QWXScriptedDialogs dialogs;
  QWXDialogRunnerScope installed(&dialogs);
  QWXObjectRef top(new Container(nullptr, QWXObjectRef(), "", nullptr, new FolderOps, new ImageMenus));
  QWXObjectRef a = top->FindChild("A.SHF");
  // The shown name has no extension while the key stays "A.SHF". Rename compares with the shown
  // name, so "A" below counts as no change.
  a->SetName("A");
  // The result can be dropped because the container keeps the folder as its child. It is there for
  // the name "B" to collide with.
  top->FindChild("B.SHF");
  EXPECT_TRUE(a->Rename("A"));  // its own name: nothing asked
  EXPECT_TRUE(g_renames.empty());
  // Refused before the client is asked: g_renames later holds the change to C and nothing for B.
  EXPECT_FALSE(a->Rename("B"));
  EXPECT_EQ(dialogs.Lines(), std::vector<std::string>{"error Invalid Name: Folder already exists"});
  EXPECT_TRUE(a->Rename("C"));
  EXPECT_EQ(g_renames, std::vector<std::string>{"A.SHF>C.SHF"});
  EXPECT_EQ(a->GetKeyName(), "C.SHF");
  EXPECT_EQ(a->GetName(), "C");
  // A file's key lies below its folder's.
  QWXObjectRef file(new FileQWXObject(nullptr, a, "Note.WSX", nullptr));
  a->AddChild(file, false, false);
  // The file was made with "Note.WSX" alone. Its key is put together from the folder's present
  // key, so it follows the rename to C.
  EXPECT_EQ(file->GetKeyName(), "C.SHF\\Note.WSX");
}

// The two parts of a local client's data, each a container over one set of
// the client's operations.
class DataParent : public InterfaceQWXObject<FolderParentQWXObject<FolderQWXObject>> {
 public:
  DataParent(QWExchangeDocument* document, QWXObjectRef parent, const std::string& name, QWXGlyphCache* cache,
             QWXClientOps* ops)
      : InterfaceQWXObject(document, std::move(parent), name, cache, ops, new StateFileMenus) {}
  int GetObjectType() const override { return kDataParent; }
};

class StateFileObject : public SplitDataQWXObject<DataParent> {
 public:
  using SplitDataQWXObject::SplitDataQWXObject;
  int GetObjectType() const override { return kBookmark; }
  // The children are the two parts made by listing; none is made by name.
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  std::string GetKeyName() const override { return KeyNameField(); }
  int GetIconIndex() const override { return QWXIcons::kStateFile; }
  // This name and the next become the keys of the two parts.
  std::string GetFlashPartName() const override { return "Worksheafs"; }
  std::string GetMemoryPartName() const override { return "Other Data"; }
};

TEST(Folders, SplitDataListsTheRunningCalculatorsFolders) {
  qvtesting::FlashHome calculator;
  // A folder besides the built-in ones, so that the listing is seen to read the calculator's
  // memory.
  ASSERT_EQ(McsCreateFolder("mine", nullptr), kMcsOk);
  QWXObjectRef state(new StateFileObject(nullptr, QWXObjectRef(), "running", nullptr, new LocalQWXClient));
  // Listing is what makes the two parts, so they are asked for after it.
  state->CreateChildren();
  auto* split = static_cast<StateFileObject*>(state.Get());
  ASSERT_TRUE(split->FlashPart());
  ASSERT_TRUE(split->MemoryPart());
  EXPECT_EQ(split->FlashPart()->GetKeyName(), "Worksheafs");
  EXPECT_EQ(state->Children().size(), 2u);
  // FindChildByKey looks only among children already made, so each part is listed before it is
  // searched.
  split->MemoryPart()->RefreshSilently();
  EXPECT_TRUE(split->MemoryPart()->FindChildByKey("mine"));
  EXPECT_TRUE(split->MemoryPart()->FindChildByKey("main"));
  EXPECT_FALSE(split->MemoryPart()->FindChildByKey("@LOCAL1"));  // hidden
  split->FlashPart()->RefreshSilently();
  // The same folder name appears in both parts: "main" in memory, "main.SHF" in flash.
  EXPECT_TRUE(split->FlashPart()->FindChildByKey("main.SHF"));
  EXPECT_EQ(split->MemoryPart()->GetTag(), kQWXTagMainMemory);
}

}  // namespace
