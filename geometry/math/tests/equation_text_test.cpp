// Coordinate and equation texts in the calculator's normal number form: the
// general and slope forms of lines, circles, and the signed term writer.
#include "geometry/math/equation_text.h"

#include <gtest/gtest.h>

#include <string>

#include "algebra/core/entries/obcd_value_services.h"
#include "testing/geometry_literals.h"

namespace {

using qvtest::Circ;
using qvtest::Ln;
using qvtest::Num;
using qvtest::Pt;

// The dot as it is in calculator text.
std::string Dotted(std::string text) {
  // Each search starts again from the beginning, so the loop ends only because the replacement
  // text contains no asterisk.
  for (size_t i; (i = text.find('*')) != std::string::npos;) text.replace(i, 1, kEquationDot);
  return text;
}

class GeometryTexts : public ::testing::Test {
 protected:
  // Runs before each test of this fixture, so no test depends on another having installed the
  // services.
  void SetUp() override { CasInstallObcdValueServices(); }
};

TEST_F(GeometryTexts, PointsAndLines) {
  EXPECT_STREQ(Pt("1", "-2").Format().Text(), "(1,-2)");
  // The number layer's display rounding at 4 (five figures below 1); below
  // 1e-10 a coordinate shows as 0.
  EXPECT_STREQ(Pt("0.123456", "1E-11").Format().Text(), "(0.12346,0)");
  EXPECT_STREQ(Pt("12.34567", "-1234.5678").Format().Text(), "(12.346,-1234.6)");
  struct Case {
    // The general form writes a coefficient of 1 out, as in 1*y, while the slope form drops it. In
    // both, a coefficient of 1E-11 counts as zero and its term disappears.
    const char *a, *b, *c, *general, *slope;
  } cases[] = {
      {"0", "1", "-3", "1*y-3=0", "y=3"},
      {"1", "0", "-4", "1*x-4=0", "x=4"},
      {"1", "-1", "0", "1*x-1*y=0", "y=x"},
      {"0", "0", "5", "+5=0", "x=undefined"},
      {"1", "-2", "3", "1*x-2*y+3=0", "y=0.5*x+1.5"},
      {"1", "1", "-2", "1*x+1*y-2=0", "y=-x+2"},
      {"-0.5", "1", "1", "-0.5*x+1*y+1=0", "y=0.5*x-1"},
      {"1E-11", "1", "0", "1*y=0", "y=0"},
  };
  for (const Case& c : cases) {
    const OBCDLine l = Ln(c.a, c.b, c.c);
    EXPECT_EQ(l.Format(0).Text(), Dotted(c.general)) << c.a << " " << c.b << " " << c.c;
    // With a = b = 0 there is no line to solve for y, so that row checks only its general form.
    if (std::string(c.slope) != "x=undefined") {
      EXPECT_EQ(l.Format(1).Text(), Dotted(c.slope)) << c.a << " " << c.b;
    }
  }
}

TEST_F(GeometryTexts, Circles) {
  EXPECT_STREQ(Circ("0", "0", "1").FormatEquation().Text(), "x^2+y^2-1=0");
  EXPECT_EQ(Circ("1", "0", "2").FormatEquation().Text(), Dotted("x^2+y^2-2*x-3=0"));
  // The constant is the squared centre distance minus the squared radius: 1 + 4 - 1 = 4. The
  // linear terms are minus twice the centre, +2*x and -4*y. Zero terms are left out.
  EXPECT_EQ(Circ("-1", "2", "1").FormatEquation().Text(), Dotted("x^2+y^2+2*x-4*y+4=0"));
  EXPECT_STREQ(Circ("0", "0", "0").FormatEquation().Text(), "x^2+y^2=0");
}

TEST_F(GeometryTexts, EquationTermsShareOneFirstFlag) {
  struct Term {
    const char *coefficient, *variable;
  };
  // 1.00000000001 is close enough to 1 to be written as a bare y, yet a constant 1 without a
  // variable must still appear as a digit.
  struct Case {
    Term terms[4];
    const char* text;
  } cases[] = {
      {{{"1", "x^2"}, {"-1", "y^2"}, {"0", "x"}, {"-4", ""}}, "x^2-y^2-4"},
      {{{"0", "x^2"}, {"-2.5", "y"}, {"1", ""}, {"1E-11", "x"}}, "-2.5*y+1"},
      {{{"-1", "x"}, {"1.00000000001", "y"}, {"3", "x^2"}, {"0", ""}}, "-x+y+3*x^2"},
      {{{"0", "x"}, {"0", "y"}, {"0", ""}, {"0", ""}}, ""},
  };
  for (const Case& c : cases) {
    QVString text;
    bool first = true;
    // The flag suppresses the plus sign of the term that opens the text. A skipped term must leave
    // it true; otherwise 0*x^2 followed by a positive term would start with a plus.
    for (const Term& t : c.terms) AppendEquationTerm(Num(t.coefficient), t.variable, first, text);
    EXPECT_EQ(text.Text(), Dotted(c.text));
    EXPECT_EQ(first, std::string(c.text).empty());
  }
}

}  // namespace
