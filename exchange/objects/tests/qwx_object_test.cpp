// The exchange tree's base object: counted references, parents and
// children, updates raised through the root, lazy listing, placeholders.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "exchange/clients/qwx_client.h"
#include "exchange/objects/qwx_object.h"
#include "exchange/objects/qwx_object_functions.h"
#include "exchange/objects/tests/null_client_ops.h"
#include "exchange/ui/qwx_glyph_cache.h"

namespace {

// Checks the base object through Node, which answers itself as the root when told to and otherwise
// lets the base class find the root by way of the parents. The root's Notify writes each update to
// g_updates as a code and a key, destructors count in g_destroyed, and TwoItems counts its
// listings in g_listings. These records are shared by all tests here, so the fixture resets them
// before each one. A node without a root above it raises updates that reach nobody.
std::vector<std::pair<int, std::string>> g_updates;
int g_destroyed = 0;
int g_listings = 0;

// A container; a root answers itself and records the updates it is told.
class Node : public QWXObject {
 public:
  Node(QWXObjectRef parent, const std::string& key, bool root = false, QWXGlyphCache* cache = nullptr)
      : QWXObject(nullptr, parent, key, cache), root_(root) {}
  ~Node() override { ++g_destroyed; }
  int GetObjectType() const override { return kFolder; }
  // Makes a new child for whatever name it is asked, without looking for an existing one.
  QWXObjectRef FindChild(const std::string& name) override {
    QWXObjectRef child(new Node(QWXObjectRef(this), name));
    AddChild(child, false, false);
    return child;
  }
  std::string GetKeyName() const override { return KeyNameField(); }
  int GetIconIndex() const override { return QWXIcons::kFolderClosed; }
  QWXObjectRef GetRoot() override { return root_ ? QWXObjectRef(this) : QWXObject::GetRoot(); }
  void Notify(int code, QWXObjectRef object) override { g_updates.emplace_back(code, object->GetKeyName()); }
  // Operations set by a test come first; otherwise the base class decides.
  QWXClientOps* GetChildClientOps() override { return ops_ != nullptr ? ops_ : QWXObject::GetChildClientOps(); }
  void SetOps(QWXClientOps* ops) { ops_ = ops; }

 private:
  bool root_;
  // Borrowed, not deleted here: the listing test passes an object on its stack, declared before
  // the node so that it outlives it.
  QWXClientOps* ops_ = nullptr;
};

// Lists two items into the context's object.
class TwoItems : public NullClientOps {
 public:
  bool ListChildren(const QWXOperationContext& ctx) override {
    ++g_listings;
    // Each name reported through UpdateItemInfo ends up as one child of the listed object.
    for (const char* name : {"x", "y"}) {
      QWXItemInfo info;
      info.name = name;
      ctx.object->UpdateItemInfo(info);
    }
    return true;
  }
};

class QWXObjectBasics : public ::testing::Test {
 protected:
  void SetUp() override {
    g_updates.clear();
    g_destroyed = 0;
    g_listings = 0;
  }
  QWXObjectRef NewNode(QWXObjectRef parent, const std::string& key, bool root = false) {
    return QWXObjectRef(new Node(std::move(parent), key, root));
  }
};

TEST_F(QWXObjectBasics, ReferencesCountAndAParentOwnsItsChildren) {
  QWXObjectRef kept;
  {
    QWXObjectRef root = NewNode(QWXObjectRef(), "root", true);
    QWXObjectRef child = NewNode(root, "child");
    root->AddChild(child, true, false);
    // One reference is the local variable, the other is the parent's list of children.
    EXPECT_EQ(child->ReferenceCount(), 2);
    // The third reference, and the only one left when the block ends. The child therefore outlives
    // its parent and is destroyed when kept is emptied, which takes g_destroyed from 1 to 2.
    kept = child;
    kept = kept;  // assigning a reference to itself keeps the object
    EXPECT_EQ(child->ReferenceCount(), 3);
    EXPECT_EQ(child->GetParent().Get(), root.Get());
  }
  // The parent went; the child is still referenced and knows no parent.
  EXPECT_EQ(g_destroyed, 1);
  // The child's link to its parent is not a counted one; otherwise the root would still be alive
  // here. The parent clears the link as it goes, and the questions below must cope with finding
  // none.
  EXPECT_FALSE(kept->GetParent());
  EXPECT_FALSE(kept->GetRoot());
  EXPECT_FALSE(kept->IsReadOnly());
  EXPECT_EQ(kept->GetClientOps(), nullptr);
  g_updates.clear();
  kept->RaiseUpdate(QWXUpdates::kRenamed);
  EXPECT_TRUE(g_updates.empty());
  kept = QWXObjectRef();
  EXPECT_EQ(g_destroyed, 2);
}

TEST_F(QWXObjectBasics, ChildrenAddedRemovedAndFoundByExactKey) {
  QWXObjectRef root = NewNode(QWXObjectRef(), "root", true);
  // The first flag asks for an announcement and the second for a check of duplicate keys. "main"
  // is announced once, its duplicate is dropped in silence, and "Main" is added without an update
  // because its first flag is false.
  root->AddChild(NewNode(root, "main"), true, true);
  root->AddChild(NewNode(root, "main"), true, true);  // a duplicate key: not added
  root->AddChild(NewNode(root, "Main"), false, true);  // keys are case-sensitive
  EXPECT_EQ(root->Children().size(), 2u);
  EXPECT_EQ(g_updates, (std::vector<std::pair<int, std::string>>{{QWXUpdates::kChildAdded, "main"}}));
  QWXObjectRef main = root->FindChildByKey("main");
  ASSERT_TRUE(main);
  EXPECT_FALSE(root->FindChildByKey("MAIN"));

  // Removing something that is not a child changes and raises nothing.
  g_updates.clear();
  // Clearing the updates first keeps the earlier kChildAdded out of the comparison.
  QWXObjectRef stranger = NewNode(QWXObjectRef(), "stranger");
  root->RemoveChild(stranger);
  EXPECT_EQ(root->Children().size(), 2u);
  EXPECT_TRUE(g_updates.empty());
  // Detaching raises update 1 while the parent is known, then forgets it.
  main->Detach();
  EXPECT_EQ(g_updates, (std::vector<std::pair<int, std::string>>{{QWXUpdates::kRemoved, "main"}}));
  EXPECT_FALSE(main->GetParent());
  EXPECT_EQ(root->Children().size(), 1u);
}

TEST_F(QWXObjectBasics, ReceivingRefusesItselfItsChildrenAndItsAncestors) {
  QWXObjectRef root = NewNode(QWXObjectRef(), "root", true);
  QWXObjectRef folder = NewNode(root, "folder");
  root->AddChild(folder, false, false);
  QWXObjectRef item = NewNode(folder, "item");
  folder->AddChild(item, false, false);
  QWXObjectRef other = NewNode(QWXObjectRef(), "other");
  EXPECT_FALSE(folder->CanReceive(folder));
  // The item already lies in this folder.
  EXPECT_FALSE(folder->CanReceive(item));
  // The root is two levels above the item, so the check has to climb past the direct parent.
  // Accepting it would put the tree inside itself.
  EXPECT_FALSE(item->CanReceive(root));
  EXPECT_TRUE(folder->CanReceive(other));
  EXPECT_TRUE(item->CanReceive(NewNode(QWXObjectRef(), "x")));
}

TEST_F(QWXObjectBasics, ListingRunsOnceAndAnnouncesTheChildrenEachTime) {
  TwoItems ops;
  QWXObjectRef root = NewNode(QWXObjectRef(), "root", true);
  // SetOps belongs to Node, not to the base class, hence the cast.
  static_cast<Node*>(root.Get())->SetOps(&ops);
  root->CreateChildren();
  // The second call lists nothing but announces the children again: one listing, two children, and
  // four updates in the order x, y, x, y.
  root->CreateChildren();
  EXPECT_EQ(g_listings, 1);
  EXPECT_EQ(root->Children().size(), 2u);
  EXPECT_EQ(g_updates, (std::vector<std::pair<int, std::string>>{
                           {QWXUpdates::kListed, "x"}, {QWXUpdates::kListed, "y"},
                           {QWXUpdates::kListed, "x"}, {QWXUpdates::kListed, "y"}}));
}

TEST_F(QWXObjectBasics, PlaceholdersAndRefresh) {
  QWXObjectRef root = NewNode(QWXObjectRef(), "root", true);
  root->EnsurePlaceholder();
  ASSERT_TRUE(root->Placeholder());
  // The stored field marks the placeholder, while the key it answers is empty. The updates below
  // therefore show an empty string for it.
  EXPECT_EQ(root->Placeholder()->KeyNameField(), "_placeholder");
  g_updates.clear();
  root->EnsurePlaceholder();  // one already: announced again, nothing made
  EXPECT_EQ(root->Children().size(), 1u);
  // The placeholder's key is empty.
  EXPECT_EQ(g_updates, (std::vector<std::pair<int, std::string>>{{QWXUpdates::kListed, ""}}));
  g_updates.clear();
  // Order matters to whoever shows the tree: the start is announced, then the removal of the old
  // child, then the change as a whole. No operations were set on this root, so no child takes the
  // placeholder's place.
  root->Refresh();
  EXPECT_FALSE(root->Placeholder());
  EXPECT_TRUE(root->Children().empty());
  EXPECT_EQ(g_updates, (std::vector<std::pair<int, std::string>>{{QWXUpdates::kRefreshBegins, "root"},
                                                                 {QWXUpdates::kRemoved, ""},
                                                                 {QWXUpdates::kChildrenChanged, "root"}}));
}

TEST_F(QWXObjectBasics, NamesHoldTheirGlyphs) {
  // Outlives the named object, whose destructor gives its glyphs back, so the counts can still be
  // read after the block.
  QWXGlyphCache cache;
  {
    QWXObjectRef named(new Node(QWXObjectRef(), "k", false, &cache));
    named->SetName("AB");
    EXPECT_EQ(cache.GetEntry(0, 'A').count, 2);  // the name and the decorated name
    // The mark is in the decorated name alone, so it counts once where a letter of the name counts
    // twice.
    EXPECT_EQ(cache.GetEntry(3, 0x7B).count, 1);  // the read-only mark
    named->SetName("AB");  // the same name: nothing changes
    EXPECT_EQ(cache.GetEntry(0, 'A').count, 2);
    named->SetName("B");
    // From "AB" to "B" both uses of A are released, while B is held by the new name and stays at
    // 2.
    EXPECT_EQ(cache.GetEntry(0, 'A').count, 0);
    EXPECT_EQ(cache.GetEntry(0, 'B').count, 2);
  }
  EXPECT_EQ(cache.GetEntry(0, 'B').count, 0);
}

TEST_F(QWXObjectBasics, NamesColumnsAndOrder) {
  QWXObjectRef a = NewNode(QWXObjectRef(), "a");
  a->SetName("Beta");
  EXPECT_EQ(a->GetName(), "Beta");
  // The literal is split because B and e are hex digits too: written in one piece, the escape
  // would run on into the name.
  EXPECT_EQ(a->DecoratedName(), "\xEE\x7B" "Beta");
  EXPECT_EQ(a->GetColumnText(0), "Beta");
  EXPECT_EQ(a->GetColumnText(1), "");
  QWXObjectRef b = NewNode(QWXObjectRef(), "b");
  b->SetName("alpha");
  // Case is ignored. By plain byte values "Beta" would come before "alpha", since B is 42 hex and
  // a is 61 hex.
  EXPECT_GT(CompareObjects(a, b), 0);
  EXPECT_EQ(CompareNamesIgnoringMark("\xEE\x7B" "ALPHA", "alpha"), 0);
  EXPECT_EQ(GetMemoryTypeName(3), "Integer");
  // A type number without a name gives this text, not an empty string.
  EXPECT_EQ(GetMemoryTypeName(200), "Unknown");
}

}  // namespace
