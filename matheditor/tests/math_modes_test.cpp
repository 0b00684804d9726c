#include <gtest/gtest.h>

#include <string>

#include "framework/qv_main_frame.h"
#include "matheditor/math_input_state.h"
#include "matheditor/math_modes.h"
#include "matheditor/math_window.h"
#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/string_math_object.h"
#include "storage/memory/main_memory.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::Route;

// An application frame holding one recording window (the frame's child that
// the drop caret's timer goes to) with two math lines in it; line A has the
// focus.
class MathModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    run.manager().AddChild(frame, false);
    run.screen().EndDraw();
    holder = qvtest::MakeThing(0, 20, 319, 200);
    frame->AddChild(holder, false);
    lineA = AddLine(30, 7, 0);
    lineB = AddLine(100, 8, 0);
    run.manager().SetFocus(lineA);
    run.Flush();
    holder->log.clear();
  }
  // The lines go before the frame: an undo record's destructor asks for the
  // application frame, which must not be half torn down then.
  void TearDown() override {
    frame->SetUndoRecord(nullptr);
    frame->RemoveChild(holder, false);
    delete holder;
  }

  MathWindowQV* AddLine(int top, uint16_t id, uint32_t displayStyle) {
    auto* line = new MathWindowQV(PegRect::Make(10, top, 300, top + 30), 1, id, displayStyle, 0, 30720, 30720, 0);
    holder->AddChild(line, false);
    return line;
  }
  static std::string Text(MathWindowQV* line) {
    QVString out;
    line->GetLinearText(out, false);
    return out.Text();
  }
  // The linear text with the selection marked.
  static std::string Selected(MathWindowQV* line) {
    QVString out;
    line->GetLinearText(out, true);
    return out.Text();
  }
  // The screen point of a content point of the line.
  static QVPoint OnScreen(MathWindowQV* line, int x, int y) {
    return QVPoint(static_cast<int16_t>(line->client.left + x), static_cast<int16_t>(line->client.top + y));
  }
  // The screen point in the middle of the caret line at the content position.
  static QVPoint AtPosition(MathWindowQV* line, const MathPosition& pos) {
    QVSegment caret;
    pos.GetCaretLine(caret);
    const QVPoint top = QVPoint::FromPacked(caret.start);
    const QVPoint bottom = QVPoint::FromPacked(caret.end);
    return OnScreen(line, top.x, (top.y + bottom.y) / 2);
  }
  void Pen(uint16_t type, const QVPoint& p) { Route(run, type, p.x, p.y); }
  int ModeKind(MathWindowQV* line) {
    TZWModeRef mode;
    line->TakePendingMode(mode);
    return mode.Get() != nullptr ? mode->Kind() : -1;
  }
  int TimerMessagesFor(PegThing* owner, uint16_t id) {
    int n = 0;
    for (const PegMessage* m = run.queue().Head(); m != nullptr; m = m->link)
      n += m->type == kMsgTimer && m->target == owner && m->iData == id ? 1 : 0;
    return n;
  }
  void Tick(int times) {
    for (int i = 0; i < times; ++i) run.queue().TickTimers();
  }

  qvtest::KitRun run;
  QVMainFrame* frame = nullptr;
  qvtest::RecordingThing* holder = nullptr;
  MathWindowQV* lineA = nullptr;
  MathWindowQV* lineB = nullptr;
};

TEST_F(MathModesTest, APressAndReleaseAtOnePointPlacesTheCaret) {
  lineA->SetText("12345");
  const QVPoint p = AtPosition(lineA, MathPosition(lineA->Content, 2));
  Pen(kMsgPointerDown, p);
  Pen(kMsgPointerUp, p);
  EXPECT_EQ(lineA->SelectionShown, 0);
  EXPECT_EQ(lineA->CaretShown, 1);
  EXPECT_EQ(lineA->Caret.index, 2);
  EXPECT_EQ(ModeKind(lineA), kMathModeSelect);
  EXPECT_EQ(lineA->status & kStatusHasCapture, 0);
}

TEST_F(MathModesTest, DraggingThePenSelectsFromThePressToThePen) {
  lineA->SetText("12345");
  Pen(kMsgPointerDown, AtPosition(lineA, MathPosition(lineA->Content, 1)));
  Pen(kMsgPointerMove, AtPosition(lineA, MathPosition(lineA->Content, 4)));
  EXPECT_EQ(Selected(lineA), "1select(234)5");
  Pen(kMsgPointerUp, AtPosition(lineA, MathPosition(lineA->Content, 3)));
  EXPECT_EQ(Selected(lineA), "1select(23)45");
  // The selection made, the extend mode follows.
  EXPECT_EQ(ModeKind(lineA), kMathModeExtend);
  // A tap outside the selection drops it and places the caret.
  const QVPoint end = AtPosition(lineA, MathPosition(lineA->Content, 5));
  Pen(kMsgPointerDown, end);
  Pen(kMsgPointerUp, end);
  EXPECT_EQ(lineA->SelectionShown, 0);
  EXPECT_EQ(lineA->Caret.index, 5);
  EXPECT_EQ(ModeKind(lineA), kMathModeSelect);
}

TEST_F(MathModesTest, DraggingAFractionIntoAnotherLineCopiesIt) {
  LMORef fraction(new DivideMathObject(LMORef(new StringMathObject(QVString("3"))),
                                       LMORef(new StringMathObject(QVString("4")))));
  ASSERT_TRUE(lineA->SetMathObject(JoinMathObjects(LMORef(new StringMathObject(QVString("1+"))), fraction, nullptr)));
  lineB->SetText("x");
  // The fraction selected in line A.
  lineA->SetCursor(MathPosition(lineA->Content, 2));
  lineA->ExtendSelectionTo(MathPosition(lineA->Content, 3));
  ASSERT_EQ(Selected(lineA), "1+select(((3)/(4)))");
  QVRect box;
  lineA->Selection.GetRect(box);
  const QVPoint inside = OnScreen(lineA, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
  Pen(kMsgPointerDown, inside);
  EXPECT_EQ(ModeKind(lineA), kMathModeDrag);
  // The pen leaves line A for line B, after the x.
  const QVPoint target = AtPosition(lineB, MathPosition(lineB->Content, 1));
  Pen(kMsgPointerMove, target);
  Pen(kMsgPointerMove, target);
  Pen(kMsgPointerUp, target);
  EXPECT_EQ(Text(lineB), "x((3)/(4))");
  EXPECT_EQ(Text(lineA), "1+((3)/(4))");
  // The target took the focus and the caret stands after the dropped copy.
  EXPECT_TRUE(lineB->HasFocus());
  EXPECT_EQ(ModeKind(lineB), kMathModeSelect);
  EXPECT_EQ(ModeKind(lineA), kMathModeWaitForDrop);
  EXPECT_EQ(run.manager().CaptureCount(), 0);
}

TEST_F(MathModesTest, ADropThatTheTargetCannotTakeChangesNothing) {
  // A text-only line takes no fraction.
  auto* textLine = new TextMathWindowQV(PegRect::Make(10, 150, 300, 180), 1, 9, 0, 0, 30720, 30720, 0);
  holder->AddChild(textLine, false);
  textLine->SetText("y");
  ASSERT_TRUE(lineA->SetMathObject(LMORef(new DivideMathObject(LMORef(new StringMathObject(QVString("3"))),
                                                               LMORef(new StringMathObject(QVString("4")))))));
  lineA->SelectAll();
  QVRect box;
  lineA->Selection.GetRect(box);
  Pen(kMsgPointerDown, OnScreen(lineA, (box.left + box.right) / 2, (box.top + box.bottom) / 2));
  const QVPoint target = AtPosition(textLine, MathPosition(textLine->Content, 1));
  Pen(kMsgPointerMove, target);
  Pen(kMsgPointerMove, target);
  Pen(kMsgPointerUp, target);
  EXPECT_EQ(Text(textLine), "y");
  EXPECT_EQ(Text(lineA), "((3)/(4))");
}

TEST_F(MathModesTest, AutoScrollStepsEveryNineTicksFortyPixelsPastTheEdge) {
  // A parent narrower than its line.
  holder->Resize(PegRect::Make(0, 20, 120, 200));
  lineA->SetText("1234567890123456789012345678901234567890");
  ASSERT_GT(lineA->outer.right, holder->client.right);
  Pen(kMsgPointerDown, AtPosition(lineA, MathPosition(lineA->Content, 1)));
  const QVPoint start = AtPosition(lineA, MathPosition(lineA->Content, 1));
  holder->log.clear();
  // The pen past the parent's right edge starts scrolling right, no step yet.
  Pen(kMsgPointerMove, QVPoint(static_cast<int16_t>(holder->client.right + 5), start.y));
  EXPECT_EQ(holder->Count(kMsgMathAutoScrollRight), 1);
  EXPECT_EQ(lineA->SelectionShown, 0);
  const int selectionNotices = holder->Count(kMsgMathSelectionMoved);
  Tick(8);
  EXPECT_EQ(TimerMessagesFor(lineA, 2), 0);
  Tick(1);
  EXPECT_EQ(TimerMessagesFor(lineA, 2), 1);
  run.Flush();
  // The step extends the selection to 40 pixels right of the parent's edge.
  MathPosition expected;
  lineA->Content->PositionAtPoint(expected, QVPoint(static_cast<int16_t>(holder->client.right + 40 - lineA->client.left),
                                                    static_cast<int16_t>((holder->client.top + holder->client.bottom) / 2 -
                                                                         lineA->client.top)));
  EXPECT_EQ(lineA->SelectionShown, 1);
  EXPECT_EQ(lineA->SelectionEnd.index, expected.index);
  EXPECT_EQ(holder->Count(kMsgMathSelectionMoved), selectionNotices + 1);
  EXPECT_EQ(holder->log.back().iData, 1);  // scroll the point to the edge
  Tick(9);
  EXPECT_EQ(TimerMessagesFor(lineA, 2), 1);
  run.Flush();
  // Releasing the pen stops it.
  Pen(kMsgPointerUp, QVPoint(static_cast<int16_t>(holder->client.right + 5), start.y));
  EXPECT_EQ(holder->Count(kMsgMathAutoScrollStopped), 1);
  Tick(20);
  EXPECT_EQ(TimerMessagesFor(lineA, 2), 0);
  EXPECT_EQ(lineA->Flags & (kMathScrollingLeft | kMathScrollingRight), 0);
}

TEST_F(MathModesTest, TheDropCaretTimerIsReArmedAndEndsWithTheDrag) {
  lineB->SetText("abc");
  const size_t timers = run.queue().TimerCount();
  lineB->DragFeedback(QVPoint(1, 5));
  lineB->DragFeedback(QVPoint(200, 5));
  // One timer on the frame's child, re-armed by each call: first after 9 ticks, then every 4.
  EXPECT_EQ(run.queue().TimerCount(), timers + 1);
  Tick(8);
  EXPECT_EQ(TimerMessagesFor(holder, 1011), 0);
  Tick(1);
  EXPECT_EQ(TimerMessagesFor(holder, 1011), 1);
  run.Flush();
  Tick(4);
  EXPECT_EQ(TimerMessagesFor(holder, 1011), 1);
  run.Flush();
  // The pen leaving the window ends it.
  lineB->SetMode(new MathWaitForDropModeQV(lineB, 1));
  TZEvent leave{kTZPointerLeave, 0, QVPoint()};
  lineB->DispatchModeEvent5(&leave);
  EXPECT_EQ(run.queue().TimerCount(), timers);
}

TEST_F(MathModesTest, ATapOnAReadOnlyLineSelectsAllOfIt) {
  MathWindowQV* result = AddLine(150, 9, 1);
  result->SetText("42+x");
  run.manager().SetFocus(result);
  run.Flush();
  const QVPoint p = AtPosition(result, MathPosition(result->Content, 1));
  Pen(kMsgPointerDown, p);
  Pen(kMsgPointerUp, p);
  EXPECT_TRUE(result->IsEverythingSelected());
}

TEST_F(MathModesTest, TheFirstTapIntoALineSelectedOnFocusKeepsTheSelection) {
  lineA->SetText("12345");
  lineA->SelectAll();
  lineA->ClickState = 1;
  const QVPoint p = AtPosition(lineA, MathPosition(lineA->Content, 2));
  Pen(kMsgPointerDown, p);
  Pen(kMsgPointerUp, p);
  EXPECT_EQ(lineA->ClickState, 3u);
  EXPECT_TRUE(lineA->IsEverythingSelected());
  // The second tap places the caret.
  Pen(kMsgPointerDown, p);
  Pen(kMsgPointerUp, p);
  EXPECT_EQ(lineA->SelectionShown, 0);
  EXPECT_EQ(lineA->Caret.index, 2);
}

TEST_F(MathModesTest, TheSavedInputStateRestoresCaretAndSelection) {
  lineA->SetText("12345");
  lineA->SetCursor(MathPosition(lineA->Content, 1));
  lineA->ExtendSelectionTo(MathPosition(lineA->Content, 4));
  PegModalOwner* held = nullptr;  // the modal loop's owner slot
  PegMessage save(kMsgSaveInputState, lineA);
  save.SetPointer(&held);
  lineA->HandleMessage(save);
  ASSERT_NE(held, nullptr);
  lineA->SetCursor(MathPosition(lineA->Content, 0));
  held->EndOfModal();
  EXPECT_EQ(Selected(lineA), "1select(234)5");
  // A content that lost the objects puts the caret at its end.
  lineA->SetMathObject(JoinMathObjects(LMORef(new StringMathObject(QVString("1+"))),
                                       LMORef(new DivideMathObject(LMORef(new StringMathObject(QVString("3"))),
                                                                   LMORef(new StringMathObject(QVString("4"))))),
                                       nullptr));
  auto* state = static_cast<MathInputStateQV*>(held);
  state->CaretObject = 99;
  state->HasSelection = 0;
  held->EndOfModal();
  EXPECT_EQ(lineA->SelectionShown, 0);
  EXPECT_EQ(lineA->Caret.object.Raw(), lineA->Content.Raw());
  EXPECT_EQ(lineA->Caret.index, lineA->Content->Length);
  delete held;
  // A window without the focus gives a state that restores nothing.
  MathInputStateQV unfocused(lineB);
  EXPECT_EQ(unfocused.Window, nullptr);
}

}  // namespace
