/*
 * Runs of text and number fields are built, laid out, drawn and edited here, and their geometry,
 * recorded draw calls and linear text are compared with expected values. Layout comes before any
 * question about size, caret or hit testing. Editing calls return the object that now stands in
 * the run's place, either the same run or a row, and rewrite the position or range passed to them.
 * Number fields get their values through DecimalValue. Setup flags are shared state, so a test
 * that changes one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "algebra/core/runtime/shell_services.h"
#include "mathobjects/obcd_math_object.h"
#include "mathobjects/tests/math_test_helpers.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "storage/messages/message_text.h"

namespace {

using mathtest::AsRow;
using mathtest::AsRun;
using mathtest::Linear;
using mathtest::MakeRun;
using mathtest::TextWidth;

class RunTest : public mathtest::MathObjectTest {};

TEST_F(RunTest, AFilledRunIsItsTextWithFivePixelsAboveAndBelow) {
  LMORef run = MakeRun("abc");
  // The corner is set before Layout, and Layout must keep it while it computes the size.
  run->MoveTo(QVPoint(10, 20));
  run->Layout(nullptr);
  EXPECT_EQ(run->Box.left, 10);
  EXPECT_EQ(run->Box.top, 20);
  EXPECT_EQ(run->Width(), TextWidth("abc"));
  EXPECT_EQ(run->Height(), FontHeight() + 10);
  // The baseline is counted upwards from the bottom of the box, so 5 is just the lower margin.
  EXPECT_EQ(run->GetBaseline(), 5);
  EXPECT_EQ(run->Length, 3);
}

TEST_F(RunTest, EmptyRunShowsAPlaceholderOnlyInBoxModeZero) {
  // The second argument is the box mode. For an empty run, mode 0 reserves the width of "d" and
  // draws a frame, mode 1 reserves the width but draws nothing, and mode 2 reserves no width.
  LMORef boxed(new StringMathObject(QVString(), 0));
  boxed->Layout(nullptr);
  EXPECT_EQ(boxed->Width(), TextWidth("d"));
  EXPECT_EQ(boxed->Height(), FontHeight() + 10);
  boxed->Draw(canvas_, 0);
  ASSERT_EQ(canvas_->calls.size(), 1u);
  const mathtest::DrawCall& f = canvas_->calls[0];
  EXPECT_EQ(f.what, "frame");
  // The frame is inset unevenly from the box: 2 pixels at the left, 6 at the top, 1 at the right
  // and 8 at the bottom.
  EXPECT_EQ(f.a, boxed->Box.left + 2);
  EXPECT_EQ(f.b, boxed->Box.top + 6);
  EXPECT_EQ(f.c, boxed->Box.right - 1);
  EXPECT_EQ(f.d, boxed->Box.bottom - 8);
  EXPECT_GT(Inked(f.a, f.b, f.c, f.d), 0);

  // Recorded calls pile up until cleared. Without this the frame above would spoil the final
  // check, which covers both of the runs drawn below.
  canvas_->calls.clear();
  LMORef flat(new StringMathObject(QVString(), 2));
  flat->Layout(nullptr);
  EXPECT_EQ(flat->Width(), 0);
  // Only the two margins of five pixels remain, because mode 2 leaves out the font height as well.
  EXPECT_EQ(flat->Height(), 10);
  flat->Draw(canvas_, 0);
  LMORef blank(new StringMathObject(QVString(), 1));
  blank->Layout(nullptr);
  EXPECT_EQ(blank->Width(), TextWidth("d"));
  blank->Draw(canvas_, 0);
  EXPECT_TRUE(canvas_->calls.empty());
}

TEST_F(RunTest, HiddenLastCharacterIsNeitherShownNorMeasured) {
  // The third argument hides the last character. Length still counts it, so index 3 stays a valid
  // caret position, but it falls on the same spot as index 2.
  LMORef run(new StringMathObject(QVString("abc"), 0, 1));
  run->Layout(nullptr);
  EXPECT_EQ(run->Length, 3);
  EXPECT_EQ(run->Width(), TextWidth("ab"));
  QVSegment at2, at3;
  run->GetCaretLine(at2, 2);
  run->GetCaretLine(at3, 3);
  EXPECT_EQ(at2.start, at3.start);
  EXPECT_EQ(AsRun(run)->FullWidth(), TextWidth("abc"));
  run->Draw(canvas_, 0);
  ASSERT_EQ(canvas_->calls.size(), 1u);
  EXPECT_EQ(canvas_->calls[0].what, "text");
  EXPECT_EQ(canvas_->calls[0].count, 2);
  EXPECT_EQ(canvas_->calls[0].b, run->Box.top + 5);
  EXPECT_GT(Inked(0, 0, TextWidth("ab"), run->Box.bottom), 0);
  // The recorded count of 2 covers only the call. This looks at the pixels where "c" would stand
  // and expects none to be set.
  EXPECT_EQ(Inked(TextWidth("ab") + 2, 0, TextWidth("abc") + 2, run->Box.bottom), 0);
}

TEST_F(RunTest, NearestIndexSwitchesJustPastHalfACharacter) {
  LMORef run = MakeRun("ab");
  run->Layout(nullptr);
  // The division rounds down. With an "a" 9 pixels wide, half is 4, so x = 4 still gives index 0
  // and x = 5 gives index 1.
  const int half = TextWidth("a") / 2;
  EXPECT_EQ(run->IndexNearestPoint(QVPoint(static_cast<int16_t>(half), 5)), 0);
  EXPECT_EQ(run->IndexNearestPoint(QVPoint(static_cast<int16_t>(half + 1), 5)), 1);
  EXPECT_EQ(run->IndexNearestPoint(QVPoint(300, 5)), 2);
  // A character owns its left edge but not its right one, so the x where "a" ends already belongs
  // to "b". Left of the text there is no character, which gives -1, and the index after it is then
  // 0.
  EXPECT_EQ(run->IndexOfCharAtPoint(QVPoint(static_cast<int16_t>(TextWidth("a")), 5)), 1);
  EXPECT_EQ(run->IndexOfCharAtPoint(QVPoint(-1, 5)), -1);
  EXPECT_EQ(run->IndexAfterCharAtPoint(QVPoint(-1, 5)), 0);
  EXPECT_EQ(run->IndexAfterCharAtPoint(QVPoint(1, 5)), 1);
}

TEST_F(RunTest, SelectionRectCoversTheCharacters) {
  LMORef run = MakeRun("abcd");
  run->Layout(nullptr);
  QVRect r;
  // The indices are caret positions, so 1 to 3 covers "bc", from the end of "a" to the end of
  // "abc". The rectangle takes the full height of the box, margins included.
  run->GetSelectionRect(r, 1, 3);
  EXPECT_EQ(r.left, TextWidth("a"));
  EXPECT_EQ(r.right, TextWidth("abc"));
  EXPECT_EQ(r.top, run->Box.top);
  EXPECT_EQ(r.bottom, run->Box.bottom);
}

TEST_F(RunTest, InsertingARunOfTheSameFontMergesTheTexts) {
  LMORef run = MakeRun("ad");
  MathPosition pos(run, 1);
  // The run is edited in place and returned. The position moves past the inserted text, from 1 to
  // 1 + 2 = 3.
  LMORef result = run->InsertObject(pos, MakeRun("bc"));
  EXPECT_EQ(result.Raw(), run.Raw());
  EXPECT_EQ(Linear(result), "abcd");
  EXPECT_EQ(pos.object.Raw(), run.Raw());
  EXPECT_EQ(pos.index, 3);
}

TEST_F(RunTest, InsertingARunOfTheOtherFontSplitsIntoARow) {
  LMORef run = MakeRun("ad");
  MathPosition pos(run, 1);
  LMORef result = run->InsertObject(pos, MakeRun("bc", true));
  ASSERT_EQ(result->GetKind(), kLmoKindRow);
  auto* row = AsRow(result);
  ASSERT_EQ(row->Count(), 3);
  EXPECT_EQ(Linear(row->Elements[0]), "a");
  EXPECT_EQ(Linear(row->Elements[1]), "bc");
  EXPECT_EQ(Linear(row->Elements[2]), "d");
  // The old run can no longer hold the caret, so the position is moved to the row. Row indices
  // count characters across the elements: 3 lies between "bc" and "d", and the length is 1 + 2 + 1
  // = 4.
  EXPECT_EQ(pos.object.Raw(), result.Raw());
  EXPECT_EQ(pos.index, 3);
  EXPECT_EQ(result->Length, 4);
}

TEST_F(RunTest, TheRightPartOfASplitKeepsTheHiddenCharacter) {
  // The hidden character is the trailing blank. A split at 1 gives "a" and "b ", and the flag must
  // go with the blank, or the left part would hide its "a".
  LMORef run(new StringMathObject(QVString("ab "), 0, 1));
  MathPosition pos(run, 1);
  LMORef result = run->InsertObject(pos, MakeRun("X", true));
  auto* row = AsRow(result);
  ASSERT_EQ(row->Count(), 3);
  EXPECT_EQ(AsRun(row->Elements[0])->HiddenLast, 0);
  EXPECT_EQ(AsRun(row->Elements[2])->HiddenLast, 1);
  EXPECT_EQ(Linear(row->Elements[2]), "b ");
}

TEST_F(RunTest, CopiesAndDeletionsOfSpans) {
  LMORef run = MakeRun("abcde");
  // An empty span gives an empty run, not a null reference, so callers can use the result
  // directly.
  LMORef none = run->CopySpan(MathSpan(2, 2));
  EXPECT_EQ(none->GetKind(), kLmoKindString);
  EXPECT_EQ(none->Length, 0);
  EXPECT_EQ(Linear(run->CopySpan(MathSpan(1, 4))), "bcd");
  // The end of a span is exclusive: 1 to 3 removes "bc" and leaves "ade".
  LMORef cut = run->DeleteSpan(MathSpan(1, 3));
  EXPECT_EQ(Linear(cut), "ade");
  EXPECT_EQ(cut->Length, 3);
}

TEST_F(RunTest, TabsBecomeBlanksAndTextInsertsAtACharacter) {
  // The replacement has to step by characters, not bytes, because byte 9 can also be the second
  // half of a two-byte character.
  LMORef run = MakeRun("a\tb\xEE\x09");
  EXPECT_EQ(Linear(run), "a b\xEE\x09");  // a trail byte 9 stays
  // The text has five bytes but four characters, so index 4 is its end. Two more characters take
  // the position to 6.
  MathPosition pos(run, 4);
  run->InsertText(pos, "xy");
  EXPECT_EQ(Linear(run), "a b\xEE\x09xy");
  EXPECT_EQ(pos.index, 6);
}

TEST_F(RunTest, FontInARangeSplitsTheRun) {
  LMORef run = MakeRun("abcd");
  MathRange range(run, 1, 3);
  LMORef result = AsRun(run)->SetFontInRange(&range, MathFont26());
  ASSERT_EQ(result->GetKind(), kLmoKindRow);
  EXPECT_EQ(Linear(result), "abcd");
  auto* row = AsRow(result);
  ASSERT_EQ(row->Count(), 3);
  EXPECT_EQ(AsRun(row->Elements[1])->UseFont26, 1);
  // The range is rewritten to refer to the row. Its bounds stay 1 and 3 because the row counts
  // characters as the run did.
  EXPECT_EQ(range.object.Raw(), result.Raw());
  EXPECT_EQ(range.from, 1);
  EXPECT_EQ(range.to, 3);
}

TEST_F(RunTest, AStyledLabelledRunDrawsItsUnit) {
  const uint8_t saved = CasShellGetSetupFlag(53);
  CasShellSetSetupFlag(53, 2);  // cm
  LMORef run(new StringMathObject(QVString("12")));
  // The label comes from the message table instead of a literal, so the test does not depend on
  // the wording of message 1660.
  QVString area(GetMessageText(1660));
  area.AppendCString(": ");
  run->SetStyle(0x001F, area, 0);
  run->Layout(nullptr);
  run->Draw(canvas_, 0);
  // The flag is restored before the first ASSERT, which would leave the test on failure and carry
  // the changed unit into later tests.
  CasShellSetSetupFlag(53, saved);
  ASSERT_EQ(canvas_->calls.size(), 1u);
  EXPECT_EQ(canvas_->calls[0].what, "label");
  EXPECT_EQ(canvas_->calls[0].text, "12cm\xED\xF2");
  EXPECT_EQ(canvas_->calls[0].colour, 0x001F);
  EXPECT_EQ(canvas_->calls[0].font, PegGetFont(18));
}

// Fatal assertions need a void function, so a text that does not parse is only recorded as a
// failure and the value is still returned.
OBCD DecimalValue(const char* text) {
  OBCD v{};
  EXPECT_TRUE(BcdFromText(text, &v)) << text;
  return v;
}

TEST_F(RunTest, ANumberFieldClonesByItsValue) {
  OBCD undefined{};
  BcdSetUndefined(&undefined);
  // With an undefined value only the text is left to copy, so the clone is a plain run. A finite
  // value keeps the clone a number field.
  LMORef plain(new OBCDMathObject(QVString("abc"), undefined));
  LMORef copy(plain->Clone());
  EXPECT_EQ(copy->GetKind(), kLmoKindString);
  EXPECT_EQ(Linear(copy), "abc");
  EXPECT_EQ(Linear(plain), "abc");

  LMORef finite(new OBCDMathObject(DecimalValue("0.5")));
  EXPECT_EQ(Linear(finite), "0.5");
  LMORef twin(finite->Clone());
  EXPECT_EQ(twin->GetKind(), kLmoKindNumber);
}

TEST_F(RunTest, ANumberFieldShowsItsFormatButWritesAllDigits) {
  LMORef field(new OBCDMathObject(DecimalValue("0.333333333333333")));
  EXPECT_STREQ(field->GetText().Text(), "0.3333333333");
  EXPECT_EQ(Linear(field), "0.333333333333333");
  const MathRange inside(field, 0, 2);
  // Selection indices refer to the characters shown, so with a selection inside the field the
  // shown text is written instead of the full value.
  EXPECT_EQ(Linear(field, &inside), "select(0.)3333333333");
  // Clearing the value leaves the shown text alone, and the linear text then falls back to those
  // shortened digits.
  static_cast<OBCDMathObject*>(field.Get())->ClearValue();
  EXPECT_EQ(field->GetText().Text(), std::string("0.3333333333"));
  EXPECT_EQ(Linear(field), "0.3333333333");
}

TEST_F(RunTest, ANumberFieldShowsTheSetupFormat) {
  const uint8_t format = CasShellGetSetupFlag(0), digits = CasShellGetSetupFlag(1);
  CasShellSetSetupFlag(0, 1);  // Fix, 2 decimals
  CasShellSetSetupFlag(1, 2);
  LMORef field(new OBCDMathObject(DecimalValue("0.5")));
  EXPECT_EQ(field->GetText().Text(), std::string("0.50"));
  EXPECT_EQ(field->Length, 4);
  CasShellSetSetupFlag(1, 3);
  // The result tells whether the shown text changed: true from "0.50" to "0.500", then false when
  // nothing is left to update.
  EXPECT_TRUE(static_cast<OBCDMathObject*>(field.Get())->UpdateText());
  EXPECT_EQ(field->GetText().Text(), std::string("0.500"));
  EXPECT_FALSE(static_cast<OBCDMathObject*>(field.Get())->UpdateText());
  CasShellSetSetupFlag(0, format);
  CasShellSetSetupFlag(1, digits);
}

TEST_F(RunTest, ANumberFieldGivesWayToPlainTextWhenAnInsertionGoesElsewhere) {
  LMORef field(new OBCDMathObject(DecimalValue("2")));
  // The position lies in another run, so "y" does not enter the field. The field still has to be
  // replaced by the plain run returned.
  MathPosition elsewhere(MakeRun("x"), 0);
  LMORef result = field->InsertObject(elsewhere, MakeRun("y"));
  EXPECT_EQ(result->GetKind(), kLmoKindString);
  EXPECT_EQ(Linear(result), "2");
}

// Full-precision texts of number fields, from the table that
// number_text_reference.py checks against Python's decimal module.
TEST_F(RunTest, NumberFieldTextsFollowTheDecimalTable) {
  std::ifstream in(std::string(QV_MATHOBJECTS_TEST_DATA) + "/number_field_cases.tsv");
  ASSERT_TRUE(in.good());
  std::string row;
  // The first line of the table is a header and is dropped.
  std::getline(in, row);
  int rows = 0;
  while (std::getline(in, row)) {
    if (row.empty()) continue;
    std::stringstream fields(row);
    std::string value, full;
    std::getline(fields, value, '\t');
    std::getline(fields, full, '\t');
    LMORef field(new OBCDMathObject(DecimalValue(value.c_str())));
    std::string text = Linear(field);
    // The table writes the exponent mark as E and its signs as + and -.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\xEE\x03", "E"}, {"\xEC\xEB", "-"}, {"\xEC\xEA", "+"}, {"\x87", "-"}}) {
      // Each search starts again from the beginning. It ends because no replacement contains the
      // bytes it replaces.
      for (size_t at = text.find(from); at != std::string::npos; at = text.find(from)) text.replace(at, from.size(), to);
    }
    EXPECT_EQ(text, full) << value;
    ++rows;
  }
  // A table with nothing but a header would otherwise pass without checking a single value.
  EXPECT_GT(rows, 0);
}

}  // namespace
