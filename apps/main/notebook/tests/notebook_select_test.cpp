// The band over several strips: Select All, deleting and cutting the band
// (with and without undo), the formats a copied band offers, and pasting
// copied strips as strips.
#include <gtest/gtest.h>

#include "apps/main/notebook/tests/notebook_window_fixture.h"
#include "apps/main/notebook/worksheaf_clipboard.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "storage/hooks/heap_check.h"

namespace {

using notebookwindow::BelowStripReserve;
using notebookwindow::Clicked;
using notebookwindow::NotebookWindowTest;

// Selects the strips of a small notebook with Select All and checks what delete, copy, cut, paste
// and an arrow key make of them. Commands go to the window, which owns the strips and the band;
// undo goes to the frame, which also holds the clipboard and the undo record. The messages are
// handled directly, so results can be checked right after each call.
class NotebookSelectTest : public NotebookWindowTest {
 protected:
  void Command(uint16_t command) { window->HandleMessage(PegMessage(Clicked(command), window, window)); }
  void Undo() { frame->HandleMessage(PegMessage(kMsgFrameUndo, frame, frame)); }
  size_t Strips() const { return window->Notebook()->strips.size(); }
  // A text strip "words" above a math strip "1+2".
  void TwoStrips() {
    // The fixture's notebook starts with one text strip, which is filled here instead of adding
    // another. That is why the count is 2 and not 3.
    ASSERT_TRUE(window->SetStripText(window->FirstStrip(), "words"));
    ASSERT_TRUE(window->InsertStripAfter(nullptr, window->NewMathStrip("1+2", false), false, false));
    ASSERT_EQ(Strips(), 2u);
  }
  // Null when the clipboard is empty or holds another kind of object. The object stays with the
  // frame, so tests do not delete it.
  QVClipboard* Clip() { return dynamic_cast<QVClipboard*>(frame->GetClipboardContents()); }
};

TEST_F(NotebookSelectTest, SelectAllTakesEveryStripAndDeletingThemLeavesOneEmptyTextStrip) {
  TwoStrips();
  Command(kCmdWshfSelectAll);
  ASSERT_TRUE(window->Selection().IsActive());
  EXPECT_EQ(window->Selection().StripsInBand().size(), 2u);
  for (PegThing* strip : window->Notebook()->strips)
    EXPECT_TRUE(WorksheafDocument::StripWindow(strip)->IsEverythingSelected());
  Command(kCmdWshfDelete);
  EXPECT_FALSE(window->Selection().IsActive());
  // A notebook is never left without a strip: once the whole band is gone, an empty text strip
  // takes its place.
  ASSERT_EQ(Strips(), 1u);
  EXPECT_TRUE(WorksheafModuleWindow::IsTextStrip(window->FirstStrip()));
  EXPECT_TRUE(window->IsEmptyNotebook());
  // One undo brings both strips back.
  Undo();
  ASSERT_EQ(Strips(), 2u);
  EXPECT_TRUE(WorksheafModuleWindow::IsMathInput(window->LastStrip()));
}

TEST_F(NotebookSelectTest, ACopiedBandOffersTheFormatsOfItsStripCount) {
  ASSERT_TRUE(window->SetStripText(window->FirstStrip(), "words"));
  Command(kCmdWshfSelectAll);
  Command(1027);
  QVClipboard* one = Clip();
  ASSERT_NE(dynamic_cast<WorksheafClipboard*>(one), nullptr);
  EXPECT_TRUE(one->HasFormat(kClipNotebookStrips));
  // One strip can be pasted into a math input, two cannot. With two strips the multi-line and
  // bitmap formats take the place of this one.
  EXPECT_TRUE(one->HasFormat(kClipMathInput));
  EXPECT_FALSE(one->HasFormat(kClipMultiLineMath));
  EXPECT_FALSE(one->HasFormat(kClipBitmap));
  EXPECT_EQ(one->GetText(), "words");

  window->Selection().EndSelection();
  ASSERT_TRUE(window->InsertStripAfter(nullptr, window->NewMathStrip("1+2", false), false, false));
  Command(kCmdWshfSelectAll);
  Command(1027);
  QVClipboard* two = Clip();
  ASSERT_NE(dynamic_cast<WorksheafClipboard*>(two), nullptr);
  EXPECT_TRUE(two->HasFormat(kClipNotebookStrips));
  EXPECT_FALSE(two->HasFormat(kClipMathInput));
  EXPECT_TRUE(two->HasFormat(kClipMultiLineMath));
  EXPECT_TRUE(two->HasFormat(kClipBitmap));
  EXPECT_EQ(two->GetText(), "words\r1+2");
  // Copying leaves the notebook as it was.
  EXPECT_EQ(Strips(), 2u);
}

TEST_F(NotebookSelectTest, CutStripsPasteBackAsStrips) {
  TwoStrips();
  Command(kCmdWshfSelectAll);
  Command(1026);
  ASSERT_EQ(Strips(), 1u);
  Command(kCmdWshfPaste);
  // The empty strip left by the cut stays and the two pasted strips follow it, which makes 3 and
  // puts the math strip at index 2.
  ASSERT_EQ(Strips(), 3u);
  QVString text;
  WorksheafDocument::StripWindow(window->Notebook()->strips[2])->CopyLinearText(text, false);
  EXPECT_STREQ(text.Text(), "1+2");
  EXPECT_TRUE(WorksheafModuleWindow::IsMathInput(window->Notebook()->strips[2]));
}

TEST_F(NotebookSelectTest, StripsTallerThanTheColumnTakesAreNotPasted) {
  auto* tall = new WorksheafDocument;
  // The document then frees its strips when it goes, which is needed here because no window ever
  // takes them over.
  tall->ownsStrips = 1;
  for (int i = 0; i < 2; ++i) {
    WorksheafTextWindowQV* strip = window->NewTextStrip("x");
    ASSERT_NE(strip, nullptr);
    // Each strip fits a 16-bit coordinate by itself, but two of about 17000 reach about 34000,
    // past the 32767 such a coordinate can hold.
    strip->Resize(PegRect::Make(3, 0, 300, 17000));
    tall->InsertStrip(tall->strips.size(), strip);
  }
  frame->SetClipboardContents(new WorksheafClipboard(tall));
  Command(kCmdWshfPaste);
  EXPECT_EQ(Strips(), 1u);
  // A refused paste must not leave an undo record that would take back nothing.
  EXPECT_EQ(frame->UndoRecord(), nullptr);
}

TEST_F(NotebookSelectTest, BelowTheStripReserveADeletedBandWritesNoUndo) {
  TwoStrips();
  Command(kCmdWshfSelectAll);
  // The hook is global, so it covers the delete alone and is removed straight after; otherwise
  // later tests would also run short of memory.
  SetCheckHeapAvailableHook(BelowStripReserve);
  Command(kCmdWshfDelete);
  SetCheckHeapAvailableHook(nullptr);
  EXPECT_EQ(frame->UndoRecord(), nullptr);
  // Even with no record written, the group around the delete has to be closed, or later changes
  // would fall into it.
  EXPECT_FALSE(window->UndoGroupOpen());
}

TEST_F(NotebookSelectTest, AnArrowKeyEndsTheBandWithoutChangingTheStrips) {
  TwoStrips();
  Command(kCmdWshfSelectAll);
  PegMessage key(kMsgKey, window, window);
  key.SetKey(607);
  window->HandleMessage(key);
  EXPECT_FALSE(window->Selection().IsActive());
  EXPECT_EQ(Strips(), 2u);
  // The editors' own selections must go too, not just the notebook's band.
  for (PegThing* strip : window->Notebook()->strips)
    EXPECT_FALSE(WorksheafDocument::StripWindow(strip)->SelectionShown);
}

}  // namespace
