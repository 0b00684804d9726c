// The notebook's undo: one group per operation, undone and redone through
// the frame's undo command, and the strips a discarded record owns.
#include <gtest/gtest.h>

#include "apps/main/notebook/tests/notebook_window_fixture.h"
#include "apps/main/notebook/worksheaf_undo.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "matheditor/math_window.h"
#include "mathobjects/linear_math_object.h"
#include "storage/hooks/heap_check.h"
#include "apps/main/runcas_module_window.h"

namespace {

using notebookwindow::BelowStripReserve;
using notebookwindow::Clicked;
using notebookwindow::NotebookWindowTest;

// A math strip that counts its deletions.
class CountedStrip : public WorksheafMathWindowQV {
 public:
  // The counter is held by reference, so a strip has to be gone before the test's local variable
  // is. Both tests that use it end with the count equal to the number of strips they made.
  explicit CountedStrip(int& deleted)
      : WorksheafMathWindowQV(PegRect::Make(0, 0, 300, 33), 0, 0, kMathStripBufferSize), deleted_(deleted) {
    GetInnerWindow()->SetMathObject(EmptyLineContent());
  }
  ~CountedStrip() override { ++deleted_; }

 private:
  int& deleted_;
};

class NotebookUndoTest : public NotebookWindowTest {
 protected:
  // One message serves for undo and redo: sent a second time, it reverses what the first one did.
  void Undo() { frame->HandleMessage(PegMessage(kMsgFrameUndo, frame, frame)); }
  void Command(uint16_t command) { window->HandleMessage(PegMessage(Clicked(command), window, window)); }
  size_t Strips() const { return window->Notebook()->strips.size(); }
};

TEST_F(NotebookUndoTest, UndoingAnInsertionRemovesTheStripAndRedoPutsItBackAfterTheSameNeighbour) {
  PegThing* text = window->FirstStrip();
  window->FocusStrip(text, false);
  Command(kCmdWshfInsertMath);
  ASSERT_EQ(Strips(), 2u);
  PegThing* math = window->LastStrip();
  ASSERT_TRUE(WorksheafModuleWindow::IsMathInput(math));
  EXPECT_EQ(window->FocusedStrip(), math);

  Undo();
  ASSERT_EQ(Strips(), 1u);
  EXPECT_EQ(window->FirstStrip(), text);
  EXPECT_EQ(window->FocusedStrip(), text);
  // The strip is out of the window but still read here, so the undo record has to keep it alive.
  // The redo below must put back this same object, not a copy.
  EXPECT_EQ(math->parent, nullptr);

  Undo();
  ASSERT_EQ(Strips(), 2u);
  EXPECT_EQ(window->Notebook()->strips[0], text);
  EXPECT_EQ(window->Notebook()->strips[1], math);
  EXPECT_EQ(window->FocusedStrip(), math);
  // The count is a field beside the vector, so it is checked on its own to show that a redo
  // updates both.
  EXPECT_EQ(window->Notebook()->stripCount, 2);
}

TEST_F(NotebookUndoTest, ADeletionAtTheTopComesBackAtTheHead) {
  WorksheafMathWindowQV* math = window->NewMathStrip("1+2", false);
  // With the math strip first, its later deletion leaves no preceding neighbour to come back
  // after; the undo has to place it at the head.
  ASSERT_TRUE(window->InsertStripBefore(window->FirstStrip(), math));
  ASSERT_EQ(window->FirstStrip(), math);
  window->FocusStrip(math, false);
  Command(kCmdWshfDelete);
  ASSERT_EQ(Strips(), 1u);
  EXPECT_NE(window->FirstStrip(), math);

  Undo();
  ASSERT_EQ(Strips(), 2u);
  EXPECT_EQ(window->FirstStrip(), math);
  EXPECT_EQ(math->parent, window);
  EXPECT_EQ(window->FocusedStrip(), math);
}

TEST_F(NotebookUndoTest, DiscardingADeletionDeletesTheStripAndAnInsertionsLeavesIt) {
  int deleted = 0;
  auto* removed = new CountedStrip(deleted);
  ASSERT_TRUE(window->InsertStripAfter(nullptr, removed, false, false));
  window->BeginUndoGroup();
  window->RemoveFromNotebook(removed, true, true);
  window->EndUndoGroup();
  ASSERT_NE(frame->UndoRecord(), nullptr);
  // The removal inside a group only hands the strip to the record; the count stays 0 until that
  // record is dropped.
  EXPECT_EQ(deleted, 0);
  frame->SetUndoRecord(nullptr);
  EXPECT_EQ(deleted, 1);

  auto* added = new CountedStrip(deleted);
  window->BeginUndoGroup();
  ASSERT_TRUE(window->InsertStripAfter(nullptr, added, false, false));
  window->EndUndoGroup();
  // The notebook still holds the added strip, so dropping the record of its insertion must not
  // delete it: the count stays 1.
  frame->SetUndoRecord(nullptr);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(window->LastStrip(), added);
  // An insertion undone is a strip out of the notebook again: its record owns it.
  window->BeginUndoGroup();
  window->RemoveFromNotebook(added, false, false);
  window->EndUndoGroup();
  // The first undo brings the strip back as the last one, the second takes it out again. Dropping
  // the record then deletes it, and the count goes from 1 to 2.
  Undo();
  EXPECT_EQ(window->LastStrip(), added);
  Undo();
  frame->SetUndoRecord(nullptr);
  EXPECT_EQ(deleted, 2);
}

TEST_F(NotebookUndoTest, AFontToggleUndoneTwiceShowsTheToggledFont) {
  PegThing* strip = window->FirstStrip();
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  ASSERT_TRUE(window->SetStripText(strip, "some words"));
  window->FocusStrip(strip, false);
  inner->SelectAll();
  // The content is fetched anew at each call, so the width is right even if a toggle or an undo
  // replaces the content object.
  const auto width = [&] { return inner->GetContent()->Width(); };
  const int before = width();
  Command(kCmdWshfFontToggle);
  const int toggled = width();
  // If both fonts gave the same width, the two checks after the undos could not tell them apart.
  ASSERT_NE(toggled, before);
  Undo();
  EXPECT_EQ(width(), before);
  Undo();
  EXPECT_EQ(width(), toggled);
}

TEST_F(NotebookUndoTest, BelowTheStripReserveADeletionWritesNoUndoAndDeletesTheStrip) {
  int deleted = 0;
  auto* strip = new CountedStrip(deleted);
  ASSERT_TRUE(window->InsertStripAfter(nullptr, strip, false, false));
  window->FocusStrip(strip, false);
  // The hook is set after the strip is in place, so that only the delete command runs short of
  // heap.
  SetCheckHeapAvailableHook(BelowStripReserve);
  Command(kCmdWshfDelete);
  // The hook is a global setting; it is taken off before the checks so that it cannot reach later
  // tests.
  SetCheckHeapAvailableHook(nullptr);
  EXPECT_EQ(deleted, 1);
  EXPECT_FALSE(window->UndoGroupOpen());
  EXPECT_EQ(frame->UndoRecord(), nullptr);
  EXPECT_EQ(Strips(), 1u);
}

TEST_F(NotebookUndoTest, NestedBracketsMakeOneGroupAndAnEmptyOneIsNotKept) {
  window->BeginUndoGroup();
  window->BeginUndoGroup();
  // Two begins need two ends: this one closes only the inner bracket, and the group stays open
  // until the outer end.
  window->EndUndoGroup();
  EXPECT_TRUE(window->UndoGroupOpen());
  window->EndUndoGroup();
  EXPECT_FALSE(window->UndoGroupOpen());
  // Nothing but the begin record: no undo step.
  EXPECT_EQ(frame->UndoRecord(), nullptr);
}

}  // namespace
