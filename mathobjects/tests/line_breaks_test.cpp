/*
 * Checks how hard line breaks in math text become blanks, bound paragraphs and survive edits,
 * first on a single run and then on an object of several lines. Positions in the multi-line object
 * count characters across all its lines, breaks included, so an index picks both a line and a
 * place in it. The edits are checked together with the caret they leave, which has to follow the
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mathobjects/math_dispatch.h"
#include "mathobjects/multi_line_math_input.h"
#include "mathobjects/tests/math_test_helpers.h"

namespace {

using mathtest::AsRow;
using mathtest::AsRun;
using mathtest::Linear;
using mathtest::MakeRun;

struct BreakCase {
  uint32_t flags;
  const char* expected;
  uint16_t caret;  // for a caret at 5 before
};

TEST(LineBreaksTest, CarriageReturnsBecomeBlanksAndTheFlagsTrimTheEnds) {
  // The caret at 5 stands just before the "c". Flag 1 drops the two leading blanks and pulls it
  // back to 5 - 2 = 3; flag 2 cuts only behind it, so it stays.
  const BreakCase cases[] = {
      {0, "  ab c  ", 5},
      {1, "ab c  ", 3},
      {2, "  ab c", 5},
      {3, "ab c", 3},
  };
  for (const BreakCase& c : cases) {
    LMORef run = MakeRun("\r\rab\rc\r\r");
    MathPosition caret(run, 5);
    AsRun(run)->NormalizeLineBreaks(&caret, c.flags);
    EXPECT_EQ(Linear(run), c.expected) << c.flags;
    EXPECT_EQ(run->Length, std::string(c.expected).size());
    EXPECT_EQ(caret.index, c.caret) << c.flags;
  }
}

class MultiLineTest : public mathtest::MathObjectTest {
 protected:
  // Lines "aa\r", "bb ", "cc\r", "dd", laid out at (0, 0).
  LMORef FourLines() {
    // The lines start at 0, 3, 6 and 9 and the whole is 11 long. Only "aa\r" and "cc\r" end in a
    // hard break; "bb " is a wrapped line whose paragraph goes on.
    LMORef input(new MultiLineMathInput(
        std::vector<LMORef>{MakeRun("aa\r"), MakeRun("bb "), MakeRun("cc\r"), MakeRun("dd")}));
    input->MoveTo(QVPoint(0, 0));
    input->Layout(nullptr);
    return input;
  }
};

TEST_F(MultiLineTest, ParagraphAndLineRangesUnderTheCaret) {
  LMORef input = FourLines();
  MathRange range;
  const MathPosition inSecond(input, 4);
  // With true the range is the paragraph: from 3 over the wrapped end at 6 to behind the break at
  // 9. With false it is the line alone, 3 to 6.
  ContentRange(input, range, &inSecond, true);
  EXPECT_EQ(range.from, 3);
  EXPECT_EQ(range.to, 9);
  const MathPosition caret(input, 4);
  ContentRange(input, range, &caret, false);
  EXPECT_EQ(range.from, 3);
  EXPECT_EQ(range.to, 6);
  const MathPosition last(input, 10);
  ContentRange(input, range, &last, true);
  EXPECT_EQ(range.from, 9);
  EXPECT_EQ(range.to, 11);
  EXPECT_EQ(AsRow(JoinMathObjects(MakeRun("ab\r"), MakeRun("c", true), nullptr))->FirstParagraphEnd(), 3);
}

TEST_F(MultiLineTest, DeletingLinesKeepsTheirHardBreaks) {
  LMORef input = FourLines();
  MathPosition caret;
  LMORef result = static_cast<MultiLineMathInput*>(input.Get())->DeleteLines(1, 2, caret);
  ASSERT_EQ(result.Raw(), input.Raw());
  std::vector<std::string> lines;
  for (const LMORef& line : AsRow(result)->Elements) lines.push_back(Linear(line));
  EXPECT_EQ(lines, (std::vector<std::string>{"aa\r", "\r", "dd"}));
  EXPECT_EQ(caret.object.Raw(), input.Raw());
  EXPECT_EQ(caret.index, 3);
}

TEST_F(MultiLineTest, FlatteningAWrappedInputGivesOneLineOfBlanks) {
  // The width of "bb" forces wraps at the blanks as well. Every hard break becomes one blank, so
  // the length stays 11 and the caret keeps its index.
  LMORef wrapped = ToMultiLineInput(MakeRun("aa\rbb cc dd"), nullptr, static_cast<int16_t>(mathtest::TextWidth("bb")));
  ASSERT_EQ(wrapped->GetKind(), kLmoKindMultiLine);
  MathPosition caret(wrapped, 4);
  LMORef flat = FlattenLineBreaks(wrapped, &caret);
  ASSERT_EQ(flat->GetKind(), kLmoKindString);
  EXPECT_EQ(Linear(flat), "aa bb cc dd");
  EXPECT_EQ(AsRun(flat)->HiddenLast, 0);
  EXPECT_EQ(caret.object.Raw(), flat.Raw());
  EXPECT_EQ(caret.index, 4);
}

}  // namespace
