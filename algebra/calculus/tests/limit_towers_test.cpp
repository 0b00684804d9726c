// Limits at infinity of towers p^q (base and exponent both depending on the
// variable) against polynomials, and of powers of sums such a tower
// dominates: decided by q·ln p, where differentiating the tower (the quotient
// rule) repeated it in every term, spent tens of seconds and, on the way,
// freed a cell twice in a pseudo-division. The values agree with maxima's.
#include <gtest/gtest.h>

#include "algebra/calculus/tests/calculus_fixture.h"

namespace {

using calctest::EntryCase;
using calctest::EntryTable;

constexpr EntryCase kTowerCases[] = {
    // (1+2/x)^(x^2) grows like e^(2x-2): any polynomial over it tends to 0,
    // and it over a polynomial to infinity.
    {"lim(x*(1+2/x)^(-x^2),x,∞)", "0"},
    {"lim(x/(1+2/x)^(x^2),x,∞)", "0"},
    {"lim((x^3-x)/(1+2/x)^(x^2),x,∞)", "0"},
    {"lim((1+2/x)^(x^2)/x^2,x,∞)", "∞"},
    {"lim(-(1+2/x)^(x^2)/x,x,∞)", "-∞"},
    // ln(P + T) reads as ln T once P/T tends to 0.
    {"lim((x+(1+2/x)^(x^2))^(1/x),x,∞)", "ⅇ^2"},
    {"lim((x^2-x+(1+2/x)^(x^2))^(1/x),x,∞)", "ⅇ^2"},
    {"lim(ln(x+(1+1/x)^(x^2))/x,x,∞)", "1"},
};
INSTANTIATE_TEST_SUITE_P(Towers, EntryTable, ::testing::ValuesIn(kTowerCases));

}  // namespace
