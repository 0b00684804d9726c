// The input-line containers: arrow keys with an overflowing content, height
// following a taller content with one size notice to the parent, alignment,
// scrolling back to the start.
#include "matheditor/math_line_containers.h"

#include <gtest/gtest.h>

#include "matheditor/tests/math_editor_fixture.h"

namespace {

// A container line inside a recording parent. The focus goes to the line's inner window, so typed
// keys reach the editor while the tests look at the container around it.
struct LineRun {
  explicit LineRun(int32_t lineMode = 0, uint8_t alignment = kLineAlignLeft, int right = 120) {
    McsInitArena();
    parent = qvtest::MakeThing(0, 0, 319, 200);
    run.manager().AddChild(parent, false);
    // With the default right edge the line spans x 10 to 120, too narrow for the 40 digits used
    // below.
    line = new TabArrowMathWindowQV(PegPackPoint(10, 10), PegPackPoint(static_cast<int16_t>(right), 30), alignment,
                                    5, 0, 0, lineMode, 30720, 30720, 0);
    parent->AddChild(line, false);
    run.manager().SetFocus(line->Inner);
    run.Flush();
    // Messages from the setup are dropped, so a test counts only what its own steps cause.
    parent->log.clear();
  }
  void Key(uint16_t code) {
    PegMessage key(kMsgKey);
    key.SetKey(0, code);
    run.queue().Push(key);
    run.Flush();
  }
  void Type(const char* text) {
    // The cast keeps bytes above 127 from turning into negative values and then into large key
    // codes.
    for (const char* p = text; *p != '\0'; ++p) Key(static_cast<unsigned char>(*p));
  }
  qvtest::KitRun run;
  qvtest::RecordingThing* parent = nullptr;
  TabArrowMathWindowQV* line = nullptr;
};

TEST(TabArrowLine, ArrowsAppearOnlyWhileTheContentRunsPastAnEnd) {
  LineRun r;
  r.Type("12");
  EXPECT_EQ(r.line->LeftArrow, nullptr);
  EXPECT_EQ(r.line->RightArrow, nullptr);
  // The client taken while no arrow is shown is the reference for the last two checks.
  const PegRect client = r.line->client;

  r.line->Inner->SetText("1234567890123456789012345678901234567890");
  // With the caret at the start the content runs past the right end only, so just one arrow is
  // expected.
  r.line->Inner->PlaceCursorAtStart();
  r.run.Flush();
  ASSERT_NE(r.line->RightArrow, nullptr);
  EXPECT_EQ(r.line->LeftArrow, nullptr);
  EXPECT_EQ(r.line->RightArrow->id, kTabArrowRightId);
  // The arrow takes its room from the client, which ends two pixels before it.
  EXPECT_EQ(r.line->client.right, r.line->RightArrow->outer.left - 2);

  // Pressing the right arrow scrolls until the end shows.
  for (int i = 0; i < 40 && r.line->RightArrow != nullptr; ++i) {
    PegMessage press(kMsgPointerDown);
    r.line->RightArrow->HandleMessage(press);
    r.run.Flush();
    // The flush may have removed the arrow once the end came into view, so the pointer is read
    // again before the release is sent. The limit of 40 presses keeps a line that never reaches
    // its end from looping forever.
    if (r.line->RightArrow != nullptr) r.line->RightArrow->HandleMessage(PegMessage(kMsgPointerUp));
  }
  EXPECT_EQ(r.line->RightArrow, nullptr);
  ASSERT_NE(r.line->LeftArrow, nullptr);
  EXPECT_LE(r.line->Inner->outer.right, r.line->TextRight);

  // A short content again: no arrows, the client edges exactly as before.
  r.line->Inner->SetText("7");
  r.run.Flush();
  EXPECT_EQ(r.line->LeftArrow, nullptr);
  EXPECT_EQ(r.line->RightArrow, nullptr);
  EXPECT_EQ(r.line->client.left, client.left);
  EXPECT_EQ(r.line->client.right, client.right);
}

TEST(TabArrowLine, ScrollToStartShowsTheContentsStart) {
  LineRun r;
  // Typing leaves the caret after the last digit, so the line has followed it and the start is
  // hidden on the left, the opposite of the case above.
  r.Type("1234567890123456789012345678901234567890");
  ASSERT_NE(r.line->LeftArrow, nullptr);
  ASSERT_LT(r.line->Inner->outer.left, r.line->TextLeft);
  r.line->ScrollToStart();
  r.run.Flush();
  EXPECT_EQ(r.line->Inner->outer.left, r.line->TextLeft);
  EXPECT_EQ(r.line->LeftArrow, nullptr);
  ASSERT_NE(r.line->RightArrow, nullptr);
}

TEST(TabArrowLine, TwoLinesMakeTheLineTallerWithOneSizeNotice) {
  LineRun r(1);
  r.line->Inner->signal_mask = 0;
  // The height of the one-line state, to compare with after the break.
  const int16_t height = static_cast<int16_t>(r.line->outer.bottom - r.line->outer.top);
  r.Type("a");
  r.Key(kMathKeyExe);
  r.Type("b");
  EXPECT_GT(r.line->outer.bottom - r.line->outer.top, height);
  EXPECT_LE(r.line->client.top, r.line->Inner->outer.top);
  EXPECT_GE(r.line->client.bottom, r.line->Inner->outer.bottom);
  // Three keys were sent, but only the change in height is reported to the parent, not each edit.
  EXPECT_EQ(r.parent->Count(kMsgMathSizeChanged), 1);
}

TEST(TabArrowLine, RightAlignedContentKeepsItsRightEdge) {
  LineRun r(0, kLineAlignRight);
  // The edge is read before typing. Longer content must grow to the left, leaving this edge where
  // it is.
  const int16_t edge = r.line->RightEdge;
  r.Type("12");
  EXPECT_EQ(r.line->Inner->outer.right, edge);
  r.Type("345");
  EXPECT_EQ(r.line->Inner->outer.right, edge);
}

TEST(TabArrowKey, HoldingRepeatsAfter18TicksThenEvery9) {
  LineRun r;
  r.line->Inner->SetText("1234567890123456789012345678901234567890");
  r.line->Inner->PlaceCursorAtStart();
  r.run.Flush();
  ASSERT_NE(r.line->RightArrow, nullptr);
  // A separate key is put into its own recording owner, so its signals are counted there instead
  // of scrolling the line.
  auto* key = new QVTabArrowKey(PegRect::Make(0, 0, 16, 16), nullptr, kTabArrowRightId);
  auto* owner = qvtest::MakeThing(0, 100, 50, 120);
  r.parent->AddChild(owner, false);
  owner->AddChild(key, false);
  key->HandleMessage(PegMessage(kMsgPointerDown));
  r.run.Flush();
  // The press itself sends the first signal, before any tick.
  EXPECT_EQ(owner->Count(PegSignalType(kTabArrowRightId, 8)), 1);
  // TickTimers only queues the timer message and the flush delivers it. After 17 ticks the count
  // is still 1, the 18th makes it 2, and nine more, 27 in all, make it 3.
  for (int i = 0; i < 17; ++i) r.run.queue().TickTimers();
  r.run.Flush();
  EXPECT_EQ(owner->Count(PegSignalType(kTabArrowRightId, 8)), 1);
  r.run.queue().TickTimers();
  r.run.Flush();
  EXPECT_EQ(owner->Count(PegSignalType(kTabArrowRightId, 8)), 2);
  for (int i = 0; i < 9; ++i) r.run.queue().TickTimers();
  r.run.Flush();
  EXPECT_EQ(owner->Count(PegSignalType(kTabArrowRightId, 8)), 3);
  EXPECT_TRUE(key->IsLatchedNow());
  key->HandleMessage(PegMessage(kMsgPointerUp));
  // The pointer is already up here, so the key has to show as latched through its highlight.
  key->SetHighlighted(true);
  EXPECT_TRUE(key->IsLatchedNow());
}

}  // namespace
