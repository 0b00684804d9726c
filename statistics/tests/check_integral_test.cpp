// The integer test of settings values.
#include <gtest/gtest.h>

#include "statistics/core/statistics_services.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;

// An error value gives its own code, so err27 answers 27, whereas infinity and undef count as
// non-integers. StatCheckInteger differs here: it lets infinity pass.
TEST(StatCheckIntegral, IntegersPassOthersGiveTheirCodeOr16) {
  const struct {
    const char* value;
    uint16_t code;
  } cases[] = {{"12", 0}, {"-3", 0}, {"0", 0}, {"1E+14", 0}, {"2.5", 16}, {"1E-5", 16},
               {"inf", 16}, {"undef", 16}, {"err27", 27}, {"err43", 43}};
  for (const auto& c : cases) {
    const OBCD x = Num(c.value);
    EXPECT_EQ(StatCheckIntegral(&x), c.code) << c.value;
  }
}

}  // namespace
