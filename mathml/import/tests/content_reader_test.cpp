// The entry points and the content reader: the clean-up of the pasted text,
// the entity names, and the linear texts that content elements compose (as
// the formulas built from them write them back).
#include <gtest/gtest.h>

#include <string>

#include "mathml/import/tests/mathml_import_fixture.h"
#include "mathobjects/string_math_object.h"

namespace {

using mathmlimporttest::MathMLImportTest;

TEST_F(MathMLImportTest, TextAroundTheMarkupAndTheDeclaration) {
  EXPECT_EQ(Content(u"copied: <math><ci>x</ci></math> (end)"), "x");
  // A leading XML declaration keeps its place before the document type.
  EXPECT_EQ(Content(u"<?xml version=\"1.0\"?><math><ci>y</ci></math>"), "y");
  // The declaration takes 21 characters and the start of the inserted document type 10, so 31
  // cover both. XML allows the declaration only at the very start, so a document type put before
  // it would make the text malformed.
  EXPECT_EQ(PrepareMathMLText(u"<?xml version=\"1.0\"?><math/>").substr(0, 31), u"<?xml version=\"1.0\"?><!DOCTYPE ");
  // An own document type without a DTD makes an undeclared entity an error.
  EXPECT_EQ(Content(u"<!DOCTYPE math><math><ci>&alpha;</ci></math>"), "(fail)");
  // The root element stays open, then its child's end tag breaks off, then there is no markup at
  // all: all three are refused.
  EXPECT_EQ(Presentation(u"<math><mi>x</mi>"), "(fail)");
  EXPECT_EQ(Presentation(u"<math><mi>x</mi"), "(fail)");
  EXPECT_EQ(Presentation(u"x < y"), "(fail)");
}

TEST_F(MathMLImportTest, EntityNamesArriveAsCharacters) {
  EXPECT_EQ(Presentation(u"<math><mi>&pi;&ExponentialE;&alpha;&le;&infin;&aring;</mi></math>"),
            "\u03C0\u2147\u03B1\u2264\u221E\u00E5");
}

// The fixture tells a refused text, "(fail)", from an accepted one that built no object, "(null)".
// A lone presentation token gives the content reader nothing it accepts, so it is refused just
// like an empty math.
TEST_F(MathMLImportTest, EmptyMathFailsForContentAndIsNullForPresentation) {
  EXPECT_EQ(Content(u"<math></math>"), "(fail)");
  EXPECT_EQ(Presentation(u"<math></math>"), "(null)");
  EXPECT_EQ(Content(u"<math><mi>x</mi></math>"), "(fail)");
}

// The markup is well formed and passes the bound by its 22 characters of tags, so only the length
// can refuse it. A refused text must leave the caller's formula as it was, which the second call
// checks with an object already in place.
TEST_F(MathMLImportTest, OversizeTextFailsBeforeParsing) {
  std::u16string text = u"<math><mi>";
  text.append(MathMLParser::kMaxTextLength, u'x');
  text += u"</mi></math>";
  EXPECT_EQ(Presentation(text), "(fail)");
  LMORef kept(new StringMathObject(QVString("kept")));
  EXPECT_FALSE(ParsePresentationMathML(text, kept));
  EXPECT_EQ(mathmlimporttest::LinearOf(kept), "kept");
}

TEST_F(MathMLImportTest, ToCalculatorStringTrimsOuterBlanks) {
  EXPECT_STREQ(MathMLParser::ToCalculatorString(u"\t x + 1 \n").Text(), "x + 1");
  EXPECT_STREQ(MathMLParser::ToCalculatorString(u"a   ").Text(), "a");
  // A text of blanks alone comes back whole, not trimmed to nothing.
  EXPECT_STREQ(MathMLParser::ToCalculatorString(u"   ").Text(), "   ");
}

struct ContentCase {
  const char16_t* markup;
  const char* linear;
};

class ContentReaderTest : public MathMLImportTest, public ::testing::WithParamInterface<ContentCase> {};

// The markup is wrapped in math here, so a case gives the inner elements alone. A failure also
// prints that markup as UTF-8, to show which case it was.
TEST_P(ContentReaderTest, ComposesTheLinearText) {
  EXPECT_EQ(Content(std::u16string(u"<math>") + GetParam().markup + u"</math>"), GetParam().linear)
      << Utf8FromCalcText(MathMLParser::ToCalculatorString(GetParam().markup).Text());
}

// Parentheses must keep the grouping: with 5, 3 and 1, x-(y-z) is 3 but x-y-z would be 1. Separate
// limits and an interval must give the same integral, and an unknown operator leaves just its
// first argument.
constexpr ContentCase kElementsContentReaderCases[] = {
    ContentCase{u"<apply><plus/><ci>x</ci><ci>y</ci><ci>z</ci></apply>", "x+y+z"},
    ContentCase{u"<apply><minus/><ci>x</ci></apply>", "-x"},
    ContentCase{u"<apply><minus/><ci>x</ci><apply><minus/><ci>y</ci><ci>z</ci></apply></apply>", "x-(y-z)"},
    ContentCase{u"<apply><times/><cn>2</cn><apply><minus/><ci>x</ci><cn>1</cn></apply></apply>",
                "2\u00B7(x-1)"},
    ContentCase{u"<apply><int/><bvar><ci>x</ci></bvar><lowlimit><cn>0</cn></lowlimit>"
                u"<uplimit><cn>1</cn></uplimit><ci>f</ci></apply>",
                "\u222B(f,x,0,1)"},
    ContentCase{u"<apply><int/><bvar><ci>x</ci></bvar><interval><cn>0</cn><cn>1</cn></interval>"
                u"<ci>f</ci></apply>",
                "\u222B(f,x,0,1)"},
    ContentCase{u"<apply><limit/><bvar><ci>x</ci></bvar><condition><apply><tendsto type='above'/>"
                u"<ci>x</ci><cn>0</cn></apply></condition><ci>f</ci></apply>",
                " lim(f,x,0,+1)"},
    ContentCase{u"<cn type='rational'>1 <sep/> 2</cn>", "((1)/(2))"},
    // <sep/> parts the numerator from the denominator with or without blanks.
    ContentCase{u"<cn type='rational'>1<sep/>2</cn>", "((1)/(2))"},
    ContentCase{u"<apply><ci type='fn'>f</ci><ci>x</ci></apply>", "f(x)"},
    ContentCase{u"<apply><sec/><ci>x</ci></apply>", "((1)/(cos(x)))"},
    ContentCase{u"<apply><arcsin/><ci>x</ci></apply>", "sin\u207B\u00B9(x)"},
    ContentCase{u"<apply><unknownop/><ci>a</ci><ci>b</ci></apply>", "a"},
    ContentCase{u"<apply><exp/><apply><plus/><ci>x</ci><cn>1</cn></apply></apply>", "\u2147^(x+1)"},
    // A sum written with its summand inside apply and fn, as earlier versions wrote it.
    ContentCase{u"<apply><sum/><bvar><ci>k</ci></bvar><lowlimit><cn>1</cn></lowlimit><uplimit><ci>n</ci>"
                u"</uplimit><apply><fn><apply><power/><ci>k</ci><cn>2</cn></apply></fn></apply></apply>",
                "\u2211(k^(2),k,1,n)"},
};
// Cases are named by their index in the array, so one inserted in the middle renames those after
// it.
INSTANTIATE_TEST_SUITE_P(
    Elements, ContentReaderTest,
    ::testing::ValuesIn(kElementsContentReaderCases));

}  // namespace
