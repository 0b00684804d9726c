// Amortisation of one payment and of payment ranges, and the conversion
// between nominal and effective rates.
#include <gtest/gtest.h>

#include "algebra/matrix/financial/amortization.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// Runs FinAmortization on one fixed loan, 1000 with payments of -100 at 12 percent a year, and
// returns the result as text. With twelve periods a year the rate is 1 percent a period, which the
// expected values below rely on.
std::string Amortize(uint8_t code, const char* pm1, const char* pm2, int payment, const char* py = "12",
                uint16_t* status = nullptr) {
  OBCD out;
  const uint16_t s =
      FinAmortization(code, &out, Num(pm1), Num(pm2), Num(py), Num("12"), payment, Num("12"), Num("1000"), Num("-100"));
  if (status != nullptr) *status = s;
  return Text(out);
}

TEST(Amortization, FirstPayment) {
  // One percent of 1000 is 10 of interest, so 90 of the payment of 100 goes to principal and 910
  // remains.
  EXPECT_EQ(Amortize(kFinAmortInterest, "1", "1", 0), "-1E+1");
  EXPECT_EQ(Amortize(kFinAmortPrincipal, "1", "1", 0), "-9E+1");
  EXPECT_EQ(Amortize(kFinAmortBalance, "1", "1", 0), "9.1E+2");
  // Payments at the beginning: the first payment has no interest.
  EXPECT_EQ(Amortize(kFinAmortInterest, "1", "1", 1), "0E+0");
  // With no interest in the first payment, the whole 100 is principal.
  EXPECT_EQ(Amortize(kFinAmortPrincipal, "1", "1", 1), "-1E+2");
}

// Each payment's interest is 1 percent of the balance left by the one before: 1000, 910 and 819.1.
TEST(Amortization, SumsOverPaymentRanges) {
  // Payments 1 to 3: interest -10, -9.1, -8.191; principal -90, -90.9, -91.809.
  EXPECT_EQ(Amortize(kFinAmortSumInterest, "1", "3", 0), "-2.7291E+1");
  EXPECT_EQ(Amortize(kFinAmortSumPrincipal, "1", "3", 0), "-2.72709E+2");
  EXPECT_EQ(Amortize(kFinAmortSumInterest, "2", "3", 0), "-1.7291E+1");
  // The balance follows pm2, not pm1: 1000 - 272.709 = 727.291 after payment 3, although pm1 is
  // 99.
  EXPECT_EQ(Amortize(kFinAmortBalance, "99", "3", 0), "7.27291E+2");
}

// Values out of range and unknown codes expect 16, and fractional values expect 43. The sums need
// pm1 below pm2, so even the equal pair 3, 3 is refused.
TEST(Amortization, ArgumentRules) {
  const struct {
    uint8_t code;
    const char *pm1, *pm2, *py;
    uint16_t status;
  } cases[] = {
      {kFinAmortSumInterest, "3", "3", "12", 16}, {kFinAmortSumPrincipal, "4", "3", "12", 16},
      {kFinAmortInterest, "0", "1", "12", 16},    {kFinAmortInterest, "10000", "1", "12", 16},
      {kFinAmortInterest, "1.5", "1", "12", 43},  {kFinAmortBalance, "1", "2.5", "12", 43},
      {kFinAmortInterest, "1", "1", "0", 16},     {kFinAmortInterest, "1", "1", "2.5", 43},
      {70, "1", "3", "12", 16},                   {64, "1", "3", "12", 16},
  };
  for (const auto& c : cases) {
    uint16_t status = 0;
    // The error must appear both in the result value and in the returned status, so each is
    // checked.
    EXPECT_EQ(Amortize(c.code, c.pm1, c.pm2, 0, c.py, &status), "err" + std::to_string(c.status)) << int(c.code);
    EXPECT_EQ(status, c.status);
  }
}

TEST(InterestConversion, EffectiveAndBack) {
  OBCD eff, apr;
  FinEffectiveRate(&eff, Num("12"), Num("12"));
  // Twelve periods at 1 percent give 1.01^12 - 1, about 12.682503 percent. Only the leading digits
  // are compared.
  EXPECT_EQ(Text(eff).substr(0, 9), "1.2682503");
  FinNominalRate(&apr, eff, Num("12"));
  // The way back goes through rounded powers, so the comparison allows a small tolerance instead
  // of exact text.
  EXPECT_NEAR(std::stod(Text(apr)), 12, 1e-12);
  // The conversions check nothing: n = 0 gives the library's undefined value.
  FinEffectiveRate(&eff, Num("12"), Num("0"));
  EXPECT_EQ(Text(eff), "undef");
}

}  // namespace
