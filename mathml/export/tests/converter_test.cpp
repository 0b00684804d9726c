// The converter's frame and its content writer: the order of the parts,
// the parse that drops the content part, and the content elements of the
// kernel's trees by opcode.
#include <gtest/gtest.h>

#include <string>

#include "mathml/export/tests/mathml_test_fixture.h"
#include "numbers/obcd.h"

namespace {

using mathmltest::MathMLTest;
using mathmltest::TextRun;

TEST_F(MathMLTest, FlagsThreePutContentThenPresentationInsideSemantics) {
  EXPECT_EQ(Convert(TextRun("x"), 3),
            "<math>\n<semantics>\n<ci>\n\tx\n</ci>\n"
            "<annotation-xml encoding=\"MathML-Presentation\">\n<mi>\n\tx\n</mi>\n"
            "</annotation-xml>\n</semantics>\n</math>\n");
  EXPECT_EQ(Convert(TextRun("x"), 1, true), "<math xmlns='http://www.w3.org/1998/Math/MathML'>\n<mi>\n\tx\n</mi>\n</math>\n");
}

TEST_F(MathMLTest, TextThatDoesNotParseKeepsOnlyThePresentation) {
  EXPECT_EQ(Convert(TextRun("1+"), 3), "<math>\n<mi>\n\t1+\n</mi>\n</math>\n");
  EXPECT_EQ(Convert(TextRun(""), 2), "<math>\n</math>\n");
}

TEST_F(MathMLTest, FlagsZeroAndNoObject) {
  EXPECT_EQ(Convert(TextRun("x"), 0), "<math>\n</math>\n");
  std::u16string out = u"kept";
  EXPECT_FALSE(MathMLConverter().Convert(LMORef(), out, 3, false));
  EXPECT_EQ(out, u"kept");
}

// Content texts of calculator texts, one a case.
struct ContentCase {
  const char* text;
  const char* content;
};

class ContentWriterTest : public MathMLTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ContentWriterTest, WritesTheKernelsTree) {
  const std::string full = Convert(TextRun(GetParam().text), 2);
  ASSERT_EQ(full.substr(0, 7), "<math>\n");
  EXPECT_EQ(full.substr(7, full.size() - 7 - 8), GetParam().content) << GetParam().text;
}

constexpr ContentCase kOpcodesContentWriterCases[] = {
    ContentCase{"1/2", "<cn type=\"rational\">\n\t1\n\t<sep/>\n\t2\n</cn>\n"},
    ContentCase{"-7", "<cn type=\"integer\">\n\t-7\n</cn>\n"},
    // The statistics functions take a list's elements bare; a list elsewhere is a list.
    ContentCase{"mean({1,2})",
                "<apply>\n\t\t<mean/>\n\t\t<cn type=\"integer\">\n\t\t\t1\n\t\t</cn>\n"
                "\t\t<cn type=\"integer\">\n\t\t\t2\n\t\t</cn>\n</apply>\n"},
    ContentCase{"{1,x}", "<list>\n\t<cn type=\"integer\">\n\t\t1\n\t</cn>\n\t<ci>\n\t\tx\n\t</ci>\n</list>\n"},
    ContentCase{"[[1][2]]",
                "<matrix>\n\t<matrixrow>\n\t\t<cn type=\"integer\">\n\t\t\t1\n\t\t</cn>\n\t</matrixrow>\n"
                "\t<matrixrow>\n\t\t<cn type=\"integer\">\n\t\t\t2\n\t\t</cn>\n\t</matrixrow>\n</matrix>\n"},
    ContentCase{"\xEE" "S(x,x,0,1)",
                "<apply>\n\t\t<int/>\n\t\t<bvar>\n\t\t\t<ci>\n\t\t\t\tx\n\t\t\t</ci>\n\t\t</bvar>\n"
                "\t\t<lowlimit>\n\t\t\t<cn type=\"integer\">\n\t\t\t\t0\n\t\t\t</cn>\n\t\t</lowlimit>\n"
                "\t\t<uplimit>\n\t\t\t<cn type=\"integer\">\n\t\t\t\t1\n\t\t\t</cn>\n\t\t</uplimit>\n"
                "\t\t<ci>\n\t\t\tx\n\t\t</ci>\n</apply>\n"},
    ContentCase{"\xEE" "S(y,x)",
                "<apply>\n\t\t<int/>\n\t\t<bvar>\n\t\t\t<ci>\n\t\t\t\tx\n\t\t\t</ci>\n\t\t</bvar>\n"
                "\t\t<ci>\n\t\t\ty\n\t\t</ci>\n</apply>\n"},
    // A named command without an element of its own.
    ContentCase{"signum(x)",
                "<apply>\n\t\t<fn>\n\t\t\t<ci>\n\t\t\t\tsignum\n\t\t\t</ci>\n\t\t</fn>\n"
                "\t\t<ci>\n\t\t\tx\n\t\t</ci>\n</apply>\n"},
    ContentCase{"\xEE\x04", "<pi/>\n"},
    // The imaginary unit is a complex number: both its parts are kept.
    ContentCase{"\xEE\x01", "<cn type=\"complex-cartesian\">\n\t0\n\t<sep/>\n\t1\n</cn>\n"},
    // The summand is the last child of a sum, as content MathML has it.
    ContentCase{"\xEEQ(k,k,1,n)",
                "<apply>\n\t\t<sum/>\n\t\t<bvar>\n\t\t\t<ci>\n\t\t\t\tk\n\t\t\t</ci>\n\t\t</bvar>\n"
                "\t\t<lowlimit>\n\t\t\t<cn type=\"integer\">\n\t\t\t\t1\n\t\t\t</cn>\n\t\t</lowlimit>\n"
                "\t\t<uplimit>\n\t\t\t<ci>\n\t\t\t\tn\n\t\t\t</ci>\n\t\t</uplimit>\n"
                "\t\t<ci>\n\t\t\tk\n\t\t</ci>\n</apply>\n"},
    ContentCase{"log(2,8)",
                "<apply>\n\t\t<log/>\n\t\t<logbase>\n\t\t\t<cn type=\"integer\">\n\t\t\t\t2\n\t\t\t</cn>\n"
                "\t\t</logbase>\n\t\t<cn type=\"integer\">\n\t\t\t8\n\t\t</cn>\n</apply>\n"},
    ContentCase{"1.5", "<cn type=\"real\">\n\t1.5\n</cn>\n"},
    // The inverse mark becomes superscript minus and one, as references.
    ContentCase{"f\xED\xFC", "<ci>\n\tf&#x207B;&#xB9;\n</ci>\n"},
};
INSTANTIATE_TEST_SUITE_P(
    Opcodes, ContentWriterTest,
    ::testing::ValuesIn(kOpcodesContentWriterCases));

// Decimals that are not finite have no display text: the constants they are.
TEST_F(MathMLTest, RealsThatAreNotFiniteAreConstants) {
  auto content = [](void (*set)(OBCD*)) {
    OBCD value;
    set(&value);
    MathMLTextBuffer buffer;
    EXPECT_TRUE(MathMLConverter().WriteContent(QVExpression(value, false), buffer));
    return mathmltest::Ascii(buffer.Text());
  };
  EXPECT_EQ(content(BcdSetPlusInfinity), "<infinity/>\n");
  EXPECT_EQ(content(BcdSetMinusInfinity), "<apply>\n\t\t<minus/>\n\t\t<infinity/>\n</apply>\n");
  EXPECT_EQ(content(BcdSetUndefined), "<notanumber/>\n");
  MathMLTextBuffer buffer;
  EXPECT_FALSE(MathMLConverter().WriteContent(QVExpression(), buffer));
}

TEST_F(MathMLTest, AFormulaOfTextConvertsBothWays) {
  EXPECT_EQ(Convert(Formula("1/2"), 1),
            "<math>\n<mrow>\n\t<mfrac>\n\t\t<mrow>\n\t\t\t<mi>\n\t\t\t\t1\n\t\t\t</mi>\n\t\t</mrow>\n"
            "\t\t<mrow>\n\t\t\t<mi>\n\t\t\t\t2\n\t\t\t</mi>\n\t\t</mrow>\n\t</mfrac>\n</mrow>\n</math>\n");
}

}  // namespace
