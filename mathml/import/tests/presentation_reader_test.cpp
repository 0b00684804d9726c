// The presentation reader: the objects that layout elements build, the rows
// that spell out absolute values, parentheses, matrices and integrals, and
// the elements whose child counts do not fit.
#include <gtest/gtest.h>

#include <string>

#include "mathml/import/tests/mathml_import_fixture.h"
#include "mathobjects/two_d/big_operator_math_objects.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathml/import/presentation_mathml_parser.h"

namespace {

using mathmlimporttest::MathMLImportTest;

class PresentationReaderTest : public MathMLImportTest {
 protected:
  static uint8_t KindOf(const std::u16string& body) {
    LMORef formula;
    Presentation(u"<math>" + body + u"</math>", &formula);
    return formula.Object() != nullptr ? formula->GetKind() : 0;
  }
  static std::string Read(const std::u16string& body) { return Presentation(u"<math>" + body + u"</math>"); }
};

TEST_F(PresentationReaderTest, RowsSpellAbsoluteValuesParenthesesAndMatrices) {
  EXPECT_EQ(KindOf(u"<mrow><mo>|</mo><mi>x</mi><mo>|</mo></mrow>"), 7);
  EXPECT_EQ(Read(u"<mrow><mo>|</mo><mi>x</mi><mo>|</mo></mrow>"), " abs(x)");
  EXPECT_EQ(Read(u"<mrow><mo>(</mo><mi>a</mi><mi>+b</mi><mo>)</mo></mrow>"), "(a+b)");
  const std::u16string table = u"<mtable><mtr><mtd><mn>1</mn></mtd><mtd><mn>2</mn></mtd></mtr></mtable>";
  EXPECT_EQ(KindOf(u"<mrow><mo>(</mo>" + table + u"<mo>)</mo></mrow>"), 18);
  EXPECT_EQ(KindOf(u"<mrow><mo>[</mo>" + table + u"<mo>]</mo></mrow>"), 18);
  EXPECT_EQ(Read(u"<mrow><mo>[</mo>" + table + u"<mo>]</mo></mrow>"), "[[1,2]]");
  // Nothing between the delimiters.
  EXPECT_EQ(KindOf(u"<mrow><mo>|</mo><mo>|</mo></mrow>"), 7);
  EXPECT_EQ(KindOf(u"<mrow><mo>(</mo><mo>)</mo></mrow>"), 6);
}

TEST_F(PresentationReaderTest, ScriptsFractionsAndRoots) {
  EXPECT_EQ(Read(u"<msup><mi>x</mi><mn>2</mn></msup>"), "x^(2)");
  EXPECT_EQ(Read(u"<msup><mi>x</mi><mn>2</mn><mn>3</mn></msup>"), "(null)");
  EXPECT_EQ(Read(u"<mfrac><mn>1</mn></mfrac>"), "(null)");
  EXPECT_EQ(Read(u"<mfrac><mn>1</mn><mn>2</mn></mfrac>"), "((1)/(2))");
  EXPECT_EQ(Read(u"<mroot><mi>x</mi><mn>3</mn></mroot>"), "((x)^(1/(3)))");
  EXPECT_EQ(Read(u"<msub><mi>x</mi><mi>i</mi></msub>"), "xi");
}

TEST_F(PresentationReaderTest, IntegralsTakeTheirIntegrandAndDifferential) {
  // An integral sign over and under its limits: an integral with them.
  LMORef formula;
  Presentation(u"<math><munderover><mo>&#x222B;</mo><mn>0</mn><mn>1</mn></munderover></math>", &formula);
  ASSERT_EQ(formula->GetKind(), kLmoKindIntegral);
  // As the export writes it: the integrand and "d x" after the limits.
  EXPECT_EQ(Read(u"<mrow><munderover><mo>&#x222B;</mo><mrow><mn>0</mn></mrow><mrow><mn>1</mn></mrow></munderover>"
                 u"</mrow><mrow><mi>x</mi></mrow><mrow><mi>d</mi><mi>x</mi></mrow>"),
            "\u222B(x,x,0,1)");
}

TEST_F(PresentationReaderTest, TokensFencesPhantomsAndTables) {
  EXPECT_EQ(Read(u"<mfenced separators=';,'><mi>a</mi><mi>b</mi><mi>c</mi></mfenced>"), "{a;b,c}");
  EXPECT_EQ(Read(u"<mfenced><mi>a</mi><mi>b</mi><mi>c</mi></mfenced>"), "{a,b,c}");
  EXPECT_EQ(Read(u"<mrow><mi>f</mi><mo>&#x2061;</mo><mi>x</mi></mrow>"), "fx");
  EXPECT_EQ(Read(u"<ms>abc</ms>"), "\"abc\"");
  EXPECT_EQ(Read(u"<mphantom><mi>x</mi><mo>+</mo><mn>1</mn></mphantom>"), "   ");
  // Two rows of two and three cells: a 2 x 2 grid, the third cell dropped.
  LMORef formula;
  Presentation(u"<math><mtable><mtr><mtd><mn>1</mn></mtd><mtd><mn>2</mn></mtd></mtr><mtr><mtd><mn>3</mn></mtd>"
               u"<mtd><mn>4</mn></mtd><mtd><mn>5</mn></mtd></mtr></mtable></math>",
               &formula);
  ASSERT_EQ(formula->GetKind(), kLmoKindGrid);
  const auto* grid = static_cast<const MathInputArray*>(formula.Get());
  EXPECT_EQ(grid->Rows, 2);
  EXPECT_EQ(grid->Columns, 2);
  EXPECT_EQ(mathmlimporttest::LinearOf(grid->GetCell(1, 1)), "4");
}

TEST_F(PresentationReaderTest, NestingPastTheBoundFails) {
  auto nested = [](size_t depth) {
    std::u16string text = u"<math>";
    for (size_t i = 0; i < depth; ++i) text += u"<msqrt>";
    text += u"<mi>x</mi>";
    for (size_t i = 0; i < depth; ++i) text += u"</msqrt>";
    return text + u"</math>";
  };
  EXPECT_EQ(Presentation(nested(3)), "\xE2\x88\x9A(\xE2\x88\x9A(\xE2\x88\x9A(x)))");
  EXPECT_EQ(Presentation(nested(PresentationMathMLParser::kMaxNesting)).substr(0, 3), "\xE2\x88\x9A");
  EXPECT_EQ(Presentation(nested(PresentationMathMLParser::kMaxNesting + 1)), "(fail)");
  EXPECT_EQ(Presentation(nested(50000)), "(fail)");
}

// Tokens nested in tokens count as nesting too (a web page can put 100,000
// of them on the clipboard); rows are built in one pass, and a row past the
// editor's element bound fails.
TEST_F(PresentationReaderTest, NestedTokensAndLongRowsAreBounded) {
  auto tokens = [](size_t depth) {
    std::u16string text = u"<math>";
    for (size_t i = 0; i < depth; ++i) text += u"<mi>";
    text += u"x";
    for (size_t i = 0; i < depth; ++i) text += u"</mi>";
    return text + u"</math>";
  };
  EXPECT_EQ(Presentation(tokens(20)), "x");
  EXPECT_EQ(Presentation(tokens(PresentationMathMLParser::kMaxNesting + 1)), "x");
  EXPECT_EQ(Presentation(tokens(PresentationMathMLParser::kMaxNesting + 2)), "(fail)");
  EXPECT_EQ(Presentation(tokens(100000)), "(fail)");
  auto row = [](size_t pairs) {
    std::u16string text = u"<math><mrow>";
    for (size_t i = 0; i < pairs; ++i) text += u"<mi>x</mi><mo>+</mo>";
    return text + u"</mrow></math>";
  };
  std::string expected;
  for (int i = 0; i < 15000; ++i) expected += "x+";
  EXPECT_EQ(Presentation(row(15000)), expected);
  EXPECT_EQ(Presentation(row(PresentationMathMLParser::kMaxRowItems / 2 + 1)), "(fail)");
}

}  // namespace
