// Entries whose attempts used to fail slowly or run out of memory, typed
// and printed as `qvprobe cas` runs them: each must end (solved, left
// unevaluated, or with its error) within 50 ms rather than spend its attempt
// limits on work that cannot succeed; the ones that ran out of memory must
// end within 100 ms, unevaluated. The label shows the printed result.
#include "bench/kernel_entry_bench.h"

namespace {

void BM_FailingAttempt(benchmark::State& state, const char* typed) { RunKernelEntry(state, typed, BenchAngle::kDegree); }
void BM_FailingAttemptRadians(benchmark::State& state, const char* typed) {
  RunKernelEntry(state, typed, BenchAngle::kRadian);
}
void BM_FailingAttemptComplex(benchmark::State& state, const char* typed) {
  RunKernelEntry(state, typed, BenchAngle::kDegree, BenchNumbers::kComplex);
}
void BM_FailingAttemptComplexRadians(benchmark::State& state, const char* typed) {
  RunKernelEntry(state, typed, BenchAngle::kRadian, BenchNumbers::kComplex);
}

BENCHMARK_CAPTURE(BM_FailingAttempt, IntegralSinOverX, "∫(sin(x)/x,x,0,∞)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttempt, IntegralCosOverSquare, "∫(cos(x)/(x^2+1),x,-∞,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttempt, DSolveSinOverX, "dSolve(x^2*y'+3x*y=sin(x)/x,x,y,x=1,y=1)")
    ->Unit(benchmark::kMillisecond);
// e a plain variable: left unevaluated, as any integrand with another symbol.
BENCHMARK_CAPTURE(BM_FailingAttempt, IntegralWithFreeSymbol, "∫(sin(x)*e^(-x^2),x,0,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttempt, LimitPowerOfPower, "lim((((1+1/x)^(x^2))+1)^(1/x),x,∞)")
    ->Unit(benchmark::kMillisecond);
// A polynomial against the tower (1+2/x)^(x^2): 40–55 s through the
// quotient rule before the tower was read as e^(x^2·ln(1+2/x)).
BENCHMARK_CAPTURE(BM_FailingAttempt, LimitPolynomialOverTower, "lim(x/(1+2/x)^(x^2),x,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttempt, LimitRootOfPolynomialPlusTower, "lim((x+(1+2/x)^(x^2))^(1/x),x,∞)")
    ->Unit(benchmark::kMillisecond);

// In radians, the attempts that ran out of memory: the tower's exponent
// -x·ln(x)·ln(1+1/x) through nested quotient rules; cos(x)·e^(-x^2) over
// 1+x^4 by parts; sin(x)/√x through substitutions that undo each other and
// parts (29 s before running out); x^150 beside powers of 2; sin(x)·e^(-x^2)
// by parts, e a plain variable.
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, LimitTowerExponent, "lim(x^2*(1+1/x)^(-x*ln(x)),x,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralCosGaussOverQuartic, "∫(cos(x)*e^(-x^2)/(1+x^4),x,0,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralSinOverRoot, "∫(sin(x)/√(x),x,0,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, LimitPowersOfTwoAndX,
                  "lim((2^(2x+1)+(2^x*x^100)^(3/2))/(4^x-100*2^x),x,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralWithFreeSymbol, "∫(sin(x)*e^(-x^2),x,0,∞)")
    ->Unit(benchmark::kMillisecond);

// In radians, attempts that ran for seconds to minutes (each must end within
// a second): x^n·ⅇ^x past the transcendental methods' degree 20, where the
// arcsine form simplified ⅇ^x·(1-x^(2n+2))^(1/2); the gcd of x^1000-1 and
// x-1; a tower against ⅇ^(x^99) by series; the residue method on a degree 20
// denominator. And attempts that ran out of memory or overflowed: now
// unevaluated, or the numeric value.
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralX200TimesExp, "∫(x^200*ⅇ^x,x)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralX1000TimesExp, "∫(x^1000*ⅇ^x,x)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, LimitQuotientOfPowers, "lim((x^1000-1)/(x-1),x,1)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, LimitTowerOver100, "lim((1+1/x)^(x^100)/ⅇ^(x^99),x,∞)")
    ->Unit(benchmark::kMillisecond);
// Its exponential's series passes the exact rationals near order 1000: the
// series gives up there instead of summing the rest in decimals.
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, LimitTowerOver1000, "lim((1+1/x)^(x^1000)/ⅇ^(x^999),x,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralOverDegree20, "∫(1/(x^20+x+1),x)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralOverDegree50, "∫(1/(x^50+x+1),x)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralLogSineRoot, "∫(ln(sin(x))*√(x)/(1+x^5),x)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, LimitBinomialRest, "lim((x+1)^300-x^300-300*x^299,x,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralOverDegree70, "∫(1/(1+x^70),x,0,10)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralOverDegree100, "∫(1/(1+x^100),x,0,1/2)")
    ->Unit(benchmark::kMillisecond);

// In Complex mode, where x^100 stays inside (2^x·x^100)^(3/2) and
// 1/(1+x^4) integrates to complex arctangents: the limit's nested quotient
// rules on quotients of degree 300 to 600 in x; the integral by parts with
// those arctangents.
BENCHMARK_CAPTURE(BM_FailingAttemptComplex, LimitPowersOfTwoAndX,
                  "lim((2^(2x+1)+(2^x*x^100)^(3/2))/(4^x-100*2^x),x,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptComplexRadians, LimitPowersOfTwoAndX,
                  "lim((2^(2x+1)+(2^x*x^100)^(3/2))/(4^x-100*2^x),x,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptComplex, IntegralCosGaussOverQuartic, "∫(cos(x)*e^(-x^2)/(1+x^4),x,0,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptComplexRadians, IntegralCosGaussOverQuartic, "∫(cos(x)*e^(-x^2)/(1+x^4),x,0,∞)")
    ->Unit(benchmark::kMillisecond);

// x^n times a product with sin or cos: the arcsine form simplified the
// quotient by (1-x^(2n+2))^(1/2) (seconds, 34 s for x^300 in Complex mode)
// although no root of x in the other factor could cancel it.
BENCHMARK_CAPTURE(BM_FailingAttempt, IntegralX200SinCos, "∫(x^200*sin(x)*cos(x),x)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptComplex, IntegralX200SinCos, "∫(x^200*sin(x)*cos(x),x)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptComplex, IntegralX150ExpSin, "∫(x^150*ⅇ^x*sin(x),x)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptComplexRadians, IntegralX300ExpSin, "∫(x^300*ⅇ^x*sin(x),x)")
    ->Unit(benchmark::kMillisecond);
// Taylor polynomials in degrees, whose coefficients are polynomials in π:
// kept expanded, they answer in a few kilobytes (they ran out of memory).
BENCHMARK_CAPTURE(BM_FailingAttempt, TaylorSinSinDegrees, "taylor(sin(sin(x)),x,20)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttempt, TaylorSinTanDegrees, "taylor(sin(tan(x)),x,25)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptComplex, TaylorSinTanMinusTanSinDegrees, "taylor(sin(tan(x))-tan(sin(x)),x,15)")
    ->Unit(benchmark::kMillisecond);
// tan(sin(x)) in degrees from order 23 ran out of memory: the product of
// two series formed the pairs past the order, and sums of unexpanded
// products of polynomials in π piled up for every exponent.
BENCHMARK_CAPTURE(BM_FailingAttempt, TaylorTanSinDegrees30, "taylor(tan(sin(x)),x,30)")->Unit(benchmark::kMillisecond);

// 1/(1+x^n): the residue method formed the resultant over each cyclotomic
// factor (7 s for n = 98), and the partial fractions factored the same
// factors again at each split (61 s for n = 126); each must end within a
// second, the definite one by the numeric value.
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralOverOnePlusX84, "∫(1/(1+x^84),x)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralOverOnePlusX91, "∫(1/(1+x^91),x)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralOverOnePlusX98, "∫(1/(1+x^98),x)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralOverOnePlusX126, "∫(1/(1+x^126),x)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, DefiniteOverOnePlusX90, "∫(1/(1+x^90),x,0,2)")
    ->Unit(benchmark::kMillisecond);
// Polynomial work on integer coefficients (pseudo-remainders, exact
// quotients, cyclotomic factors; with the rows above for x^20+x+1 and
// x^1000-1).
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, FactorX402MinusOne, "factor(x^402-1)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, FactorX126PlusOne, "factor(x^126+1)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttemptRadians, IntegralOverDegree30, "∫((x^29+1)/(x^30+x+1),x)")
    ->Unit(benchmark::kMillisecond);

}  // namespace
