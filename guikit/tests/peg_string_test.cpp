#include <gtest/gtest.h>

#include <string>

#include "guikit/widgets/text/input_cursor.h"
#include "guikit/widgets/text/input_state.h"
#include "guikit/widgets/text/peg_string.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"
#include "testing/synthetic_font.h"

namespace {

using qvtest::CountQueued;
using qvtest::KitRun;
using qvtest::MakeWindow;
using qvtest::RecordingWindow;
using qvtest::Send;

constexpr uint16_t kEditable = static_cast<uint16_t>(uint16_t{kStringEditable} | uint16_t{kFrameRecessed});

// An editable field of client width about 60 in the synthetic font (digits 2
// pixels wide), in a shown window, optionally focused.
class StringTest : public ::testing::Test {
 protected:
  PegString* Field(const char* text, uint16_t max = kStringNoLimit, uint32_t count_bytes = 0, int width = 64) {
    window = MakeWindow(0, 0, 319, 300, kFramePlain);
    PegString* field = new PegString(40, 20, static_cast<int16_t>(width), nullptr, 9, kEditable, max, count_bytes);
    field->SetFont(qvtest::SyntheticFont());
    field->SetText(text);
    window->AddChild(field, false);
    run.manager().AddChild(window, false);
    return field;
  }
  void Focus(PegString* field) { run.manager().SetFocus(field); }
  void Key(PegString* field, uint16_t code, uint16_t modifiers = 0) {
    PegMessage key(kMsgKey, field);
    key.SetKey(modifiers, code);
    field->HandleMessage(key);
  }
  std::string Text(PegString* field) { return field->DataGet() != nullptr ? field->DataGet() : ""; }

  KitRun run;
  RecordingWindow* window = nullptr;
};

TEST_F(StringTest, TypingIntoAnEmptyField) {
  PegString* field = Field(nullptr);
  Focus(field);
  EXPECT_TRUE(field->Flags() & kStringCaretShown);
  Key(field, 'A');
  EXPECT_EQ(Text(field), "A");
  EXPECT_EQ(field->Caret(), 1);
  EXPECT_EQ(field->CaretXY().x, field->client.left + 1 + 3);
  EXPECT_TRUE(field->Flags() & kStringEdited);
}

TEST_F(StringTest, MaximumLengthInCharactersAndInBytes) {
  PegString* chars = Field("\xEC\x41\xEC\x41\xEC\x41\xEC\x41\xEC\x41", 5, 0, 200);
  Focus(chars);
  Key(chars, 603);  // to the end, ending the whole-text selection
  Key(chars, 0xEC41);
  EXPECT_EQ(Text(chars).size(), 10u);
  EXPECT_EQ(CountQueued(run.queue(), PegSignalType(9, 9)), 0);

  KitRun other;  // a fresh run for the byte-counting field
  PegString bytes(0, 0, 100, nullptr, 1, kEditable, 5, 1);
  bytes.SetText("AB01\xEC\x41");
  EXPECT_EQ(Text(&bytes), "AB01");  // the fifth byte leads a character: it goes too
}

// Signal 9 is outside an editable field's mask (0x3C00); this test widens the
// mask to see that Backspace at the start and delete at the end still count
// as handled keys.
TEST_F(StringTest, BackspaceAtTheStartAndDeleteAtTheEndStillCount) {
  PegString* field = Field("AB");
  field->signal_mask |= 1u << 9;
  Focus(field);
  Key(field, 602);
  Key(field, kKeyBackspace);
  EXPECT_EQ(Text(field), "AB");
  EXPECT_TRUE(field->Flags() & kStringEdited);
  Key(field, 603);
  Key(field, 600);
  EXPECT_EQ(Text(field), "AB");
  EXPECT_EQ(CountQueued(run.queue(), PegSignalType(9, 9)), 2);
}

TEST_F(StringTest, OnlyTheFirstLineIsKept) {
  PegString* field = Field("AB\r\n01");
  EXPECT_EQ(Text(field), "AB");
}

TEST_F(StringTest, FocusSelectsAllAndTypingReplacesIt) {
  PegString* field = Field("AB01");
  Focus(field);
  EXPECT_EQ(field->GetSelectionStart(), 0);
  EXPECT_EQ(field->GetSelectionEnd(), 4);
  EXPECT_TRUE(field->Flags() & kStringAutoSelect);
  Key(field, '1');
  EXPECT_EQ(Text(field), "1");
  EXPECT_EQ(field->Caret(), 1);
  EXPECT_FALSE(field->Flags() & kStringSelection);
}

TEST_F(StringTest, LeftAndRightEndTheWholeSelectionUpAndDownSignal) {
  PegString* field = Field("AB01");
  Focus(field);
  Key(field, 608);
  EXPECT_EQ(field->Caret(), 0);
  EXPECT_FALSE(field->Flags() & kStringSelection);
  field->SelectAll();
  Key(field, 609);
  EXPECT_EQ(field->Caret(), 4);
  field->SelectAll();
  Key(field, 606);
  Key(field, 607);
  EXPECT_TRUE(field->Flags() & kStringSelection);  // kept
  run.Flush();
  EXPECT_EQ(window->Count(PegSignalType(9, 11)), 1);
  EXPECT_EQ(window->Count(PegSignalType(9, 12)), 1);
}

TEST_F(StringTest, EscRestoresTheTextOfTheFocusGain) {
  PegString* field = Field("AB");
  Focus(field);
  Key(field, '0');
  Key(field, '1');
  EXPECT_EQ(Text(field), "01");
  Key(field, kKeyEsc);
  EXPECT_EQ(Text(field), "AB");
  EXPECT_TRUE(field->Flags() & kStringSelection);
  // Without a focus copy Esc empties the field and shows the caret.
  PegString* empty = new PegString(10, 60, 64, nullptr, 10, kEditable);
  window->AddChild(empty, true);
  Focus(empty);
  Key(empty, 'A');
  Key(empty, kKeyEsc);
  EXPECT_EQ(Text(empty), "");
  EXPECT_TRUE(empty->Flags() & kStringCaretShown);
}

TEST_F(StringTest, DragFarLeftOfTheClientPutsTheCaretAtTheStart) {
  PegString* field = Field("AB01AB");
  Focus(field);
  const int y = field->client.top + 3;
  Send(field, kMsgPointerDown, field->client.left + 5, y);  // swallowed: ends the whole-text selection
  Send(field, kMsgPointerUp, field->client.left + 5, y);
  Send(field, kMsgPointerDown, field->client.left + 9, y);
  EXPECT_GT(field->Caret(), 0);
  Send(field, kMsgPointerMove, field->client.left - 13, y);
  EXPECT_EQ(field->Caret(), 0);
  Send(field, kMsgPointerUp, field->client.left - 13, y);
  EXPECT_TRUE(field->Flags() & kStringSelection);  // a drag over text
  EXPECT_EQ(field->GetSelectionStart(), 0);
}

TEST_F(StringTest, ScrollingKeepsTheCaretBetweenAQuarterAndThreeQuarters) {
  PegString* field = Field("00000000000000000000000000000000000000000000000000", kStringNoLimit, 0, 64);
  Focus(field);
  Key(field, 602);
  const int L = field->client.left, R = field->client.right;
  // Whenever a step right scrolls the view while text remains beyond it, the
  // caret ends at most three quarters of the way across.
  bool scrolled = false;
  for (int i = 0; i < 35; ++i) {
    const int16_t first = field->FirstVisible();
    Key(field, 609);
    if (field->FirstVisible() > first) {
      scrolled = true;
      EXPECT_LE(field->CaretXY().x, L + ((3 * (R - L)) >> 2) + 2) << "right " << i;
    }
    EXPECT_LT(field->CaretXY().x, R) << "right " << i;
  }
  EXPECT_TRUE(scrolled);
  // Whenever a step left scrolls back, a quarter of the width is shown before the caret.
  bool scrolled_back = false;
  for (int i = 0; i < 35; ++i) {
    const int16_t first = field->FirstVisible();
    Key(field, 608);
    if (field->FirstVisible() < first) {
      scrolled_back = true;
      if (field->FirstVisible() > 0) {
        EXPECT_GE(field->CaretXY().x, L + ((R - L) >> 2)) << "left " << i;
      }
    }
    EXPECT_GE(field->CaretXY().x, L + 1) << "left " << i;
  }
  EXPECT_TRUE(scrolled_back);
}

TEST_F(StringTest, PasteOfTwoLinesKeepsWhatPrecedesTheFirstLineBreak) {
  PegString* field = Field("AB01");
  Focus(field);
  Key(field, 602);
  Key(field, 609);
  Key(field, 609);
  ASSERT_EQ(field->Caret(), 2);
  run.manager().SetClipboardText("BA\r\n11");
  field->HandleMessage(PegMessage(kMsgPaste, field));
  EXPECT_EQ(Text(field), "ABBA");
  EXPECT_EQ(field->Caret(), 4);
}

TEST_F(StringTest, ReadOnlyFieldIgnoresKeysAndPaste) {
  window = MakeWindow(0, 0, 319, 300, kFramePlain);
  PegString* field = new PegString(10, 20, 64, "AB", 9, kFrameRecessed);
  window->AddChild(field, false);
  run.manager().AddChild(window, false);
  EXPECT_EQ(field->colors[2], 0x5ACB);
  EXPECT_EQ(field->status & kStatusAcceptsFocus, 0);
  Key(field, 'A');
  run.manager().SetClipboardText("1");
  field->HandleMessage(PegMessage(kMsgPaste, field));
  EXPECT_EQ(Text(field), "AB");
  run.Flush();
  EXPECT_EQ(window->Count(kMsgKey), 0);  // not passed on
}

TEST_F(StringTest, SnapshotOfAFieldWhoseTextChangedLengthRestoresNothing) {
  PegString* field = Field("AB01");
  Focus(field);
  Key(field, 603);
  PegModalOwner* held = nullptr;  // the modal loop's owner slot
  PegMessage query(kMsgModalStart, field);
  query.SetPointer(&held);
  field->HandleMessage(query);
  ASSERT_NE(held, nullptr);
  Key(field, 602);
  held->EndOfModal();
  EXPECT_EQ(field->Caret(), 4);  // same length: restored
  Key(field, kKeyBackspace);  // caret back at the end after the restore: text "AB0"
  EXPECT_EQ(Text(field), "AB0");
  Key(field, 602);
  held->EndOfModal();
  EXPECT_EQ(field->Caret(), 0);  // length changed: nothing restored
  delete held;
}

TEST_F(StringTest, QueryIntoAHolderWithAStateDeletesTheOldOne) {
  struct Fake : PegInputState {
    explicit Fake(bool* flag) : deleted(flag) {}
    ~Fake() override { *deleted = true; }
    void Restore() override {}
    PegInputState* Clone() override { return new Fake(deleted); }
    bool* deleted;
  };
  PegString* field = Field("AB");
  bool deleted = false;
  PegInputState* held = new Fake(&deleted);
  PegMessage query(kMsgModalStart, field);
  query.SetPointer(&held);
  field->HandleMessage(query);
  EXPECT_TRUE(deleted);
  EXPECT_NE(dynamic_cast<PegStringInputState*>(held), nullptr);
  field->SetSnapshotTexts(true);
  field->HandleMessage(query);  // replaces the string snapshot too
  auto* state = dynamic_cast<PegStringInputState*>(held);
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->CarriesTexts());
  EXPECT_STREQ(state->Text(), "AB");
  delete held;
}

TEST_F(StringTest, FieldDestroyedWhileBlinkingThenTicks) {
  PegString* field = Field("AB");
  Focus(field);
  Key(field, 603);  // caret shown at the end
  ASSERT_TRUE(PegIsCursorOwner(field));
  for (int i = 0; i < 9; ++i) run.queue().TickTimers();
  window->Destroy(field);
  run.Flush();
  EXPECT_EQ(PegGetCursorOwner(), nullptr);
  for (int i = 0; i < 20; ++i) {
    run.queue().TickTimers();
    run.Flush();
  }
  EXPECT_FALSE(PegHasTextCursor());  // the field was its only user
}

}  // namespace
