// The math editor window driven by keys and commands: typing, the answer
// prefix, caret keys at the edges, EXE, deleting, selecting, the clipboard,
// undo and the limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/clipboard/qv_clipboard.h"
#include "matheditor/math_tree_walks.h"
#include "matheditor/math_window.h"
#include "matheditor/tests/math_editor_fixture.h"
#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/two_d/unary_math_object.h"

namespace {

using mathedit::EditorRun;

LMORef Fraction(const char* top, const char* bottom) {
  return LMORef(new DivideMathObject(LMORef(new StringMathObject(QVString(top))),
                                     LMORef(new StringMathObject(QVString(bottom)))));
}

void StoreEchoAnswer(uint32_t value) {
  uint8_t index = 0;
  McsCreateFolder("@REV3", &index);
  ASSERT_EQ(McsStoreItem("@REV3", "echoans", 5, 4, &value), 0);
}

TEST(MathWindow, TypedCharactersGoInAtTheCaret) {
  EditorRun e;
  e.Type("12+x");
  EXPECT_EQ(e.Text(), "12+x");
  EXPECT_EQ(e.CaretIndex(), 4);
  e.Key(kMathKeyLeft);
  e.Key(kMathKeyLeft);
  e.Type("y");
  EXPECT_EQ(e.Text(), "12y+x");
  EXPECT_EQ(e.parent->Count(kMsgKey), 0);
}

TEST(MathWindow, AnswerPrefixOnlyInAnEmptyLineAndWhileEchoansIsOn) {
  EditorRun e;
  e.window->SetAutoAnswer(true);
  e.Type("+");
  EXPECT_EQ(e.Text(), "ans+");
  EXPECT_EQ(e.CaretIndex(), 4);
  e.Type("2*");
  EXPECT_EQ(e.Text(), "ans+2*");
  // Minus counts when typed plainly (key word 0 or its key half '-').
  EditorRun minus;
  minus.window->SetAutoAnswer(true);
  minus.Key('-');
  EXPECT_EQ(minus.Text(), "ans-");
  // The setting is read at each use: switched off, no prefix.
  EditorRun off;
  off.window->SetAutoAnswer(true);
  StoreEchoAnswer(0);
  off.Type("+");
  EXPECT_EQ(off.Text(), "+");
  StoreEchoAnswer(1);
  off.Key(kMathKeyDelete);
  off.Type("/");
  EXPECT_EQ(off.Text(), "ans/");
}

TEST(MathWindow, LeftAtTheStartIsPassedUpUnlessKept) {
  EditorRun e;
  e.Type("a");
  e.Key(kMathKeyLeft);
  EXPECT_EQ(e.parent->Count(kMsgKey), 0);
  e.Key(kMathKeyLeft);
  ASSERT_EQ(e.parent->Count(kMsgKey), 1);
  const PegMessage& up = e.parent->log.back();
  EXPECT_EQ(up.iData, kMathKeyLeft);
  EXPECT_EQ(up.source, e.window);
  // The caret line rides along: top point, then bottom point.
  EXPECT_LT(QVPoint::FromPacked(up.Word(0)).y, QVPoint::FromPacked(up.Word(1)).y);
  // Up and Down in one line pass too.
  e.Key(kMathKeyUp);
  e.Key(kMathKeyDown);
  EXPECT_EQ(e.parent->Count(kMsgKey), 3);
  e.window->KeepLeftAtEdge = 1;
  e.Key(kMathKeyLeft);
  EXPECT_EQ(e.parent->Count(kMsgKey), 3);
  // Keys the window has no use for go up at once.
  e.Key(700);
  EXPECT_EQ(e.parent->Count(kMsgKey), 4);
}

TEST(MathWindow, ExeSignalsTheParentOrBreaksTheLine) {
  EditorRun e(0, 30720, 7);
  e.Type("1");
  e.run.queue().DispatchPending();
  e.Key(kMathKeyExe);
  EXPECT_EQ(e.parent->Count(PegSignalType(7, 8)), 1);
  EXPECT_EQ(e.Text(), "1");
  // Multi-line without signal bit 8: a line break.
  EditorRun multi(1);
  multi.window->signal_mask = 0;
  multi.Type("a");
  multi.Key(kMathKeyExe);
  multi.Type("b");
  EXPECT_EQ(multi.Text().find('\r'), 1u);
  EXPECT_EQ(multi.parent->Count(PegSignalType(7, 8)), 0);
}

TEST(MathWindow, WithoutAParentExeAndUnknownKeysAreDropped) {
  qvtest::KitRun run;
  McsInitArena();
  auto* window = new MathWindowQV(PegRect::Make(0, 0, 100, 20), 1, 7, 0, 0, 100, 100, 0);
  window->HandleMessage(PegMessage(kMsgGainFocus, window));
  PegMessage exe(kMsgKey);
  exe.SetKey(kMathKeyExe);
  window->HandleMessage(exe);
  PegMessage other(kMsgKey);
  other.SetKey(700);
  window->HandleMessage(other);
  EXPECT_EQ(qvtest::CountQueued(run.queue(), PegSignalType(7, 8)), 0);
  EXPECT_EQ(qvtest::CountQueued(run.queue(), kMsgKey), 0);
  delete window;
}

TEST(MathWindow, DeleteNextToAFractionHighlightsItFirst) {
  EditorRun e;
  e.window->InsertMathObject(Fraction("1", "2"));
  EXPECT_EQ(e.Text(), "((1)/(2))");
  e.Key(kMathKeyDelete);
  EXPECT_EQ(e.Text(), "((1)/(2))");
  EXPECT_TRUE(e.window->SelectionShown);
  EXPECT_TRUE(e.window->IsEverythingSelected());
  e.Key(kMathKeyDelete);
  EXPECT_EQ(e.Text(), "");
  // DEL at the start passes key 8 up.
  e.Key(kMathKeyDelete);
  ASSERT_EQ(e.parent->Count(kMsgKey), 1);
  EXPECT_EQ(e.parent->log.back().iData, kMathKeyDelete);
}

TEST(MathWindow, LeftAndRightAfterSelectAllGoToTheEnds) {
  EditorRun e;
  e.Type("abc");
  e.window->SelectAll();
  EXPECT_EQ(e.Selected(), "select(abc)");
  e.Key(kMathKeyLeft);
  EXPECT_FALSE(e.window->SelectionShown);
  EXPECT_EQ(e.CaretIndex(), 0);
  e.window->SelectAll();
  e.Key(kMathKeyRight, kShiftModifier);
  EXPECT_FALSE(e.window->SelectionShown);
  EXPECT_EQ(e.CaretIndex(), 3);
  // Shift+Left without a selection starts one; Shift+Left again extends it.
  e.Key(kMathKeyLeft, kShiftModifier);
  EXPECT_EQ(e.Selected(), "abselect(c)");
  e.Key(kMathKeyLeft, kShiftModifier);
  EXPECT_EQ(e.Selected(), "aselect(bc)");
  // Typing replaces the selection.
  e.Type("Z");
  EXPECT_EQ(e.Text(), "aZ");
}

TEST(MathWindow, CopyCutAndPasteGoThroughTheClipboard) {
  EditorRun e;
  e.window->InsertMathObject(Fraction("x", "y"));
  e.window->SelectAll();
  e.window->Copy();
  e.Key(kMathKeyRight);
  e.Type("+");
  e.window->Paste();
  EXPECT_EQ(e.Text(), "((x)/(y))+((x)/(y))");
  e.window->SelectAll();
  e.window->Cut();
  EXPECT_EQ(e.Text(), "");
  EXPECT_TRUE(e.window->Paste());
  EXPECT_EQ(e.Text(), "((x)/(y))+((x)/(y))");
  // A read-only window neither cuts nor pastes.
  e.window->SetReadOnly(true);
  e.window->SelectAll();
  e.window->Cut();
  EXPECT_FALSE(e.window->Paste());
  EXPECT_EQ(e.Text(), "((x)/(y))+((x)/(y))");
}

TEST(MathWindow, ASoftKeyPasteLeavesTheUsersClipboardAlone) {
  EditorRun e;
  e.Type("ab");
  e.window->SelectAll();
  e.window->Copy();
  e.Key(kMathKeyRight);
  SendKeyOutputToFocus(e.parent, "sin(");
  e.run.Flush();
  EXPECT_EQ(e.Text(), "absin(");
  e.window->Paste();
  EXPECT_EQ(e.Text(), "absin(ab");
}

TEST(MathWindow, APasteOverTheCharacterLimitChangesNothing) {
  EditorRun e(0, 30720);
  e.Type("12");
  const std::string big(31000, '7');
  e.run.manager().SetClipboard(new QVTextClipboard(big.c_str()), false);
  EXPECT_TRUE(e.window->Paste());
  EXPECT_EQ(e.Text(), "12");
  EXPECT_EQ(e.CaretIndex(), 2);
  // Within the limit it goes in.
  e.run.manager().SetClipboard(new QVTextClipboard("345"), false);
  e.window->Paste();
  EXPECT_EQ(e.Text(), "12345");
}

TEST(MathWindow, UndoTwiceRedoes) {
  EditorRun e;
  e.Type("ab");
  e.window->InsertMathObject(Fraction("1", "2"));
  EXPECT_EQ(e.Text(), "ab((1)/(2))");
  e.window->Undo();
  EXPECT_EQ(e.Text(), "ab");
  EXPECT_EQ(e.CaretIndex(), 2);
  e.window->Undo();
  EXPECT_EQ(e.Text(), "ab((1)/(2))");
  e.window->Undo();
  EXPECT_EQ(e.Text(), "ab");
  // The frame's undo command reaches the window that made the last edit.
  e.window->OnDiscard();
  e.window->Undo();
  EXPECT_EQ(e.Text(), "ab");
}

TEST(MathWindow, SetMathObjectKeepsTheLimits) {
  EditorRun e(0, 10);
  EXPECT_FALSE(e.window->SetText("12345678901"));
  EXPECT_EQ(e.Text(), "");
  EXPECT_TRUE(e.window->SetText("1234567890"));
  EXPECT_EQ(e.Text(), "1234567890");
  // Grow raises the limits to the content instead.
  EXPECT_TRUE(e.window->SetText("123456789012", 1));
  EXPECT_EQ(e.window->CharacterLimit, 12);
  // Line breaks of a one-line window become blanks.
  EXPECT_TRUE(e.window->SetText("a\rb"));
  EXPECT_EQ(e.Text(), "a b");
}

TEST(MathWindow, EditsBeyondTheDepthBoundAreRefused) {
  EditorRun e;
  LMORef inner(new StringMathObject(QVString("x")));
  for (int i = 0; i < 2000; ++i) inner = LMORef(new SquareRootMathObject(inner));
  EXPECT_FALSE(e.window->SetMathObject(inner));
  EXPECT_EQ(e.Text(), "");
  // One root inside the other, each time into the newest radicand: the
  // nesting stops at the bound, silently.
  MathObjectCounts before;
  for (int i = 0; i < 1600; ++i) {
    e.window->InsertMathObject(LMORef(new SquareRootMathObject(LMORef(new StringMathObject(QVString(""))))));
    e.Key(kMathKeyLeft);
    if (i == 1550) e.window->Content->CountObjects(before);
  }
  EXPECT_FALSE(TreeDepthExceeds(e.window->Content.Get(), kMathDepthLimit));
  EXPECT_TRUE(TreeDepthExceeds(e.window->Content.Get(), kMathDepthLimit - 5));
  MathObjectCounts after;
  e.window->Content->CountObjects(after);
  EXPECT_EQ(after.objects, before.objects);
}

// A window that draws every root of its content, however far outside it.
class EveryRootDrawnWindow : public MathWindowQV {
 public:
  using MathWindowQV::MathWindowQV;
  bool MayShow(const QVRect&) const override { return true; }
};

// The LCD rows of an editor window of that kind showing depth roots nested
// around x, the caret at its start.
template <typename Window>
std::vector<uint16_t> NestedRootsShown(int depth) {
  McsInitArena();
  qvtest::KitRun run;
  qvtest::RecordingWindow* parent = qvtest::MakeWindow(0, 0, 319, 100, kFramePlain);
  run.manager().AddChild(parent, false);
  Window* window = new Window(PegRect::Make(2, 2, 300, 30), 1, 7, 0, 0, 30720, 30720, 0);
  parent->AddChild(window, false);
  run.manager().SetFocus(window);
  run.Flush();
  LMORef inner(new StringMathObject(QVString("x")));
  for (int i = 0; i < depth; ++i) inner = LMORef(new SquareRootMathObject(inner));
  EXPECT_TRUE(window->SetMathObject(inner));
  run.Flush();
  run.DrawAll();
  std::vector<uint16_t> pixels;
  for (int y = 0; y <= 100; ++y)
    for (int x = 0; x < 320; ++x) pixels.push_back(run.Pixel(x, y));
  return pixels;
}

// Most roots of a deep nest lie right of the window and are not drawn: the
// window shows, pixel for pixel, what drawing every one of them shows.
TEST(MathWindow, ADeepNestOfRootsShowsWhatDrawingEveryRootShows) {
  const std::vector<uint16_t> shown = NestedRootsShown<MathWindowQV>(80);
  EXPECT_GT(shown.size() - static_cast<size_t>(std::count(shown.begin(), shown.end(), 0xFFFF)), 100u);
  EXPECT_EQ(shown, NestedRootsShown<EveryRootDrawnWindow>(80));
}

// Both box limits are one: a content at or past it cannot be set, and one
// just under it still takes a deletion and refuses a further character.
TEST(MathWindow, AContentNearTheBoxLimitStillTakesADeletion) {
  EditorRun e;
  auto widthOf = [](int n) {
    StringMathObject run(QVString(std::string(static_cast<size_t>(n), 'W').c_str()));
    run.Layout(nullptr);
    return static_cast<int>(run.Width());
  };
  const int per = widthOf(2) - widthOf(1);
  ASSERT_GT(per, 0);
  int n = (kMathBoxLimit - 1 - (widthOf(1) - per)) / per;
  while (widthOf(n) >= kMathBoxLimit) --n;
  ASSERT_GE(widthOf(n + 1), kMathBoxLimit);
  EXPECT_FALSE(e.window->SetText(std::string(static_cast<size_t>(n + 1), 'W').c_str()));
  ASSERT_TRUE(e.window->SetText(std::string(static_cast<size_t>(n), 'W').c_str()));
  e.window->MoveCursorToEndAndNotify();
  e.Type("W");
  EXPECT_EQ(e.Text().size(), static_cast<size_t>(n));
  e.Key(kMathKeyDelete);
  EXPECT_EQ(e.Text().size(), static_cast<size_t>(n - 1));
}

}  // namespace
