// Undo records and groups as the application frame holds them.
#include "framework/documents/qv_undo_thing.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/controls/qv_keyboard_owner.h"
#include "framework/qv_main_frame.h"
#include "guikit/screen/peg_screen.h"
#include "testing/kit_fixture.h"

namespace {

std::string log;

class NamedRecord : public QVUndoThing {
 public:
  NamedRecord(char name, bool ownedElsewhere = false) : name_(name), owned_(ownedElsewhere) {}
  ~NamedRecord() override { log += std::string("~") + name_; }
  void Undo() override {
    log += name_;
    if (replaceOnUndo != nullptr) {
      replaceOnUndo->MakeCurrent();
      replaceOnUndo = nullptr;
    }
  }
  bool IsOwnedElsewhere() const override { return owned_; }
  void OnDiscard() override { log += std::string("d") + name_; }
  QVUndoThing* replaceOnUndo = nullptr;

 private:
  char name_;
  bool owned_;
};

class UndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.clear();
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    run.manager().AddChild(frame, false);
    run.screen().EndDraw();
  }
  void TearDown() override {
    DeleteKeyboardOwner();
    DeleteKeyboardFactory();
  }
  qvtest::KitRun run;
  QVMainFrame* frame = nullptr;
};

// A window that keeps an undo record of its own, as math lines do.
class WindowWithRecord : public PegThing {
 public:
  WindowWithRecord() : PegThing(PegRect::Make(10, 80, 100, 100), 0, 0) {}
  NamedRecord record{'W', true};
};

TEST_F(UndoTest, RecordsOfWindowsDestroyedWithTheFrameDoNotReachTheHalfDestroyedFrame) {
  // The frame's children go in the kit's base destructor, when the frame is
  // no longer a frame but still listed with the manager (the sanitizer run
  // checks that nobody casts it back).
  auto* window = new WindowWithRecord;
  frame->AddChild(window, false);
  window->record.MakeCurrent();
  delete frame;
  frame = nullptr;
  EXPECT_EQ(GetMainFrame(), nullptr);
  EXPECT_NE(log.find("~W"), std::string::npos);
}

TEST_F(UndoTest, GroupUndoesNewestFirstAndRedoesTheOtherWay) {
  QVUndoGroup group;
  group.Add(new NamedRecord('A'));
  group.Add(new NamedRecord('B'));
  group.Add(nullptr);
  group.Add(new NamedRecord('C'));
  EXPECT_EQ(group.Count(), 3);
  group.Undo();
  EXPECT_EQ(log, "CBA");
  group.Undo();
  EXPECT_EQ(log, "CBAABC");
}

TEST_F(UndoTest, DiscardingAGroupDeletesOnlyRecordsItOwns) {
  NamedRecord kept('K', true);
  auto* group = new QVUndoGroup;
  group->Add(new NamedRecord('X'));
  group->Add(&kept);
  group->MakeCurrent();
  EXPECT_EQ(frame->UndoRecord(), group);
  frame->SetUndoRecord(nullptr);  // the frame drops and deletes the group
  EXPECT_EQ(log, "dX~XdK");  // oldest first, each record discarded in turn
  EXPECT_EQ(frame->UndoRecord(), nullptr);
}

TEST_F(UndoTest, ARecordReplacingTheFrameRecordDuringAGroupRunLeavesTheGroupCurrent) {
  auto* group = new QVUndoGroup;
  auto* inner = new NamedRecord('A');
  inner->replaceOnUndo = new NamedRecord('N');
  group->Add(inner);
  group->MakeCurrent();
  group->Undo();
  EXPECT_EQ(frame->UndoRecord(), group);
  EXPECT_EQ(log, "AdN~N");  // the record set meanwhile is dropped
  group->Undo();
  frame->SetUndoRecord(nullptr);
  EXPECT_EQ(log, "AdN~NAdA~A");
}

TEST_F(UndoTest, ARecordDestroyedWhileCurrentIsForgotten) {
  {
    NamedRecord local('L', true);
    local.MakeCurrent();
    EXPECT_EQ(frame->UndoRecord(), &local);
  }
  EXPECT_EQ(frame->UndoRecord(), nullptr);
  EXPECT_EQ(log, "~L");
}

}  // namespace
