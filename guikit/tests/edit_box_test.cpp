/*
 * Edits text in a small box by handing it key, pointer, focus and clipboard messages, then
 * compares the text, the caret and the signals left in the queue. The fixture puts the box in a
 * shown window with a fixed-width font, so columns and pixels can be worked out from each other.
 * Most tests build the box, focus it, place the caret by line and column, and then send their
 * input. Focus comes before placing the caret because it moves the caret itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/text/edit_box.h"
#include "guikit/widgets/text/input_cursor.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"
#include "testing/synthetic_font.h"

namespace {

using qvtest::KitRun;
using qvtest::RecordingWindow;

constexpr uint16_t kEditableBox = kTextBoxEditable | kTextBoxCopyText | kFrameThin;

class EditBoxTest : public ::testing::Test {
 protected:
  // An editable box (lines 40 pixels = 10 characters wide) in a shown window.
  PegEditBox* Box(const char* text, uint16_t max = kTextBoxNoLimit, uint16_t style = kEditableBox, int lines = 6) {
    // A second call in the same test builds a new window and box and points the members at them.
    // The earlier window stays under the manager.
    window = qvtest::MakeWindow(0, 0, 319, 400, kFramePlain);
    box = new PegEditBox(PegRect::Make(20, 20, 200, 200), 5, style, nullptr, max);
    // The first rectangle serves just to measure the frame's inset. The final height then leaves 4
    // + 5 * lines pixels inside it, 34 for six lines.
    const int inset = box->client.left - box->outer.left;
    box->Resize(PegRect::Make(20, 20, 20 + 44 + 2 * inset, 20 + 4 + 5 * lines - 1 + 2 * inset));
    box->SetFont(qvtest::FixedWidthFont());
    box->SetText(text);
    // Lets through signals 8, 9 and 10, the ones that the tests count.
    box->signal_mask = (1 << 8) | (1 << 9) | (1 << 10);
    window->AddChild(box, false);
    run.manager().AddChild(window, false);
    return box;
  }
  void Focus() { run.manager().SetFocus(box); }
  void Key(uint16_t code, uint16_t modifiers = 0) {
    PegMessage key(kMsgKey, box);
    // SetKey takes the modifiers first here, the reverse of this helper's own order.
    key.SetKey(modifiers, code);
    box->HandleMessage(key);
  }
  void Type(const char* text) {
    // The cast keeps a byte above 0x7F from being sign-extended: where char is signed, 0xEC would
    // otherwise arrive as 0xFFEC.
    for (const char* p = text; *p != 0; ++p) Key(static_cast<uint8_t>(*p));
  }
  void Caret(int column, int line) {
    box->SetCaretOffset(static_cast<uint16_t>(box->LineOffset(static_cast<int16_t>(line)) + column));
  }
  std::string Text() const { return box->DataGet() != nullptr ? box->DataGet() : ""; }
  // Counts signals still waiting in the queue from the box with id 5. The tests here do not flush
  // it, so the count covers everything since the start.
  int Signals(uint8_t signal) { return qvtest::CountQueued(run.queue(), PegSignalType(5, signal)); }

  KitRun run;
  RecordingWindow* window = nullptr;
  PegEditBox* box = nullptr;
};

TEST_F(EditBoxTest, FocusPutsTheCaretAtTheEndAndTypingInsertsThere) {
  Box("AB");
  Focus();
  EXPECT_TRUE(box->EditFlags() & kEditCaretShown);
  EXPECT_EQ(box->Caret().x, 2);
  EXPECT_TRUE(PegIsCursorOwner(box));
  Type("CD");
  EXPECT_EQ(Text(), "ABCD");
  // The text starts 2 pixels inside the client area, and the caret stands behind four glyphs.
  EXPECT_EQ(box->CaretXY().x, box->client.left + 2 + 4 * qvtest::kFixedGlyphWidth);
  // One signal 9 for each of the two typed characters.
  EXPECT_EQ(Signals(9), 2);
}

TEST_F(EditBoxTest, EnterSplitsTheLineWithACarriageReturn) {
  Box("ABCD");
  Focus();
  Caret(2, 0);
  Key(13);
  EXPECT_EQ(Text(), "AB\rCD");
  EXPECT_EQ(box->Caret().x, 0);
  EXPECT_EQ(box->Caret().y, 1);
  EXPECT_EQ(box->TotalLines(), 2);
}

TEST_F(EditBoxTest, BackspaceAtALineStart) {
  struct Case {
    const char* text;
    const char* after;
    int lines;
  };
  const Case cases[] = {
      {"AB\rCD", "ABCD", 1},    // a lone CR: the lines join
      {"AB\r\nCD", "AB\rCD", 2},  // CR LF: only the LF goes
      {"AB\nCD", "ABCD", 1},
  };
  for (const Case& c : cases) {
    Box(c.text);
    Focus();
    Caret(0, 1);
    Key(8);
    EXPECT_EQ(Text(), c.after) << c.text;
    EXPECT_EQ(box->TotalLines(), c.lines) << c.text;
    // Backspace takes one byte before the caret. A single break goes from offset 3 to 2 and joins
    // the lines; with CR LF the caret goes from 4 to 3, behind the CR that still splits them.
    EXPECT_EQ(box->CaretOffset(), c.lines == 1 ? 2 : 3) << c.text;
  }
}

TEST_F(EditBoxTest, DeleteForwardAndBackspaceAtTheStart) {
  // The literal is split because \x41B would be read as one hex escape. The second byte, 0x41, is
  // also the letter A, so deleting a single byte would leave "AAB".
  Box("A\xEC\x41" "B");
  Focus();
  Caret(1, 0);
  Key(600);  // the two-byte character goes whole
  EXPECT_EQ(Text(), "AB");
  Caret(0, 0);
  Key(8);
  EXPECT_EQ(Text(), "AB");
}

// A full box refuses a typed character: the text stays whole.
TEST_F(EditBoxTest, TypingIntoAFullBoxKeepsTheText) {
  // Five characters fill the maximum of 5, so neither a letter nor Enter finds room.
  Box("ABCDE", 5);
  Focus();
  Caret(2, 0);
  Type("X");
  EXPECT_EQ(Text(), "ABCDE");
  Key(13);
  EXPECT_EQ(Text(), "ABCDE");
  EXPECT_EQ(box->CaretOffset(), 2);
  // Backspace removes the B in front of the caret and frees one place, which the Y then takes.
  Key(8);
  Type("Y");
  EXPECT_EQ(Text(), "AYCDE");
}

TEST_F(EditBoxTest, PasteOverTheMaximumPastesNothing) {
  Box("ABCD", 10);
  Focus();
  run.manager().SetClipboardText("WXYZ");  // 4 + 4 + 2 = 10: fits
  box->HandleMessage(PegMessage(kMsgPaste, box));
  EXPECT_EQ(Text(), "ABCDWXYZ");
  box->HandleMessage(PegMessage(kMsgPaste, box));  // 8 + 4 + 2 > 10
  EXPECT_EQ(Text(), "ABCDWXYZ");
  run.manager().SetClipboardText("1\r\n2");
  // The clipboard belongs to the manager, so its text outlasts the change to a new, empty box.
  // Here 0 + 4 + 2 = 6 is within 10.
  Box(nullptr, 10);
  Focus();
  box->HandleMessage(PegMessage(kMsgPaste, box));
  EXPECT_EQ(Text(), "1\r\n2");  // line breaks stay
  EXPECT_EQ(box->Caret().y, 1);
}

TEST_F(EditBoxTest, CaretKeysAtTheEdges) {
  Box("ABC\rDE");
  Focus();
  Caret(1, 0);
  Key(606);  // Up on the top line of an unscrolled box: nothing
  EXPECT_EQ(box->Caret().x, 1);
  EXPECT_EQ(box->Caret().y, 0);
  Caret(3, 0);
  Key(609);  // Right at the end of a line: the next line's start
  EXPECT_EQ(box->Caret().x, 0);
  EXPECT_EQ(box->Caret().y, 1);
  Caret(2, 1);
  Key(609);  // at the end of the last line: nothing
  EXPECT_EQ(box->Caret().x, 2);
  EXPECT_EQ(box->Caret().y, 1);
  Key(606);  // Up keeps the column by position
  EXPECT_EQ(box->Caret().x, 2);
  EXPECT_EQ(box->Caret().y, 0);
  Key(607);
  EXPECT_EQ(box->Caret().y, 1);
  Caret(0, 1);
  Key(608);  // Left at a line start: the previous line's end
  EXPECT_EQ(box->Caret().x, 3);
  EXPECT_EQ(box->Caret().y, 0);
  // Key 602 goes to the start of the line and 603 to its end, column 3.
  Key(602);
  EXPECT_EQ(box->Caret().x, 0);
  Key(603);
  EXPECT_EQ(box->Caret().x, 3);
}

TEST_F(EditBoxTest, ShiftSelectsAndCutCopiesToTheClipboard) {
  Box("ABCDEF");
  Focus();
  Caret(1, 0);
  // Two steps right from column 1 select the characters at 1 and 2, "BC". After the cut the caret
  // stands where the selection began.
  Key(609, kShiftModifier);
  Key(609, kShiftModifier);
  EXPECT_TRUE(box->EditFlags() & kEditSelection);
  box->HandleMessage(PegMessage(kMsgCut, box));
  EXPECT_EQ(run.manager().GetClipboardText(), "BC");
  EXPECT_EQ(Text(), "ADEF");
  EXPECT_EQ(box->CaretOffset(), 1);
  // A typed character replaces a selection.
  Key(608, kShiftModifier);
  Type("Z");
  EXPECT_EQ(Text(), "ZDEF");
}

TEST_F(EditBoxTest, PointerDragLeavesASelectionAndSignal8) {
  Box("ABCDEFGH");
  Focus();
  const int y = box->client.top + 3;
  const int x0 = box->client.left + 2;
  // One pixel past a glyph's left edge still counts as the column before that glyph, so the drag
  // runs from column 0 to column 4.
  qvtest::Send(box, kMsgPointerDown, x0 + 1, y);
  qvtest::Send(box, kMsgPointerMove, x0 + 4 * qvtest::kFixedGlyphWidth + 1, y);
  qvtest::Send(box, kMsgPointerUp, x0 + 4 * qvtest::kFixedGlyphWidth + 1, y);
  EXPECT_TRUE(box->EditFlags() & kEditSelection);
  box->HandleMessage(PegMessage(kMsgCopy, box));
  EXPECT_EQ(run.manager().GetClipboardText(), "ABCD");
  EXPECT_EQ(Signals(8), 1);
}

TEST_F(EditBoxTest, ReadOnlyBoxWithStyle8000SelectsAllOnFocus) {
  // The style has the alternative flag in place of kTextBoxEditable: focus selects the whole text
  // and copying works, but typing changes nothing.
  Box("AB\rCD", kTextBoxNoLimit, kTextBoxEditableAlt | kTextBoxCopyText | kFrameThin);
  Focus();
  EXPECT_TRUE(box->EditFlags() & kEditSelection);
  box->HandleMessage(PegMessage(kMsgCopy, box));
  EXPECT_EQ(run.manager().GetClipboardText(), "AB\rCD");
  Type("X");  // read-only: no change
  EXPECT_EQ(Text(), "AB\rCD");
}

TEST_F(EditBoxTest, LosingFocusEndsTheEditWithSignal10) {
  Box("AB");
  Focus();
  box->HandleMessage(PegMessage(kMsgLoseFocus, box));
  EXPECT_FALSE(box->EditFlags() & kEditCaretShown);
  EXPECT_EQ(Signals(10), 1);
}

TEST_F(EditBoxTest, InputStateRestoresTheCaret) {
  Box("ABC\rDEF");
  Focus();
  Caret(1, 1);
  box->UpdateCaretPosition();
  PegModalOwner* held = nullptr;  // the modal loop's owner slot
  PegMessage query(kMsgModalStart, box);
  // The message carries the address of held, and the box fills it with an object that remembers
  // the caret.
  query.SetPointer(&held);
  box->HandleMessage(query);
  ASSERT_NE(held, nullptr);
  Caret(0, 0);
  // Ending the modal state moves the caret from 0 back to offset 5. The object then belongs to the
  // test, which deletes it.
  held->EndOfModal();
  EXPECT_EQ(box->CaretOffset(), 5);
  delete held;
}

}  // namespace
