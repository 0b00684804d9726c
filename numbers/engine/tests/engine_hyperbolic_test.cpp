// The built-in hyperbolic routines and their series forms on 23-digit work
// numbers.
#include <gtest/gtest.h>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/tests/work_literals.h"

using enginetest::Canon;
using enginetest::Text;
using enginetest::Work;

namespace {

struct HyperbolicCase {
  // Works in place: the argument is overwritten with the result. CheckHyperbolic compares that
  // number only and ignores the returned status.
  uint32_t (*slot)(BcdWorkNumber*);
  const char* name;
  const char* x;
  const char* expected;
};

std::string HyperbolicExpected(const char* text) {
  std::string t = text;
  // Special values are compared as written, other expectations go through Canon, so a case may
  // write 69.77 or 5.59E1 as it likes.
  return t == "undef" || t == "inf" || t == "-inf" ? t : Canon(text);
}

void CheckHyperbolic(std::initializer_list<HyperbolicCase> cases) {
  BcdUseBuiltinEngine();
  for (const HyperbolicCase& c : cases) {
    BcdWorkNumber w = Work(c.x);
    c.slot(&w);
    EXPECT_EQ(Text(w), HyperbolicExpected(c.expected)) << c.name << "(" << c.x << ")";
  }
}

}  // namespace

// At 2500 the exponential is about 1E1085, beyond the largest exponent 999, so sinh and cosh
// become infinite while tanh still has to give 1. At 30 tanh differs from 1 by about 1.7E-26,
// which 23 digits cannot show.
TEST(EngineHyperbolic, FromTheExponential) {
  CheckHyperbolic({
      {BcdBuiltinSinh, "sinh", "1", "1.1752011936438014568822"},
      {BcdBuiltinCosh, "cosh", "1", "1.5430806348152437784777"},
      {BcdBuiltinTanh, "tanh", "1", "7.6159415595576488811944E-1"},
      {BcdBuiltinSinh, "sinh", "-1", "-1.1752011936438014568822"},
      {BcdBuiltinCosh, "cosh", "-1", "1.5430806348152437784777"},
      {BcdBuiltinSinh, "sinh", "0", "0"},
      {BcdBuiltinCosh, "cosh", "0", "1"},
      {BcdBuiltinTanh, "tanh", "0", "0"},
      {BcdBuiltinTanh, "tanh", "30", "1"},
      {BcdBuiltinTanh, "tanh", "-30", "-1"},
      {BcdBuiltinTanh, "tanh", "2500", "1"},
      {BcdBuiltinSinh, "sinh", "2500", "inf"},
      {BcdBuiltinSinh, "sinh", "-2500", "-inf"},
      {BcdBuiltinCosh, "cosh", "-2500", "inf"},
  });
}

// For 1E30 the 1 under the square root is lost beside 1E60, so asinh and acosh both come to
// ln(2E30) and share their expected digits.
TEST(EngineHyperbolic, AsLogarithms) {
  CheckHyperbolic({
      {BcdBuiltinAsinh, "asinh", "1", "8.8137358701954302523256E-1"},
      {BcdBuiltinAsinh, "asinh", "-1", "-8.8137358701954302523256E-1"},
      {BcdBuiltinAsinh, "asinh", "1E30", "69.770699970381315829955"},
      {BcdBuiltinAcosh, "acosh", "2", "1.3169578969248167086249"},
      {BcdBuiltinAcosh, "acosh", "1", "0"},
      {BcdBuiltinAcosh, "acosh", "1E30", "69.770699970381315829955"},
      {BcdBuiltinAcosh, "acosh", "1E24", "5.5955189412417041725847E1"},
      {BcdBuiltinAtanh, "atanh", "0.5", "5.4930614433405484569760E-1"},
      {BcdBuiltinAtanh, "atanh", "-0.5", "-5.4930614433405484569760E-1"},
      {BcdBuiltinAtanh, "atanh", "0", "0"},
  });
}

TEST(EngineHyperbolic, SeriesForms) {
  CheckHyperbolic({
      {BcdBuiltinSinhAlt, "sinhalt", "1E-7", "1.0000000000000016666666E-7"},
      {BcdBuiltinTanhAlt, "tanhalt", "1E-7", "9.9999999999999666666670E-8"},
      {BcdBuiltinAsinhAlt, "asinhalt", "1E-7", "9.9999999999999833333340E-8"},
      {BcdBuiltinSinhAlt, "sinhalt", "0.5", "5.2109374999999999999999E-1"},
      {BcdBuiltinSinhAlt, "sinhalt", "0", "0"},
  });
}
