// The band dragged with the pen: one strip's editor takes a band inside it
// as its own selection, a band over parts of two strips deletes into one
// strip of the rest, the pen on the margin drags a band over whole strips,
// the drag timer scrolls the column, a tap makes no band, and undo's saved
// state puts a band back.
#include <gtest/gtest.h>

#include <string>

#include "apps/main/notebook/tests/notebook_window_fixture.h"
#include "apps/main/worksheaf_math_window.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"
#include "testing/kit_input.h"

namespace {

using notebookwindow::Clicked;
using notebookwindow::NotebookWindowTest;

// Builds bands over strips and checks the focus, the pointer capture and the strips they leave. A
// band starts in one of two ways: Drag calls the selection object itself and routes just the lift
// through the kit, while Pen hands pointer messages straight to the window. Points are worked out
// from the strips' rectangles, so the tests that drag flush the run first and measure afterwards.
// Once the pen is up, the capture count must be back at 0.
std::string StripText(PegThing* strip) {
  QVString text;
  if (MathWindowQV* inner = WorksheafDocument::StripWindow(strip)) inner->CopyLinearText(text, false);
  return text.Text();
}

// A point of a strip's editor: fraction of its width, at its middle.
PegPoint InEditor(PegThing* strip, int percent) {
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  const PegRect& r = inner->outer;
  // Percent is taken of the content's width when there is any, so that a point falls on the text
  // and not in the blank space to its right. With left 10 and a content box ending at 80, right is
  // 90 and 50 percent gives 10 + 80 * 50 / 100 = 50. Empty content falls back to the full strip.
  const int16_t right = inner->Content->Box.right > 0 ? static_cast<int16_t>(r.left + inner->Content->Box.right) : r.right;
  return PegPoint{static_cast<int16_t>(r.left + (right - r.left) * percent / 100),
                  static_cast<int16_t>((r.top + r.bottom) / 2)};
}

class NotebookBandTest : public NotebookWindowTest {
 protected:
  void Command(uint16_t command) { window->HandleMessage(PegMessage(Clicked(command), window, window)); }
  size_t Strips() const { return window->Notebook()->strips.size(); }
  // The message skips the kit's routing, so the window gets it whoever holds the capture. Use
  // qvtest::Route where the capture itself is under test.
  void Pen(uint16_t type, PegPoint p) {
    PegMessage m(type, window, window);
    m.SetPoint(p.x, p.y);
    window->HandleMessage(m);
  }
  // A band started at from, dragged to to, and the pen lifted there (the
  // kit delivers the lift to whoever holds the pointer then).
  void Drag(PegPoint from, PegPoint to) {
    window->Selection().BeginSelection(from);
    window->Selection().ExtendSelection(to);
    qvtest::Route(run, kMsgPointerUp, to.x, to.y);
  }
};

TEST_F(NotebookBandTest, ABandInsideOneMathStripBecomesItsOwnSelection) {
  WorksheafMathWindowQV* math = window->NewMathStrip("123456", false);
  ASSERT_TRUE(window->InsertStripAfter(nullptr, math, false, false));
  run.Flush();
  Drag(InEditor(math, 20), InEditor(math, 70));
  // A band that stays inside one strip is handed to that strip's editor at the lift: the
  // notebook's own band ends, and the editor gets the focus and shows a partial selection.
  EXPECT_FALSE(window->Selection().IsActive());
  MathWindowQV* inner = WorksheafDocument::StripWindow(math);
  EXPECT_EQ(run.manager().GetFocus(), inner);
  EXPECT_NE(inner->SelectionShown, 0);
  EXPECT_FALSE(inner->IsEverythingSelected());
  EXPECT_EQ(run.manager().CaptureCount(), 0);
}

TEST_F(NotebookBandTest, DeletingABandOverPartsOfTwoStripsLeavesOneStripOfTheRest) {
  ASSERT_TRUE(window->SetStripText(window->FirstStrip(), "abcdefgh"));
  ASSERT_TRUE(window->InsertStripAfter(nullptr, window->NewTextStrip("ijklmnop"), false, false));
  run.Flush();
  PegThing* first = window->FirstStrip();
  PegThing* second = window->LastStrip();
  Drag(InEditor(first, 50), InEditor(second, 50));
  ASSERT_TRUE(window->Selection().IsActive());
  EXPECT_EQ(window->Selection().StripsInBand().size(), 2u);
  EXPECT_FALSE(WorksheafDocument::StripWindow(first)->IsEverythingSelected());
  Command(kCmdWshfDelete);
  ASSERT_EQ(Strips(), 1u);
  const std::string rest = StripText(window->FirstStrip());
  // Where the cut falls depends on character widths, so only the outer letters are checked. Both
  // strips together held 16 letters, and a shorter rest proves that something went from the
  // middle.
  EXPECT_EQ(rest.substr(0, 2), "ab");
  EXPECT_EQ(rest.substr(rest.size() - 2), "op");
  EXPECT_LT(rest.size(), 16u);
}

TEST_F(NotebookBandTest, ThePenOnTheMarginDragsABandOverWholeStrips) {
  ASSERT_TRUE(window->SetStripText(window->FirstStrip(), "one"));
  ASSERT_TRUE(window->InsertStripAfter(nullptr, window->NewTextStrip("two"), false, false));
  ASSERT_TRUE(window->InsertStripAfter(nullptr, window->NewTextStrip("three"), false, false));
  run.Flush();
  PegThing* first = window->FirstStrip();
  PegThing* second = window->Notebook()->strips[1];
  const PegPoint from{static_cast<int16_t>(window->client.left + 1), static_cast<int16_t>(first->outer.top + 1)};
  // The band ends at the second strip's bottom edge, which keeps "three" out of it and out of the
  // copied text below.
  const PegPoint to{static_cast<int16_t>(window->client.left + 1), static_cast<int16_t>(second->outer.bottom)};
  Pen(kMsgPointerDown, from);
  EXPECT_TRUE(window->Selection().IsDragging());
  // The window must hold the capture from the press on, or moves over an editor would go to that
  // editor.
  EXPECT_EQ(run.manager().CaptureTop(), window);
  Pen(kMsgPointerMove, to);
  Pen(kMsgPointerUp, to);
  EXPECT_FALSE(window->Selection().IsDragging());
  EXPECT_EQ(run.manager().CaptureCount(), 0);
  ASSERT_TRUE(window->Selection().IsActive());
  ASSERT_EQ(window->Selection().StripsInBand().size(), 2u);
  // The pen touched just the margin, yet both strips are selected from end to end, unlike a band
  // that starts inside an editor.
  EXPECT_TRUE(WorksheafDocument::StripWindow(first)->IsEverythingSelected());
  EXPECT_TRUE(WorksheafDocument::StripWindow(second)->IsEverythingSelected());
  EXPECT_EQ(window->FocusedStrip(), nullptr);
  Command(1027);
  auto* clip = dynamic_cast<QVClipboard*>(frame->GetClipboardContents());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->GetText(), "one\rtwo");
}

TEST_F(NotebookBandTest, ThePenLeavingAnEditorWhileSelectingDragsABandFromItsCaret) {
  ASSERT_TRUE(window->SetStripText(window->FirstStrip(), "abcdefgh"));
  ASSERT_TRUE(window->InsertStripAfter(nullptr, window->NewTextStrip("ijklmnop"), false, false));
  run.Flush();
  PegThing* first = window->FirstStrip();
  PegThing* second = window->LastStrip();
  MathWindowQV* inner = WorksheafDocument::StripWindow(first);
  const PegPoint press = InEditor(first, 50);
  // This press goes through the kit so that the editor takes the capture itself, the state from
  // which the handover starts.
  qvtest::Route(run, kMsgPointerDown, press.x, press.y);
  ASSERT_EQ(run.manager().CaptureTop(), inner);
  // The editor reports the pen (in its client coordinates) over the next strip.
  const PegPoint pen = InEditor(second, 50);
  PegMessage left(kMsgMathPointerLeftSelecting, window, inner);
  // The window has to turn these back into its own coordinates. With the editor's client area at
  // left 10, a pen at 150 is reported as 140.
  left.SetPoint(static_cast<int16_t>(pen.x - inner->client.left), static_cast<int16_t>(pen.y - inner->client.top));
  window->HandleMessage(left);
  EXPECT_TRUE(window->Selection().IsDragging());
  EXPECT_EQ(run.manager().CaptureTop(), window);
  EXPECT_EQ(window->Selection().StripsInBand().size(), 2u);
  qvtest::Route(run, kMsgPointerUp, pen.x, pen.y);
  // A count of 0 shows that the editor's capture was released as well as the window's.
  EXPECT_EQ(run.manager().CaptureCount(), 0);
  ASSERT_TRUE(window->Selection().IsActive());
  // The band starts at the caret in the middle of the first strip, so that strip is selected in
  // part.
  EXPECT_FALSE(inner->IsEverythingSelected());
  EXPECT_NE(inner->SelectionShown, 0);
}

TEST_F(NotebookBandTest, ATapOnTheMarginMakesNoBand) {
  run.Flush();
  const PegPoint at{static_cast<int16_t>(window->client.left + 1), static_cast<int16_t>(window->FirstStrip()->outer.top + 2)};
  Pen(kMsgPointerDown, at);
  Pen(kMsgPointerUp, at);
  EXPECT_FALSE(window->Selection().IsActive());
  EXPECT_EQ(window->FocusedStrip(), window->FirstStrip());
  // The press may start the drag timer, but none of its messages may be left in the queue after
  // the lift.
  EXPECT_EQ(qvtest::CountQueued(run.queue(), kMsgTimer), 0);
}

TEST_F(NotebookBandTest, TheDragTimerScrollsTheColumnWhileThePenIsBelowIt) {
  Append(40);
  run.Flush();
  window->LayoutStrips(false, false);
  PegThing* first = window->FirstStrip();
  const int16_t top = first->outer.top;
  const PegPoint from{static_cast<int16_t>(window->client.left + 1), static_cast<int16_t>(first->outer.top + 1)};
  const PegPoint below{static_cast<int16_t>(window->client.left + 1), static_cast<int16_t>(window->client.bottom + 20)};
  Pen(kMsgPointerDown, from);
  Pen(kMsgPointerMove, below);
  // Taken after the move, so this already counts the strips in view. Growth past it can come from
  // scrolling alone.
  const size_t before = window->Selection().StripsInBand().size();
  PegMessage tick(kMsgTimer, window, window);
  // The window handles other timer messages too; the id marks this one as the tick of the drag.
  tick.iData = kSelectTimerId;
  window->HandleMessage(tick);
  EXPECT_LT(first->outer.top, top);
  EXPECT_GT(window->Selection().StripsInBand().size(), before);
  // The band's start moved with the strips.
  EXPECT_EQ(window->Selection().Anchor().y, from.y - (top - first->outer.top));
  Pen(kMsgPointerUp, below);
  EXPECT_TRUE(window->Selection().IsActive());
}

TEST_F(NotebookBandTest, TheSavedStateOfABandPutsItBack) {
  ASSERT_TRUE(window->InsertStripAfter(nullptr, window->NewTextStrip("two"), false, false));
  Command(kCmdWshfSelectAll);
  ASSERT_TRUE(window->Selection().IsActive());
  PegModalOwner* held = nullptr;
  PegMessage query(kMsgSaveInputState, window, window);
  // The window answers through this pointer: it stores an object holding the band's state in held,
  // which stays null if there is nothing to save.
  query.SetPointer(&held);
  window->HandleMessage(query);
  ASSERT_NE(held, nullptr);
  window->Selection().EndSelection();
  ASSERT_FALSE(window->Selection().IsActive());
  held->EndOfModal();
  EXPECT_TRUE(window->Selection().IsActive());
  EXPECT_EQ(window->Selection().StripsInBand().size(), 2u);
  // EndOfModal puts the band back but does not free the object; that is left to the caller.
  delete held;
}

}  // namespace
