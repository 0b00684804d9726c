// The presentation visitor: the elements of each kind of math object, the
// power wrapping the item before it, and nested conversions. The element
// structure is compared with line ends and tabs removed; the layout of the
// lines is checked where it is the behaviour.
#include <gtest/gtest.h>

#include <string>

#include "mathml/export/tests/mathml_test_fixture.h"
#include "mathobjects/two_d/big_operator_math_objects.h"
#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/limit_angle_math_objects.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/two_d/nth_derivative_math_object.h"
#include "mathobjects/obcd_math_object.h"
#include "mathobjects/two_d/special_function_math_objects.h"
#include "mathobjects/two_d/transform_math_objects.h"
#include "mathobjects/two_d/unary_math_object.h"
#include "numbers/obcd.h"

namespace {

using mathmltest::Row;
using mathmltest::TextRun;

// Fixture for single objects and short rows. A power object carries just its exponent, so a base
// has to be put before it with Row; Compact then reduces the converted text to its bare element
// structure.
class PresentationTest : public mathmltest::MathMLTest {
 protected:
  // The presentation part without the math lines, line ends and tabs.
  static std::string Compact(const LMORef& object) {
    std::string text = Convert(object, kMathMLPresentation);
    // Cuts the 7 characters of the opening math line and the 8 of the closing one, which fits
    // because Convert adds no namespace by default. A failed conversion gives the 7 characters of
    // "(false)", so the cut leaves an empty string and the comparison fails without an exception.
    text = text.substr(7, text.size() - 7 - 8);
    std::string out;
    for (char c : text)
      if (c != '\n' && c != '\t') out.push_back(c);
    return out;
  }
  static LMORef Power(const char* exponent) { return LMORef(new PowerMathObject(TextRun(exponent))); }
};

TEST_F(PresentationTest, PowerWrapsTheItemBeforeIt) {
  // By the time the power is visited, the element for x is already in the buffer. Wrapping it
  // inserts lines in front but does not indent it again, which is why it stays at the left margin
  // in the expected text.
  const LMORef xSquared = Row({TextRun("x"), Power("2")});
  // The msup line is inserted in front of the mrow line, each with the tabs of its moment.
  EXPECT_EQ(Convert(xSquared, 1),
            "<math>\n\t<msup>\n<mrow>\n<mi>\n\tx\n</mi>\n\t</mrow>\n\t<mrow>\n\t\t<mi>\n\t\t\t2\n\t\t</mi>\n"
            "\t</mrow>\n</msup>\n</math>\n");
  // A second power wraps the first one and its base.
  EXPECT_EQ(Compact(Row({TextRun("x"), Power("2"), Power("3")})),
            "<msup><mrow><msup><mrow><mi>x</mi></mrow><mrow><mi>2</mi></mrow></msup></mrow>"
            "<mrow><mi>3</mi></mrow></msup>");
  // Only the item right before it: a+x^2.
  EXPECT_EQ(Compact(Row({TextRun("a+"), LMORef(new ParenthesesMathObject(TextRun("x"))), Power("2")})),
            "<mi>a+</mi><msup><mrow><mrow><mo>(</mo><mi>x</mi><mo>)</mo></mrow></mrow>"
            "<mrow><mi>2</mi></mrow></msup>");
}

TEST_F(PresentationTest, PowerWithoutAnItemBeforeItWrapsNothing) {
  // The power is the first item of the numerator, so the start of the fraction must not be taken
  // as its base. An msup needs two children, hence the empty mrow in the base's place.
  const LMORef fraction(new DivideMathObject(Row({Power("2"), TextRun("x")}), TextRun("y")));
  EXPECT_EQ(Compact(fraction),
            "<mrow><mfrac><mrow><msup><mrow></mrow><mrow><mi>2</mi></mrow></msup><mi>x</mi></mrow>"
            "<mrow><mi>y</mi></mrow></mfrac></mrow>");
  // Inside parentheses after other parentheses: nothing outside its own row.
  EXPECT_EQ(Compact(Row({LMORef(new ParenthesesMathObject(TextRun("a"))),
                         LMORef(new ParenthesesMathObject(Row({Power("2")})))})),
            "<mrow><mo>(</mo><mi>a</mi><mo>)</mo></mrow>"
            "<mrow><mo>(</mo><msup><mrow></mrow><mrow><mi>2</mi></mrow></msup><mo>)</mo></mrow>");
}

TEST_F(PresentationTest, FractionPartsStandOneLevelDeeper) {
  // The full text is compared because the tabs are the point: mrow has none, mfrac one, each
  // part's mrow two, its mi three and the digit four. A part converted without the outer
  // indentation would start again at the margin.
  EXPECT_EQ(Convert(LMORef(new DivideMathObject(TextRun("1"), TextRun("2"))), 1),
            "<math>\n<mrow>\n\t<mfrac>\n\t\t<mrow>\n\t\t\t<mi>\n\t\t\t\t1\n\t\t\t</mi>\n\t\t</mrow>\n"
            "\t\t<mrow>\n\t\t\t<mi>\n\t\t\t\t2\n\t\t\t</mi>\n\t\t</mrow>\n\t</mfrac>\n</mrow>\n</math>\n");
}

TEST_F(PresentationTest, GridsAndMatricesAreTables) {
  std::vector<LMORef> cells;
  for (const char* c : {"1", "2", "3", "4", "5", "6"}) cells.push_back(TextRun(c));
  // Cells are given row by row, so with 2 rows of 3 the fourth cell opens the second row. Unequal
  // sides make a swap of rows and columns visible.
  const LMORef grid(new SMathInputArray(cells, 2, 3));
  EXPECT_EQ(Compact(grid),
            "<mtable><mtr><mtd><mi>1</mi></mtd><mtd><mi>2</mi></mtd><mtd><mi>3</mi></mtd></mtr>"
            "<mtr><mtd><mi>4</mi></mtd><mtd><mi>5</mi></mtd><mtd><mi>6</mi></mtd></mtr></mtable>");
  // The matrix adds the brackets and a row around the table; the grid alone writes neither.
  const LMORef matrix(new MatrixMathObject(LMORef(new SMathInputArray({TextRun("a")}, 1, 1))));
  EXPECT_EQ(Compact(matrix), "<mrow><mo>[</mo><mrow><mtable><mtr><mtd><mi>a</mi></mtd></mtr></mtable></mrow>"
                             "<mo>]</mo></mrow>");
}

TEST_F(PresentationTest, TypedRunIsOneIdentifier) {
  // Digits, letters and signs of one typed run stay together in a single mi, with no mn or mo
  // split off.
  EXPECT_EQ(Compact(TextRun("2x+1")), "<mi>2x+1</mi>");
  // The ampersand typed by the user is escaped, while the one that begins the numeric reference is
  // not escaped again.
  EXPECT_EQ(Compact(TextRun("a<b&\xEE\x04")), "<mi>a&lt;b&amp;&#x3C0;</mi>");
}

TEST_F(PresentationTest, BigOperatorsAndLimits) {
  // Empty limits still give an empty mi each, because munderover needs all three of its children.
  // The integrand has no parentheses, unlike the bodies of the limit and the sum below.
  EXPECT_EQ(Compact(LMORef(new IntegralMathObject(TextRun("x"), TextRun(""), TextRun(""), TextRun("x")))),
            "<mrow><munderover><mo>&#x222B;</mo><mrow><mi></mi></mrow><mrow><mi></mi></mrow></munderover></mrow>"
            "<mrow><mi>x</mi></mrow><mrow><mi>d</mi><mi>x</mi></mrow>");
  EXPECT_EQ(Compact(LMORef(new LimitMathObject(TextRun("f"), TextRun(""), TextRun("")))),
            "<mrow><munder><mrow><mi>lim</mi></mrow><mrow><mi></mi><mo>&#x2192;</mo><mi></mi></mrow></munder></mrow>"
            "<mrow><mo>(</mo><mi>f</mi><mo>)</mo></mrow>");
  EXPECT_EQ(Compact(LMORef(new SumMathObject(TextRun("k"), TextRun("k"), TextRun("1"), TextRun("n")))),
            "<mrow><munderover><mo>&#x2211;</mo><mrow><mi>k</mi><mo>=</mo><mi>1</mi></mrow>"
            "<mrow><mi>n</mi></mrow></munderover></mrow><mrow><mo>(</mo><mi>k</mi><mo>)</mo></mrow>");
}

TEST_F(PresentationTest, TransformsAndDerivativesHoldNoElementsInsideTokens) {
  // The transform variable s goes below and the -1 above, both as children of msubsup beside the
  // symbol's own mi.
  EXPECT_EQ(Compact(LMORef(new InvLaplaceMathObject(TextRun("F"), TextRun("s"), TextRun("t")))),
            "<msubsup><mrow><mi>&#x2112;</mi></mrow><mrow><mi>s</mi></mrow><mrow><mn>-1</mn></mrow></msubsup>"
            "<mrow><mo>(</mo><mi>F</mi><mo>)</mo></mrow><mrow><mo>[</mo><mi>t</mi><mo>]</mo></mrow>");
  // The order 2 appears twice, over the d of the numerator and over the whole dx of the
  // denominator. That dx is a row of two elements, since a token such as mi holds text and not
  // another mi.
  EXPECT_EQ(Compact(LMORef(new NthDerivativeMathObject(TextRun("f"), TextRun("x"), TextRun("2")))),
            "<mfrac><msup><mrow><mi>d</mi></mrow><mrow><mi>2</mi></mrow></msup>"
            "<mrow><msup><mrow><mi>d</mi><mrow><mi>x</mi></mrow></mrow><mrow><mrow><mi>2</mi></mrow></mrow></msup>"
            "</mrow></mfrac><mrow><mo>(</mo><mi>f</mi><mo>)</mo></mrow>");
  // The order is put in parentheses, which sets a derivative apart from a power.
  EXPECT_EQ(Compact(LMORef(new DeltaDerivMathObject(TextRun("x"), TextRun("1")))),
            "<msup><mrow><mi>&#x3B4;</mi></mrow><mrow><mrow><mo>(</mo><mi>1</mi><mo>)</mo></mrow></mrow></msup>"
            "<mrow><mo>(</mo><mi>x</mi><mo>)</mo></mrow>");
  // Each operand of a root stands in its own row.
  EXPECT_EQ(Compact(LMORef(new RootMathObject(Row({TextRun("x"), Power("2")}), TextRun("3")))),
            "<mrow><mroot><mrow><msup><mrow><mi>x</mi></mrow><mrow><mi>2</mi></mrow></msup></mrow>"
            "<mrow><mi>3</mi></mrow></mroot></mrow>");
}

// A decimal number field writes the digits it shows, whatever value it
// holds.
TEST_F(PresentationTest, NumberFieldsWriteTheirShownDigitsAndPiecewiseOnlyItsChildren) {
  // The value deliberately disagrees with the shown digits: infinity in the output would mean that
  // the number had been written instead of the text.
  OBCD value;
  BcdSetPlusInfinity(&value);
  EXPECT_EQ(Compact(LMORef(new OBCDMathObject(QVString("1.5"), value))), "<mn>1.5</mn>");
  const LMORef piecewise(new PieceWiseMathObject(LMORef(new SMathInputArray({TextRun("a"), TextRun("b")}, 1, 2))));
  // No brace and no outer row are expected around the table, in contrast to the matrix.
  EXPECT_EQ(Compact(piecewise), "<mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr></mtable>");
}

}  // namespace
