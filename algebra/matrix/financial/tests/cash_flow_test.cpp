// Cash flows: NPV, IRR, payback period and NFV with their failures.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "algebra/matrix/financial/cash_flow.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// The result text is returned and the status goes out through the optional pointer, so tests that
// expect success can leave it out.
std::string Flows(uint8_t code, const char* rate, std::vector<const char*> flows, uint16_t* status = nullptr) {
  std::vector<OBCD> values;
  for (const char* f : flows) values.push_back(Num(f));
  OBCD out;
  // An empty list is passed on as a count of 0, which is how the cases with status 9 are made.
  const uint16_t s = FinCashFlow(code, &out, Num(rate), static_cast<uint16_t>(values.size()), values.data());
  if (status != nullptr) *status = s;
  return Text(out);
}

TEST(CashFlow, NetPresentAndFutureValue) {
  // This is about -49.59. The last flow lies two periods ahead, so the future value is the same
  // sum times 1.1^2 = 1.21, which gives -60.
  const double npv = -1000 + 500 / 1.1 + 600 / 1.21;
  EXPECT_NEAR(std::stod(Flows(kFinCashNpv, "10", {"-1000", "500", "600"})), npv, 1e-11);
  EXPECT_NEAR(std::stod(Flows(kFinCashNfv, "10", {"-1000", "500", "600"})), npv * 1.21, 1e-11);
}

TEST(CashFlow, InternalRateOfReturn) {
  // The rate at which NPV{-1000, 500, 600} is zero: 1000 x^2 = 500 x + 600, x = 1 + r.
  const double r = (500 + std::sqrt(500.0 * 500 + 4 * 1000 * 600)) / 2000 - 1;
  // The solver returns a percentage while r is a fraction, here about 0.0639, hence the factor
  // 100.
  EXPECT_NEAR(std::stod(Flows(kFinCashIrr, "0", {"-1000", "500", "600"})), 100 * r, 1e-9);
}

TEST(CashFlow, PaybackPeriod) {
  // After the first 600 there are 400 left to recover, and 400 / 600 of the second period covers
  // them: 1.667. At rate 0 nothing is discounted.
  EXPECT_EQ(Flows(kFinCashPbp, "0", {"-1000", "600", "600"}), "1.66666666666667E+0");
  EXPECT_EQ(Flows(kFinCashPbp, "0", {"-1000", "1000"}), "1E+0");  // exactly zero at j
  EXPECT_EQ(Flows(kFinCashPbp, "0", {"100", "-50"}), "0E+0");    // CF0 >= 0
}

TEST(CashFlow, FailuresAreStoredAndReturned) {
  // Each row holds the arguments for Flows and one code, expected both as the returned status and
  // as the stored error.
  const struct {
    uint8_t code;
    const char* rate;
    std::vector<const char*> flows;
    uint16_t status;
  } cases[] = {
      {kFinCashIrr, "0", {"100", "200"}, 16},                          // one signum
      {kFinCashIrr, "0", {"5"}, 16},                                   // a single flow
      {kFinCashIrr, "0", {"0", "0", "100"}, 27},                       // no sign change
      {kFinCashIrr, "0", {"-197", "-92", "90", "47", "-15"}, 28},      // a rate below -50 %
      {kFinCashPbp, "0", {"-1000", "100"}, 27},                        // no payback
      {kFinCashNpv, "-100", {"-1000", "600"}, 16},
      {kFinCashNfv, "-150", {"-1000", "600"}, 16},
      {kFinCashNpv, "10", {}, 9},
      {kFinCashIrr, "0", {}, 9},
      {53, "10", {"-1000", "600"}, 16},                                // unknown code
      {48, "10", {"-1000", "600"}, 16},
  };
  for (const auto& c : cases) {
    uint16_t status = 0;
    // The cast to int makes a failure message show the code as a number, since a uint8_t would
    // print as a character.
    EXPECT_EQ(Flows(c.code, c.rate, c.flows, &status), "err" + std::to_string(c.status)) << int(c.code);
    EXPECT_EQ(status, c.status) << int(c.code);
  }
}

}  // namespace
