/*
 * Checks rows built by JoinMathObjects and the line wrapping done by ToMultiLineInput. The row
 * tests join runs and numbers, then drive the result through its own methods for index lookup,
 * layout, drawing, caret movement and editing. The wrap tests pass a run or a row with a pixel
 * limit and read the result back through Lines, one string per line, so a lost or doubled
 * character shows up as a text mismatch. An index on a row counts across its elements, while one
 * on an element starts at 0 there. Row tests that compare boxes call MoveTo and Layout first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mathobjects/lmo_functionals.h"
#include "mathobjects/math_dispatch.h"
#include "mathobjects/multi_line_math_input.h"
#include "mathobjects/obcd_math_object.h"
#include "mathobjects/tests/math_test_helpers.h"
#include "numbers/obcd_text.h"
#include "platform/break_poll.h"
#include "testing/synthetic_font.h"

namespace {

using mathtest::AsRow;
using mathtest::AsRun;
using mathtest::Linear;
using mathtest::MakeRun;
using mathtest::TextWidth;

// Callers pass plain digits. The one-digit numbers built here take up one index position in a row,
// which the index sums below depend on.
LMORef Number(const char* text) {
  OBCD v{};
  BcdFromText(text, &v);
  return LMORef(new OBCDMathObject(v));
}

class RowTest : public mathtest::MathObjectTest {};

TEST_F(RowTest, JoiningRunsOfOneFontGivesOneRun) {
  LMORef joined = JoinMathObjects(MakeRun("ab"), MakeRun("cd"), nullptr);
  EXPECT_EQ(joined->GetKind(), kLmoKindString);
  EXPECT_EQ(Linear(joined), "abcd");
  LMORef alone = MakeRun("ab");
  // An empty run adds nothing, so the join must hand back the very object it was given; comparing
  // Raw() tells that from an equal copy.
  EXPECT_EQ(JoinMathObjects(alone, MakeRun(""), nullptr).Raw(), alone.Raw());
  // Two unset references still give an object of length 0, so the result can be dereferenced
  // without a null check.
  EXPECT_EQ(JoinMathObjects(LMORef(), LMORef(), nullptr)->Length, 0);
}

TEST_F(RowTest, JoiningLeavesASharedRunUntouched) {
  LMORef a = MakeRun("ab");
  // A second reference to the same run. If the join appended in place, held would read "abcd" too.
  LMORef held = a;
  LMORef joined = JoinMathObjects(a, MakeRun("cd"), nullptr);
  EXPECT_EQ(Linear(joined), "abcd");
  EXPECT_EQ(Linear(held), "ab");
}

TEST_F(RowTest, JoiningTwoRowsGivesOneFlatRow) {
  // A run and a number cannot merge, nor can runs of different fonts, so each side is already a
  // row of two before the last join.
  LMORef left = JoinMathObjects(MakeRun("a"), Number("1"), nullptr);
  LMORef right = JoinMathObjects(Number("2"), MakeRun("b", true), nullptr);
  LMORef row = JoinMathObjects(left, right, nullptr);
  ASSERT_EQ(row->GetKind(), kLmoKindRow);
  auto* r = AsRow(row);
  // 2 + 2 elements: the right row's elements are spliced in, not nested as one element.
  ASSERT_EQ(r->Count(), 4);
  for (const LMORef& e : r->Elements) EXPECT_NE(e->GetKind(), kLmoKindRow);
  EXPECT_EQ(row->Length, 4);
}

TEST_F(RowTest, LocatePutsABoundaryInTheFollowingElementUnlessAskedOtherwise) {
  LMORef row = JoinMathObjects(MakeRun("ab"), MakeRun("cde", true), nullptr);
  auto* r = AsRow(row);
  int32_t element = -1;
  uint16_t local = 0;
  // Index 2 is both the end of "ab" and the start of "cde". With false the later element wins,
  // giving element 1 at 0; with true the earlier one does, giving element 0 at 2.
  ASSERT_TRUE(r->Locate(2, false, element, local));
  EXPECT_EQ(element, 1);
  EXPECT_EQ(local, 0);
  ASSERT_TRUE(r->Locate(2, true, element, local));
  EXPECT_EQ(element, 0);
  EXPECT_EQ(local, 2);
  // 5 is the end of the row and no element follows, so even with false the answer is the end of
  // the last one: 5 - 2 = 3.
  ASSERT_TRUE(r->Locate(5, false, element, local));
  EXPECT_EQ(element, 1);
  EXPECT_EQ(local, 3);
  // An index past the end is clamped to the end of the row and still reports success.
  ASSERT_TRUE(r->Locate(9, false, element, local));
  EXPECT_EQ(element, 1);
  EXPECT_EQ(local, 3);
}

TEST_F(RowTest, ChildrenSitInsideTheBoxOnOneBaseline) {
  LMORef row = JoinMathObjects(MakeRun("ab"), MakeRun("cd", true), nullptr);
  row->MoveTo(QVPoint(7, 9));
  row->Layout(nullptr);
  auto* r = AsRow(row);
  // Bottom minus baseline is the y of the baseline. The two runs use different fonts, so their
  // boxes may differ while this value may not.
  const int bottom0 = r->Elements[0]->Box.bottom - r->Elements[0]->GetBaseline();
  const int bottom1 = r->Elements[1]->Box.bottom - r->Elements[1]->GetBaseline();
  EXPECT_EQ(bottom0, bottom1);
  EXPECT_EQ(row->Width(), r->Elements[0]->Width() + r->Elements[1]->Width());
  // Neighbouring boxes share their edge coordinate, with no gap or extra pixel, which is why the
  // widths add up exactly.
  EXPECT_EQ(r->Elements[1]->Box.left, r->Elements[0]->Box.right);
  for (const LMORef& e : r->Elements) {
    EXPECT_GE(e->Box.left, row->Box.left);
    EXPECT_LE(e->Box.right, row->Box.right);
    EXPECT_GE(e->Box.top, row->Box.top);
    EXPECT_LE(e->Box.bottom, row->Box.bottom);
  }
  EXPECT_EQ(row->Box.bottom - row->GetBaseline(), bottom0);
}

TEST_F(RowTest, DrawingStartsAtTheElementHoldingTheIndex) {
  LMORef row = JoinMathObjects(MakeRun("ab"), MakeRun("cd", true), nullptr);
  row->MoveTo(QVPoint(3, 4));
  row->Layout(nullptr);
  auto* r = AsRow(row);
  row->Draw(canvas_, 0);
  ASSERT_EQ(canvas_->calls.size(), 2u);
  EXPECT_EQ(canvas_->calls[0].text, "ab");
  EXPECT_EQ(canvas_->calls[0].a, r->Elements[0]->Box.left);
  EXPECT_EQ(canvas_->calls[1].text, "cd");
  EXPECT_EQ(canvas_->calls[1].a, r->Elements[1]->Box.left);
  EXPECT_EQ(canvas_->calls[1].font, MathFont26());
  EXPECT_GT(Inked(r->Elements[1]->Box.left, r->Elements[1]->Box.top, r->Elements[1]->Box.right,
                  r->Elements[1]->Box.bottom), 0);
  canvas_->calls.clear();
  // Index 3 falls inside "cd", which starts at 2. The element is drawn whole, from its own start,
  // and only the elements before it are skipped.
  row->Draw(canvas_, 3);
  ASSERT_EQ(canvas_->calls.size(), 1u);
  EXPECT_EQ(canvas_->calls[0].text, "cd");
}

TEST_F(RowTest, CaretAndHitTestingGoThroughTheElements) {
  LMORef row = JoinMathObjects(MakeRun("ab"), MakeRun("cd", true), nullptr);
  row->MoveTo(QVPoint(0, 0));
  row->Layout(nullptr);
  auto* r = AsRow(row);
  QVSegment line;
  row->GetCaretLine(line, 3);
  // Index 3 is 2 for "ab" plus 1 inside "cd", so the caret stands after "c", measured in the
  // second run's font.
  EXPECT_EQ(QVPoint::FromPacked(line.start).x, r->Elements[1]->Box.left + TextWidth("c", true));
  MathPosition at;
  // One pixel into "cd" snaps to the front of "c". The position comes back as index 2 of the row,
  // not as 0 of the element.
  row->PositionAtPoint(at, QVPoint(static_cast<int16_t>(r->Elements[1]->Box.left + 1), 5));
  EXPECT_EQ(at.object.Raw(), row.Raw());
  EXPECT_EQ(at.index, 2);
  QVRect rect;
  row->GetSelectionRect(rect, 1, 3);
  EXPECT_EQ(rect.left, TextWidth("a"));
  EXPECT_EQ(rect.right, r->Elements[1]->Box.left + TextWidth("c", true));
}

TEST_F(RowTest, SelectingBetweenTwoElementsMakesARangeOfTheRow) {
  LMORef row = JoinMathObjects(MakeRun("ab"), MakeRun("cd", true), nullptr);
  auto* r = AsRow(row);
  // Both ends are given in element terms: 1 in "ab" is row index 1, and 1 in "cd" is 2 + 1 = 3.
  MathPosition anchor(r->Elements[0], 1), active(r->Elements[1], 1);
  MathRange range;
  EXPECT_EQ(row->SelectRange(anchor, active, range), 3);
  EXPECT_EQ(range.object.Raw(), row.Raw());
  EXPECT_EQ(range.from, 1);
  EXPECT_EQ(range.to, 3);
  MathPosition outside(MakeRun("zz"), 0);
  // The result is 3 when both ends lie in the row and 1 when only the anchor does.
  EXPECT_EQ(row->SelectRange(anchor, outside, range), 1);
}

TEST_F(RowTest, CursorCrossesElementsAndStopsAtTheEnds) {
  LMORef row = JoinMathObjects(MakeRun("ab"), MakeRun("cd", true), nullptr);
  MathPosition pos(row, 1);
  EXPECT_EQ(row->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos.object.Raw(), row.Raw());
  // The caret stays a position of the row while crossing from one run to the next, and the shared
  // boundary at 2 counts as a single stop.
  EXPECT_EQ(pos.index, 2);
  EXPECT_EQ(row->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos.index, 3);
  pos.index = 4;
  EXPECT_EQ(row->MoveCursor(pos, kMoveRight, true), kAtEdge);
  pos.index = 0;
  EXPECT_EQ(row->MoveCursor(pos, kMoveLeft, false), kAtEdge);
  EXPECT_EQ(row->MoveCursor(pos, kMoveUp, true), kAtEdge);
}

TEST_F(RowTest, SpansAcrossElements) {
  // The text is "ab7cd" with indices 0 to 5, so the span 1 to 4 cuts both runs and takes the
  // number whole.
  LMORef row = JoinMathObjects(JoinMathObjects(MakeRun("ab"), Number("7"), nullptr), MakeRun("cd", true), nullptr);
  EXPECT_EQ(Linear(row->CopySpan(MathSpan(1, 4))), "b7c");
  EXPECT_EQ(row->CopySpan(MathSpan(2, 2))->Length, 0);
  MathPosition caret;
  LMORef cut = row->DeleteSelection(MathRange(row, 1, 4), caret);
  EXPECT_EQ(Linear(cut), "ad");
  // The caret lands where the removed span began.
  EXPECT_EQ(caret.index, 1);
}

TEST_F(RowTest, DeletingAllOfOneOfTwoElementsLeavesTheOther) {
  LMORef row = JoinMathObjects(MakeRun("ab"), Number("5"), nullptr);
  auto* r = AsRow(row);
  // These references keep both elements alive after the edit, so the pointer comparisons below
  // stay meaningful.
  LMORef first = r->Elements[0], second = r->Elements[1];
  MathPosition caret;
  // The range names the element, not the row. Once it is emptied one element is left, and that
  // object itself replaces the row instead of a row of one.
  LMORef result = row->DeleteSelection(MathRange(first, 0, 2), caret);
  EXPECT_EQ(result.Raw(), second.Raw());
  EXPECT_EQ(caret.object.Raw(), second.Raw());
  EXPECT_EQ(caret.index, 0);

  LMORef row2 = JoinMathObjects(MakeRun("ab"), Number("5"), nullptr);
  LMORef number = AsRow(row2)->Elements[1];
  LMORef text = AsRow(row2)->Elements[0];
  result = row2->DeleteSelection(MathRange(number, 0, 1), caret);
  EXPECT_EQ(result.Raw(), text.Raw());
  // With the second element gone the caret goes to the end of what stood before it, index 2 of
  // "ab"; above, with the first gone, it went to the start of the survivor.
  EXPECT_EQ(caret.index, 2);
}

TEST_F(RowTest, InsertingTextInsideARowRoutesToTheElement) {
  LMORef row = JoinMathObjects(MakeRun("ab"), MakeRun("cd", true), nullptr);
  MathPosition pos(row, 3);
  // Index 3 lies after "c", so the text goes into the second run. pos is updated to the returned
  // object, which callers must use from then on, and moves by the two characters to 5.
  LMORef result = row->InsertText(pos, "XY");
  EXPECT_EQ(Linear(result), "abcXYd");
  EXPECT_EQ(pos.object.Raw(), result.Raw());
  EXPECT_EQ(pos.index, 5);
}

TEST_F(RowTest, LengthIsCappedAndAFullRowRefusesMoreElements) {
  std::vector<LMORef> elements;
  const std::string big(20000, 'x');
  elements.push_back(MakeRun(big.c_str()));
  elements.push_back(Number("1"));
  elements.push_back(MakeRun(big.c_str()));
  LMORef row(new VectoredCompoundLinearMathObject(elements));
  // 20000 + 1 + 20000 = 40001 would overflow a signed 16-bit index, so Length stops at 32767.
  EXPECT_EQ(row->Length, 32767);

  std::vector<LMORef> many(VectoredCompoundLinearMathObject::kMaxElements, LMORef());
  for (LMORef& e : many) e = Number("2");
  LMORef full(new VectoredCompoundLinearMathObject(std::move(many)));
  auto* r = AsRow(full);
  // A full row answers false and keeps its count, so a caller has to look at the result.
  EXPECT_FALSE(r->InsertElement(r->Count(), Number("3")));
  EXPECT_EQ(r->Count(), VectoredCompoundLinearMathObject::kMaxElements);
  EXPECT_EQ(full->Length, 32767);
}

// ---- wrapping ----

std::vector<std::string> Lines(const LMORef& wrapped) {
  std::vector<std::string> out;
  // Text that needs no break comes back as an ordinary object, not as a multi-line one, and counts
  // here as one line.
  if (wrapped->GetKind() != kLmoKindMultiLine) {
    out.push_back(Linear(wrapped));
    return out;
  }
  for (const LMORef& line : AsRow(wrapped)->Elements) out.push_back(Linear(line));
  return out;
}

class WrapTest : public mathtest::MathObjectTest {};

TEST_F(WrapTest, ThreeWordsToTheWidthOfTwoGiveTwoLines) {
  // Room for two words and 2 pixels more; the third word has to go to the next line.
  const int limit = TextWidth("aaa bbb") + 2;
  LMORef wrapped = ToMultiLineInput(MakeRun("aaa bbb ccc"), nullptr, static_cast<int16_t>(limit));
  ASSERT_EQ(wrapped->GetKind(), kLmoKindMultiLine);
  EXPECT_EQ(Lines(wrapped), (std::vector<std::string>{"aaa bbb ", "ccc"}));
  auto* input = AsRow(wrapped);
  // The blank at the break stays in the text but is marked hidden, so it does not count in the
  // line's width. The last line ends without a break and hides nothing.
  EXPECT_EQ(AsRun(input->Elements[0])->HiddenLast, 1);
  EXPECT_EQ(AsRun(input->Elements[1])->HiddenLast, 0);
  EXPECT_EQ(Linear(wrapped), "aaa bbb ccc");
  wrapped->MoveTo(QVPoint(0, 0));
  wrapped->Layout(nullptr);
  EXPECT_LE(input->Elements[0]->Width(), limit);
  EXPECT_EQ(input->Elements[1]->Box.top, input->Elements[0]->Box.bottom);
  EXPECT_EQ(wrapped->Height(), input->Elements[0]->Height() + input->Elements[1]->Height());
}

TEST_F(WrapTest, ACarriageReturnAlwaysBreaksAndStaysInTheText) {
  // 300 pixels hold the whole text, so the break comes from the carriage return alone, which stays
  // at the end of the line it closes.
  LMORef wrapped = ToMultiLineInput(MakeRun("ab\rcd"), nullptr, 300);
  EXPECT_EQ(Lines(wrapped), (std::vector<std::string>{"ab\r", "cd"}));
  EXPECT_EQ(Linear(wrapped), "ab\rcd");
}

TEST_F(WrapTest, AWordWiderThanTheLimitIsNotBroken) {
  // The limit holds three letters of an eight-letter word. The line runs over the limit and breaks
  // at the next blank.
  LMORef wrapped = ToMultiLineInput(MakeRun("abcdefgh ij"), nullptr, static_cast<int16_t>(TextWidth("abc")));
  EXPECT_EQ(Lines(wrapped), (std::vector<std::string>{"abcdefgh ", "ij"}));
}

TEST_F(WrapTest, ToSingleLineShowsEveryBlankAgain) {
  MathPosition caret;
  LMORef wrapped = ToMultiLineInput(MakeRun("aaa bbb ccc ddd"), nullptr, static_cast<int16_t>(TextWidth("aaa b")));
  ASSERT_EQ(wrapped->GetKind(), kLmoKindMultiLine);
  // Index 9 is after the first "c", as the third line starts at 8. Hidden blanks still count, so
  // the index holds unchanged in the single line.
  caret = MathPosition(wrapped, 9);
  LMORef single = static_cast<MultiLineMathInput*>(wrapped.Get())->ToSingleLine(&caret);
  ASSERT_EQ(single->GetKind(), kLmoKindString);
  EXPECT_EQ(Linear(single), "aaa bbb ccc ddd");
  // A mark left over from wrapping would make a blank vanish in the middle of the line and the
  // width below come out short.
  EXPECT_EQ(AsRun(single)->HiddenLast, 0);
  single->Layout(nullptr);
  EXPECT_EQ(single->Width(), TextWidth("aaa bbb ccc ddd"));
  EXPECT_EQ(caret.object.Raw(), single.Raw());
  EXPECT_EQ(caret.index, 9);
}

TEST_F(WrapTest, RewrappingAWiderLimitRejoinsTheLines) {
  LMORef wrapped = ToMultiLineInput(MakeRun("aaa bbb ccc"), nullptr, static_cast<int16_t>(TextWidth("aaa")));
  EXPECT_EQ(Lines(wrapped).size(), 3u);
  // The input is already wrapped here. Its lines are rejoined before measuring, so old breaks do
  // not survive a wider limit.
  LMORef wide = ToMultiLineInput(wrapped, nullptr, 300);
  EXPECT_EQ(Lines(wide), (std::vector<std::string>{"aaa bbb ccc"}));
  EXPECT_EQ(AsRun(wide)->HiddenLast, 0);
}

TEST_F(WrapTest, LinesStepUpAndDownAndStopAtTheEdges) {
  LMORef wrapped = ToMultiLineInput(MakeRun("aaa bbb"), nullptr, static_cast<int16_t>(TextWidth("aaa")));
  ASSERT_EQ(Lines(wrapped).size(), 2u);
  wrapped->MoveTo(QVPoint(0, 0));
  wrapped->Layout(nullptr);
  MathPosition pos(wrapped, 1);
  EXPECT_EQ(wrapped->MoveCursor(pos, kMoveUp, false), kAtEdge);
  EXPECT_EQ(pos.index, 1);
  EXPECT_EQ(wrapped->MoveCursor(pos, kMoveDown, false), kMoved);
  EXPECT_EQ(pos.object.Raw(), wrapped.Raw());
  // The second line starts at 4, after "aaa ", so one character in gives 4 + 1 = 5. A move refused
  // at the edge leaves the index as it was.
  EXPECT_EQ(pos.index, 5);
  EXPECT_EQ(wrapped->MoveCursor(pos, kMoveDown, false), kAtEdge);
  EXPECT_EQ(pos.index, 5);
}

TEST_F(WrapTest, WrappingARowKeepsItsObjects) {
  LMORef number = Number("12");
  LMORef row = JoinMathObjects(JoinMathObjects(MakeRun("aaa "), number, nullptr), MakeRun(" bbb ccc"), nullptr);
  // Index 4 is the boundary between "aaa " and the number. Wrapping moves the caret to the new
  // object at the same index.
  MathPosition caret(row, 4);
  LMORef wrapped = ToMultiLineInput(row, &caret, static_cast<int16_t>(TextWidth("aaa 12 bbb")));
  EXPECT_EQ(Linear(wrapped), "aaa 12 bbb ccc");
  std::vector<std::string> lines = Lines(wrapped);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Linear(wrapped).substr(0, lines[0].size()), lines[0]);
  // Compares by identity: the number must be the same object, not a copy or its digits as text.
  EXPECT_TRUE(IsInTree(wrapped.Get(), number.Get()));
  EXPECT_EQ(caret.object.Raw(), wrapped.Raw());
  EXPECT_EQ(caret.index, 4);
}

uint32_t AlwaysBreak() { return 1; }

TEST_F(WrapTest, BreakStopsTheWalkBeforeTheFirstLine) {
  // The poll reports a break at once, so wrapping gives up before making a line and the text comes
  // back whole instead of cut off.
  platform::SetBreakPoll(AlwaysBreak);
  LMORef wrapped = ToMultiLineInput(MakeRun("aaa bbb ccc"), nullptr, static_cast<int16_t>(TextWidth("aaa")));
  // Cleared right after the call, so that the break does not reach the tests that follow.
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(Lines(wrapped), (std::vector<std::string>{"aaa bbb ccc"}));
}

TEST_F(WrapTest, ALongRunWrapsIntoManyLines) {
  std::string text;
  while (text.size() < 30000) text += "abcdefgh ";
  // The loop stops at 3334 words of 9 characters, 30006 in all; the cut to 30000 leaves a partial
  // last word and stays below the length cap of 32767.
  text.resize(30000);
  LMORef wrapped = ToMultiLineInput(MakeRun(text.c_str()), nullptr, 300);
  std::vector<std::string> lines = Lines(wrapped);
  EXPECT_GT(lines.size(), 100u);
  std::string joined;
  for (const std::string& l : lines) joined += l;
  EXPECT_EQ(joined, text);
  for (const LMORef& line : AsRow(wrapped)->Elements) EXPECT_LE(line->Width(), 300);
}

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // The table writes a carriage return as a backslash and "r", as its rows are read line by
    // line. A backslash at the very end, or before another character, is copied as it is.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'r') {
      out += '\r';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '\r' ? std::string("\\r") : std::string(1, c);
  return out;
}

// The wrap table shared with the Python reference (wrap_reference.py): kit
// font 25 replaced by the fixed-width test font, whose missing glyph the
// carriage return draws as.
TEST_F(WrapTest, LinesFollowTheWrapTable) {
  PegFontOverride font(25, 0);
  PegSetFont(25, qvtest::FixedWidthFont());
  // The table's widths hold only for the fixed-width font, so the test stops here if the swap did
  // not take effect.
  ASSERT_EQ(TextWidth("a"), qvtest::kFixedGlyphWidth);
  std::ifstream in(std::string(QV_MATHOBJECTS_TEST_DATA) + "/wrap_cases.tsv");
  ASSERT_TRUE(in.good());
  std::string row;
  std::getline(in, row);
  const std::string header = row;
  // The header records the carriage return's width in the reference. If it differs here, the
  // expected breaks do not apply.
  EXPECT_NE(header.find("cr=" + std::to_string(MeasureChar(13, MathFont25()).width)), std::string::npos) << header;
  int rows = 0;
  while (std::getline(in, row)) {
    if (row.empty()) continue;
    std::stringstream fields(row);
    std::string width, text, expected;
    std::getline(fields, width, '\t');
    std::getline(fields, text, '\t');
    std::getline(fields, expected, '\t');
    LMORef wrapped = ToMultiLineInput(MakeRun(Unescape(text).c_str()), nullptr, static_cast<int16_t>(std::stoi(width)));
    std::string got;
    const std::vector<std::string> lines = Lines(wrapped);
    // Lines are joined with a bar to match the table's third field: "ab\r" and "cd" become
    // ab\r|cd, with the carriage return spelled out.
    for (size_t i = 0; i < lines.size(); ++i) got += (i > 0 ? "|" : "") + Escape(lines[i]);
    EXPECT_EQ(got, expected) << width << " " << text;
    ++rows;
  }
  // A table without cases would otherwise pass without checking anything.
  EXPECT_GT(rows, 0);
}

TEST_F(WrapTest, FindWrapPointOfARunAndOfOtherObjects) {
  LMORef run = MakeRun("ab cd");
  bool fits = false;
  uint16_t ch = 0;
  // Four characters fit, but the break goes back to just after the blank, index 3, and ch reports
  // that blank.
  MathPosition at = FindWrapPoint(run.Get(), TextWidth("ab c"), fits, ch);
  EXPECT_EQ(at.index, 3);
  EXPECT_TRUE(fits);
  EXPECT_EQ(ch, ' ');
  at = FindWrapPoint(MakeRun("abcd").Get(), 5, fits, ch);
  // With no blank to break at, the position's object is unset; test that before using the index. A
  // number gives the same answer, as it cannot be split.
  EXPECT_FALSE(at.object.IsSet());
  at = FindWrapPoint(Number("5").Get(), 5, fits, ch);
  EXPECT_FALSE(at.object.IsSet());
}

}  // namespace
