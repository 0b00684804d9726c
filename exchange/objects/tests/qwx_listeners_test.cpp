// Update listeners at a root: order, and listeners that add, remove or
// delete listeners while an announcement runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/objects/qwx_listeners.h"

namespace {

// Checks how a root keeps its listeners and calls them. A Recorder writes its name and the
// object's key to g_calls, so the order of calls can be compared as a list of strings. The fixture
// hangs a child below a root; a listener added at either one is kept by the root, and an update
// raised at the child passes the child along. Watcher shows the other way to listen, with member
// functions that stop being called when their owner goes.
std::vector<std::string> g_calls;

class PlainNode : public QWXObject {
 public:
  using QWXObject::QWXObject;
  int GetObjectType() const override { return kFolder; }
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  std::string GetKeyName() const override { return KeyNameField(); }
  int GetIconIndex() const override { return QWXIcons::kFolderClosed; }
};
using RootNode = RootQWXObject<PlainNode>;

// Records its name and runs an action when called.
class Recorder : public QWXObjectListener {
 public:
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  void OnUpdate(int, QWXObjectRef object) override {
    g_calls.push_back(name_ + ":" + object->GetKeyName());
    // Comes last because the action may delete this recorder, after which no member may be
    // touched.
    if (action) action();
  }
  std::function<void()> action;

 private:
  std::string name_;
};

class Listeners : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  // Declared before child_, whose initializer already uses it.
  QWXObjectRef root_{new RootNode(nullptr, QWXObjectRef(), "root", nullptr)};
  QWXObjectRef child_ = [this] {
    QWXObjectRef child(new PlainNode(nullptr, root_, "child", nullptr));
    root_->AddChild(child, false, false);
    return child;
  }();
};

TEST_F(Listeners, CalledInOrderForTheirCodeOnly) {
  Recorder a("a"), b("b"), other("other");
  child_->AddListener(QWXUpdates::kRenamed, &a);
  child_->AddListener(QWXUpdates::kRenamed, &b);
  child_->AddListener(QWXUpdates::kRenamed, &a);  // twice: called twice
  // Registered for another code, so it must stay out of the calls below.
  root_->AddListener(QWXUpdates::kRemoved, &other);
  child_->RaiseUpdate(QWXUpdates::kRenamed);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:child", "b:child", "a:child"}));
  g_calls.clear();
  root_->RaiseUpdate(QWXUpdates::kListed);  // no listeners: nothing
  EXPECT_TRUE(g_calls.empty());
  // Added through the child, removed through the root: both reach the same list. The earliest
  // registration goes, which leaves b before a; dropping the later one would have left a before b.
  root_->RemoveListener(QWXUpdates::kRenamed, &a);  // one registration at a time
  child_->RaiseUpdate(QWXUpdates::kRenamed);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b:child", "a:child"}));
}

TEST_F(Listeners, ChangesDuringAnAnnouncement) {
  Recorder a("a"), b("b"), c("c"), late("late");
  auto* removesItself = &a;
  // Removing the entry being called must not make the walk skip b, which moves up into its place.
  a.action = [&] { root_->RemoveListener(QWXUpdates::kRenamed, removesItself); };
  b.action = [&] { root_->RemoveListener(QWXUpdates::kRenamed, &c); };
  for (Recorder* r : {&a, &b, &c}) root_->AddListener(QWXUpdates::kRenamed, r);
  Recorder d("d");
  // Stands behind c, so its call shows that the walk goes on past an entry removed ahead of it.
  root_->AddListener(QWXUpdates::kRenamed, &d);
  d.action = [&] {
    root_->AddListener(QWXUpdates::kRenamed, &late);
    // Without this, the second announcement would add late once more and call it twice.
    d.action = nullptr;
  };
  child_->RaiseUpdate(QWXUpdates::kRenamed);
  // a removed itself, b removed c before its turn, late was added by d and
  // called at the end of the same announcement.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:child", "b:child", "d:child", "late:child"}));
  g_calls.clear();
  child_->RaiseUpdate(QWXUpdates::kRenamed);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b:child", "d:child", "late:child"}));
}

TEST_F(Listeners, AListenerMayDeleteItself) {
  auto* once = new Recorder("once");
  once->action = [&] {
    // Must come before the delete, or the next announcement would call a destroyed object.
    root_->RemoveListener(QWXUpdates::kRenamed, once);
    delete once;
  };
  Recorder after("after");
  root_->AddListener(QWXUpdates::kRenamed, once);
  // Shows that the walk survives the deletion, and the second announcement shows that only this
  // listener is left.
  root_->AddListener(QWXUpdates::kRenamed, &after);
  child_->RaiseUpdate(QWXUpdates::kRenamed);
  child_->RaiseUpdate(QWXUpdates::kRenamed);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"once:child", "after:child", "after:child"}));
}

// A class that listens with its own member functions.
class Watcher : public MemberListenerOwner<Watcher> {
 public:
  void Renamed(QWXObjectRef object) { g_calls.push_back("renamed:" + object->GetKeyName()); }
  // ListenTo accepts handlers of either return type, void above and int here.
  int Removed(QWXObjectRef object) {
    g_calls.push_back("removed:" + object->GetKeyName());
    return 0;
  }
};

TEST_F(Listeners, MemberListenersLiveAsLongAsTheirOwner) {
  {
    Watcher watcher;
    watcher.ListenTo(child_, QWXUpdates::kRenamed, &Watcher::Renamed);
    watcher.ListenTo(child_, QWXUpdates::kRemoved, &Watcher::Removed);
    child_->RaiseUpdate(QWXUpdates::kRenamed);
    // The removal is raised while the child still knows its parent, so it reaches the watcher
    // through the root.
    child_->Detach();
  }
  EXPECT_EQ(g_calls, (std::vector<std::string>{"renamed:child", "removed:child"}));
  g_calls.clear();
  // Raised at the root because the detached child no longer leads to one. The watcher's block has
  // ended, so nobody may be called.
  root_->RaiseUpdate(QWXUpdates::kRenamed);
  EXPECT_TRUE(g_calls.empty());
}

}  // namespace
