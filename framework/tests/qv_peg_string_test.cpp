// The framework's one-line field: its undo record, dropped text, drags
// inside a field and between fields, and the auto-scroll at an edge.
#include <gtest/gtest.h>

#include <string>

#include "framework/controls/qv_peg_string.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"
#include "testing/synthetic_font.h"

namespace {

using qvtest::KitRun;
using qvtest::Route;

// The | promotes both flags to int, so the result is cast back to the 16-bit style type.
constexpr uint16_t kEditableRecessed = static_cast<uint16_t>(uint16_t{kStringEditable} | uint16_t{kFrameRecessed});

// Fields in a shown window, in the fixed-width test font (4 pixels a character).
class PegStringUndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = qvtest::MakeWindow(0, 0, 319, 300, kFramePlain);
    run_.manager().AddChild(window_, false);
  }
  // The scroll tests pass a width of 64 because 26 characters take 104 pixels and 40 take 160, so
  // their text cannot fit. Two fields in one window need different y values, as 20 and 80.
  QVPegString* Field(const char* text, int y = 20, uint16_t style = kEditableRecessed, int width = 100) {
    auto* field = new QVPegString(40, static_cast<int16_t>(y), static_cast<int16_t>(width), nullptr, 9, style);
    field->SetFont(qvtest::FixedWidthFont());
    field->SetText(text);
    window_->AddChild(field, false);
    return field;
  }
  void Key(QVPegString* field, uint16_t code) {
    PegMessage key(kMsgKey, field);
    key.SetKey(0, code);
    field->HandleMessage(key);
  }
  // n ticks of the host's timer, then everything they queued.
  void Tick(int n) {
    // The queue is flushed once, after the last tick, so a test that needs the state at an exact
    // tick splits the count, as in Tick(17) and then Tick(1).
    for (int i = 0; i < n; ++i) run_.queue().TickTimers();
    run_.Flush();
  }
  static std::string Text(const QVPegString* field) { return field->DataGet() != nullptr ? field->DataGet() : ""; }
  // The x coordinate of the left edge of character index in the field.
  static int XOf(QVPegString* field, int index) { return field->CaretPointForIndex(index).x; }

  KitRun run_;
  qvtest::RecordingWindow* window_ = nullptr;
};

TEST_F(PegStringUndoTest, ADropIntoAReadOnlyFieldChangesNothing) {
  // Leaving out kStringEditable is what makes this field read-only.
  QVPegString* field = Field("AB", 20, kFrameRecessed);
  field->DropTextAt(QVString("XY"), static_cast<int16_t>(XOf(field, 1)), false);
  EXPECT_EQ(Text(field), "AB");
}

TEST_F(PegStringUndoTest, ADroppedTextInsertsItsFirstLineWithBlanksAndUndoSwaps) {
  QVPegString* field = Field("AB");
  // The text is cut at the carriage return and the tab becomes a blank, leaving "CD E". Those four
  // characters go in at index 1, between A and B, and the caret ends at 1 + 4 = 5.
  field->DropTextAt(QVString("CD\tE\r\nFG"), static_cast<int16_t>(XOf(field, 1)), false);
  EXPECT_EQ(Text(field), "ACD EB");
  EXPECT_EQ(field->Caret(), 5);  // after the inserted text
  EXPECT_TRUE(field->IsCurrent());
  EXPECT_STREQ(field->UndoText().Text(), "AB");
  field->Undo();
  EXPECT_EQ(Text(field), "AB");
  field->Undo();
  EXPECT_EQ(Text(field), "ACD EB");
  field->OnDiscard();
  EXPECT_STREQ(field->UndoText().Text(), "");
}

TEST_F(PegStringUndoTest, ATabAfterALeadByteStaysAndTheIndexFollowsARemovedSelection) {
  QVPegString* field = Field("ABCDEF");
  run_.manager().SetFocus(field);
  field->SelectRange(1, 3);  // "BC"
  // Index 5 counts in the text that still holds the selection. Removing "BC" turns it into 3, so
  // the new text goes in between E and F. The tab is the second byte of a character led by 0xEC
  // and must not become a blank, or that character would be broken.
  field->InsertTextAt(QVString("\xEC\tZ"), 5, true);
  EXPECT_EQ(Text(field), "ADE\xEC\tZF");
  EXPECT_EQ(field->GetSelectionStart(), -1);
}

TEST_F(PegStringUndoTest, KeysKeepTheTextBeforeTheChangeButArrowKeysNever) {
  QVPegString* field = Field("AB");
  run_.manager().SetFocus(field);
  Key(field, 603);  // to the end
  Key(field, 'C');
  EXPECT_EQ(Text(field), "ABC");
  EXPECT_STREQ(field->UndoText().Text(), "AB");
  // These four keys change no text, so the record must still hold the state before 'C'. They may
  // move the caret, and the checks below hold wherever 'D' lands.
  for (uint16_t arrow : {608, 609, 606, 607}) Key(field, arrow);
  EXPECT_STREQ(field->UndoText().Text(), "AB");
  Key(field, 'D');
  EXPECT_STREQ(field->UndoText().Text(), "ABC");
  field->Undo();
  EXPECT_EQ(Text(field), "ABC");
}

TEST_F(PegStringUndoTest, DraggingTheSelectionWithinAFieldMovesIt) {
  QVPegString* field = Field("HELLO");
  run_.manager().SetFocus(field);
  field->SelectRange(0, 2);  // "HE"
  const int y = field->client.top + 2;
  Route(run_, kMsgPointerDown, XOf(field, 1), y);
  EXPECT_EQ(field->DragState(), kDragPressed);
  // The first move only turns the press into a drag; the drop caret appears with the second.
  Route(run_, kMsgPointerMove, XOf(field, 4) + 1, y);
  EXPECT_EQ(field->DragState(), kDragMoving);
  EXPECT_FALSE(field->DropCaretShown());
  Route(run_, kMsgPointerMove, XOf(field, 4) + 2, y);
  EXPECT_TRUE(field->DropCaretShown());
  // Index 5 is the end of the text: "HE" leaves the front and follows "LLO". Removal and insertion
  // count as one change, since a single Undo restores "HELLO".
  Route(run_, kMsgPointerUp, XOf(field, 5), y);
  EXPECT_EQ(Text(field), "LLOHE");
  EXPECT_EQ(field->DragState(), kDragIdle);
  EXPECT_FALSE(field->DropCaretShown());
  field->Undo();
  EXPECT_EQ(Text(field), "HELLO");
}

TEST_F(PegStringUndoTest, APressAndReleaseOnTheSelectionOnlyPlacesTheCaret) {
  QVPegString* field = Field("HELLO");
  run_.manager().SetFocus(field);
  field->SelectRange(1, 4);
  Route(run_, kMsgPointerDown, XOf(field, 2), field->client.top + 2);
  // With no move since the press there is no drag, so the release drops the selection and leaves
  // the caret at index 2.
  Route(run_, kMsgPointerUp, XOf(field, 2), field->client.top + 2);
  EXPECT_EQ(Text(field), "HELLO");
  EXPECT_EQ(field->DragState(), kDragIdle);
  EXPECT_FALSE(field->Flags() & kStringSelection);
  EXPECT_EQ(field->Caret(), 2);
}

TEST_F(PegStringUndoTest, ADragIntoAnotherFieldCopiesTheSelectionThere) {
  QVPegString* source = Field("HELLO", 20);
  QVPegString* target = Field("AB", 80);
  run_.manager().SetFocus(source);
  source->SelectRange(2, 4);  // "LL"
  Route(run_, kMsgPointerDown, XOf(source, 3), source->client.top + 2);
  Route(run_, kMsgPointerMove, XOf(target, 1), target->client.top + 2);  // leaves the source
  EXPECT_EQ(source->DragState(), kDragMoving);
  Route(run_, kMsgPointerMove, XOf(target, 1) + 1, target->client.top + 2);
  EXPECT_TRUE(target->DropCaretShown());
  // Unlike a drag within one field, this leaves the source text alone. "LL" goes in at index 1 of
  // "AB", and the target takes the focus and records the undo text.
  Route(run_, kMsgPointerUp, XOf(target, 1) + 1, target->client.top + 2);
  EXPECT_EQ(Text(target), "ALLB");
  EXPECT_EQ(Text(source), "HELLO");
  EXPECT_EQ(run_.manager().GetFocus(), target);
  EXPECT_EQ(source->DragState(), kDragIdle);
  EXPECT_STREQ(target->UndoText().Text(), "AB");
}

TEST_F(PegStringUndoTest, OnlyTheDraggingFieldAnswersTheSelectionRequest) {
  QVPegString* source = Field("HELLO", 20);
  QVPegString* target = Field("AB", 80);
  run_.manager().SetFocus(source);
  source->SelectRange(0, 2);
  QVString fetched;
  // A focused field with a selection is not enough: the source has had no press, so the target
  // gets no text from it.
  EXPECT_FALSE(target->FetchPasteText(&fetched));  // the focus is not dragging
}

TEST_F(PegStringUndoTest, ThePointerAtTheLeftEdgeScrollsAtOnceAfter18TicksAndEvery9) {
  QVPegString* field = Field("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", 20, kEditableRecessed, 64);
  // With the caret at the end, the view starts far enough to the right to leave room for three
  // scrolls to the left.
  field->SetCaretIndex(40);
  const int16_t first = field->FirstVisible();
  ASSERT_GT(first, 12);
  field->UpdateAutoScroll(static_cast<int16_t>(field->client.left + 1));
  EXPECT_EQ(field->ScrollZone(), kScrollZoneLeft);
  const int16_t after_one = field->FirstVisible();
  EXPECT_LT(after_one, first);
  // The first scroll came with the call itself. The next needs 18 ticks, hence 17 without change
  // and one with; the one after needs 9, hence 8 and one.
  Tick(17);
  EXPECT_EQ(field->FirstVisible(), after_one);
  Tick(1);
  const int16_t after_two = field->FirstVisible();
  EXPECT_LT(after_two, after_one);
  Tick(8);
  EXPECT_EQ(field->FirstVisible(), after_two);
  Tick(1);
  EXPECT_LT(field->FirstVisible(), after_two);
  field->UpdateAutoScroll(static_cast<int16_t>(field->client.left + 20));  // out of the zone
  EXPECT_EQ(field->ScrollZone(), kScrollZoneNone);
  const int16_t stopped = field->FirstVisible();
  // Thirty ticks exceed both intervals, so a timer still running would show here.
  Tick(30);
  EXPECT_EQ(field->FirstVisible(), stopped);
}

TEST_F(PegStringUndoTest, ThePointerAtTheRightEdgeBringsTheEndIntoView) {
  QVPegString* field = Field("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 20, kEditableRecessed, 64);
  ASSERT_EQ(field->FirstVisible(), 0);
  field->UpdateAutoScroll(static_cast<int16_t>(field->client.right - 1));
  EXPECT_EQ(field->ScrollZone(), kScrollZoneRight);
  EXPECT_GT(field->FirstVisible(), 0);
  EXPECT_EQ(field->Caret(), field->FirstVisible());
  field->StopAutoScroll();
}

}  // namespace
