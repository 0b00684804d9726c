// The object layers: a client object's versions and commit, menu objects,
// the placeholder's answers and the search of an object by its path.
#include <gtest/gtest.h>

#include <string>

#include "exchange/objects/qwx_listeners.h"
#include "exchange/objects/qwx_templates.h"

namespace {

// Checks the layers built on the base object: version answers and commits that go to a client,
// menu ids chosen by a menu object, the placeholder's fixed answers, and the search by path.
// Versioned counts in g_commits the commits that arrive, including one sent from a child. PathNode
// makes the children named in later only when it is listed, and g_searchListings counts those
// listings, so the search test can tell which folders were entered. Each counter is reset in the
// test that reads it.
int g_commits = 0;
int g_searchListings = 0;

class Versioned : public QWXClient {
 public:
  Versioned(int major, int minor) : major_(major), minor_(minor) {}
  bool IsReadOnly() override { return false; }
  int GetMajorVersion() override { return major_; }
  int GetMinorVersion() override { return minor_; }
  void Commit() override { ++g_commits; }

 private:
  int major_, minor_;
};

// A folder-like node whose children are made when it is listed.
class PathNode : public QWXObject {
 public:
  PathNode(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key, QWXGlyphCache* cache,
           int type = kFolder)
      : QWXObject(document, std::move(parent), key, cache), type_(type) {}
  int GetObjectType() const override { return type_; }
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  std::string GetKeyName() const override { return KeyNameField(); }
  int GetIconIndex() const override { return QWXIcons::kFolderClosed; }
  void CreateChildren() override {
    // Together with MarkListed below, this keeps a second search from adding the same children
    // again.
    if (!IsNotListed()) return;
    ++g_searchListings;
    for (const std::string& name : later) {
      // The comparison is case-sensitive: a name with ".qvz" becomes an item, while "X.QVZ", used
      // below, becomes a folder. The search finds it all the same, since it goes by the key.
      QWXObjectRef child(new PathNode(nullptr, QWXObjectRef(this), name, nullptr, name.find(".qvz") != std::string::npos ? kItem : kFolder));
      AddChild(child, false, false);
    }
    MarkListed();
  }
  std::vector<std::string> later;

 private:
  int type_;
};

using VersionedNode = ClientQWXObject<PathNode>;

TEST(ObjectLayers, AClientObjectAsksItsClient) {
  // Current and older are not opposites. Versions 3.0 and 4.1 are current and 2.0 is older, but 3
  // with a minor version of -1 is neither.
  struct Case {
    int major, minor;
    bool current, older;
  } cases[] = {{3, 0, true, false}, {2, 0, false, true}, {3, -1, false, false}, {4, 1, true, false}};
  for (const Case& c : cases) {
    QWXObjectRef object(new VersionedNode(nullptr, QWXObjectRef(), "x", nullptr, new Versioned(c.major, c.minor)));
    EXPECT_EQ(object->IsCurrentVersion(), c.current) << c.major << "." << c.minor;
    EXPECT_EQ(object->IsOlderVersion(), c.older) << c.major << "." << c.minor;
    // An object that has a client is its own client object, so the way up to the client ends here.
    EXPECT_EQ(object->GetClientObject().Get(), object.Get());
  }
  // Children find the client (and commit through it) by their parent.
  g_commits = 0;
  QWXObjectRef parent(new VersionedNode(nullptr, QWXObjectRef(), "p", nullptr, new Versioned(3, 0)));
  // A plain node without a client of its own, so GetClient and Commit have to go up through the
  // parent.
  QWXObjectRef child(new PathNode(nullptr, parent, "c", nullptr));
  parent->AddChild(child, false, false);
  EXPECT_EQ(child->GetClient(), parent->GetClient());
  child->Commit();
  EXPECT_EQ(g_commits, 1);
}

TEST(ObjectLayers, MenusAndThePlaceholdersAnswers) {
  const HandheldAssistantMenus assistant;
  EXPECT_EQ(assistant.GetOwnMenu(false), 247);
  // Id 0 stands for no menu, and QWXMenuResource turns it into an empty list.
  EXPECT_EQ(assistant.GetFolderMenu(false), 0);  // no menu for its folders
  EXPECT_EQ(assistant.GetItemMenu(true), 0);
  // The flag means read-only: the assistant's items have menu 271 when writable and none when
  // read-only.
  EXPECT_EQ(assistant.GetItemMenu(false), 271);
  const StateFileMenus state;
  EXPECT_EQ(state.GetFolderMenu(true), 204);
  EXPECT_EQ(state.GetFolderMenu(false), 198);
  EXPECT_EQ(state.GetItemMenu(true), 220);

  // The menus the ids name.
  const std::vector<QWXMenuItem> folderReadOnly = QWXMenuResource(state.GetFolderMenu(true));
  ASSERT_EQ(folderReadOnly.size(), 5u);
  EXPECT_STREQ(folderReadOnly[2].text, "Paste");
  // Read-only leaves Paste in its place but disabled, so the entries after it keep their
  // positions.
  EXPECT_FALSE(folderReadOnly[2].enabled);
  EXPECT_EQ(folderReadOnly[3].command, 32863);
  const std::vector<QWXMenuItem> assistantItems = QWXMenuResource(assistant.GetItemMenu(false));
  ASSERT_EQ(assistantItems.size(), 2u);
  EXPECT_EQ(assistantItems[1].command, 32773);
  EXPECT_TRUE(QWXMenuResource(0).empty());

  QWXObjectRef dummy(new DummyQWXObject(nullptr, QWXObjectRef(), "_placeholder", nullptr));
  // Type 0 and icon -1 keep the placeholder apart from real nodes.
  EXPECT_EQ(dummy->GetObjectType(), 0);
  EXPECT_EQ(dummy->GetIconIndex(), -1);
  EXPECT_EQ(dummy->GetKeyName(), "");
  EXPECT_FALSE(dummy->CanDrag());
  EXPECT_TRUE(dummy->CanDelete());
  EXPECT_FALSE(dummy->CanDeleteChildren());
  // Succeeds without a client or a parent, so a placeholder can always be cleared away.
  EXPECT_TRUE(dummy->Delete());
}

TEST(ObjectLayers, APathSearchDescendsThroughPrefixesOnly) {
  using Root = RootQWXObject<PathNode>;
  QWXObjectRef root(new Root(nullptr, QWXObjectRef(), "", nullptr, QWXObjectTypes::kComputerRoot));
  // Adds without an announcement and without a check for duplicates, and returns the child so that
  // a test can go on using it.
  auto add = [](const QWXObjectRef& parent, const std::string& key, int type) {
    QWXObjectRef child(new PathNode(nullptr, parent, key, nullptr, type));
    parent->AddChild(child, false, false);
    return child;
  };
  // Added first, so it comes before Data in the search and is the front child detached further
  // down.
  add(root, "/home/u/Data/x.qvz", QWXObjectTypes::kBookmark);  // bookmarks are not searched below
  add(root, "/home/u/Other", QWXObjectTypes::kFolder);
  QWXObjectRef data = add(root, "/home/u/Data", QWXObjectTypes::kFolder);
  // These children do not exist until Data is listed, so finding one proves that the search listed
  // it.
  static_cast<PathNode*>(data.Get())->later = {"/home/u/Data/sub", "/home/u/Data/X.QVZ"};
  g_searchListings = 0;
  // Written with "data" where the keys have "Data": the search ignores case.
  QWXObjectRefByPath search("/home/u/data/x.qvz");
  ResolveObjectPath(root, search);
  ASSERT_TRUE(search.Found());
  // The bookmark with the very path matched first (roots never match).
  EXPECT_EQ(search.Object()->GetObjectType(), QWXObjectTypes::kBookmark);

  QWXObjectRefByPath inFolder("/home/u/Data/X.QVZ");
  root->Children().front()->Detach();  // without the bookmark
  // "/home/u/Data" is a prefix of the path, so Data is listed and its children are compared.
  // "/home/u/Other" is not a prefix and stays closed.
  ResolveObjectPath(root, inFolder);
  ASSERT_TRUE(inFolder.Found());
  EXPECT_EQ(inFolder.Object()->GetKeyName(), "/home/u/Data/X.QVZ");
  // The counter was reset before the first search, so a count of 1 also shows that the first
  // search stopped at the bookmark without listing Data.
  EXPECT_EQ(g_searchListings, 1);  // Data was listed on the way; Other was not entered
}

}  // namespace
