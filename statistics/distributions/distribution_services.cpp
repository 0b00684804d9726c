// The distributions of statistics_services.h over the engine's by-value
// kernels; a null lower bound asks for the cumulative probability (the
// chi-square distribution takes it as -infinity).
#include "numbers/obcd.h"
#include "statistics/core/statistics_services.h"
#include "statistics/distributions/binomial_distribution.h"
#include "statistics/distributions/chi_square_distribution.h"
#include "statistics/distributions/f_distribution.h"
#include "statistics/distributions/geometric_distribution.h"
#include "statistics/distributions/hypergeometric_distribution.h"
#include "statistics/distributions/normal_distribution.h"
#include "statistics/distributions/poisson_distribution.h"
#include "statistics/distributions/t_distribution.h"

namespace {

// The chi-square kernel turns this infinity into -1E50 and then, for an upper bound of 0 or more,
// into 0, where the lower area is 0. The difference it forms is then P(X <= upper) itself.
OBCD LowerOrMinusInfinity(const OBCD* lower) {
  OBCD x{};
  if (lower != nullptr) return *lower;
  BcdSetMinusInfinity(&x);
  return x;
}

uint16_t Table(int16_t n, const OBCD* p, OBCD* table, bool cumulative) {
  OBCD count{};
  BcdFromInt32(n, &count);
  return cumulative ? StatBinomialCdfList(count, *p, table) : StatBinomialPdfList(count, *p, table);
}

}  // namespace

uint16_t StatChiCD(const OBCD* lower, const OBCD* upper, const OBCD* df, OBCD* out) {
  return StatChiSquareCdfByValue(LowerOrMinusInfinity(lower), *upper, *df, out);
}
uint16_t StatChiPD(const OBCD* x, const OBCD* df, OBCD* out) { return StatChiSquarePdfByValue(*x, *df, out); }
// prob is an upper-tail area here, P(X >= x), while the binomial inverse below takes a lower one.
uint16_t StatInvChiCD(const OBCD* prob, const OBCD* df, OBCD* out) { return StatInvChiSquareCdf(*prob, *df, out); }

// lower stays a pointer because null selects another path in the kernel: a negative upper is
// refused there, whereas with a lower bound given it yields probability 0. upper must always point
// to a value.
uint16_t StatBinomialCD(const OBCD* lower, const OBCD* upper, const OBCD* n, const OBCD* p, OBCD* out) {
  return StatBinomialCdf(lower, *upper, *n, *p, out);
}
uint16_t StatBinomialCDList(int16_t n, const OBCD* p, OBCD* table) { return Table(n, p, table, true); }
// An integer x outside 0..n gives 0 with a success status, not an error.
uint16_t StatBinomialPD(const OBCD* x, const OBCD* n, const OBCD* p, OBCD* out) {
  return StatBinomialPdfByValue(*x, *n, *p, out);
}
uint16_t StatBinomialPDList(int16_t n, const OBCD* p, OBCD* table) { return Table(n, p, table, false); }
uint16_t StatInvBinomialCD(const OBCD* prob, const OBCD* n, const OBCD* p, OBCD* out) {
  return StatInvBinomialCdf(*prob, *n, *p, out);
}

// As for the binomial, a null lower is passed on unresolved; only upper and lambda are read here.
uint16_t StatPoissonCD(const OBCD* lower, const OBCD* upper, const OBCD* lambda, OBCD* out) {
  return StatPoissonCdf(lower, *upper, *lambda, out);
}
uint16_t StatPoissonPD(const OBCD* x, const OBCD* lambda, OBCD* out) { return StatPoissonPdfByValue(*x, *lambda, out); }
uint16_t StatInvPoissonCD(const OBCD* prob, const OBCD* lambda, OBCD* out) {
  return StatInvPoissonCdf(*prob, *lambda, out);
}

uint16_t StatGeoCD(const OBCD* lower, const OBCD* upper, const OBCD* p, OBCD* out) {
  return StatGeometricCdf(lower, *upper, *p, out);
}
uint16_t StatGeoPD(const OBCD* x, const OBCD* p, OBCD* out) { return StatGeometricPdfByValue(*x, *p, out); }
uint16_t StatInvGeoCD(const OBCD* prob, const OBCD* p, OBCD* out) { return StatInvGeometricCdf(*prob, *p, out); }

uint16_t StatHypergeoPD(const OBCD* x, const OBCD* n, const OBCD* m, const OBCD* total, OBCD* out) {
  return StatHypergeometricPdf(*x, *n, *m, *total, out);
}
// lower is again forwarded as a pointer and may be null, but the other inputs are dereferenced at
// once.
uint16_t StatHypergeoCD(const OBCD* lower, const OBCD* upper, const OBCD* n, const OBCD* m, const OBCD* total,
                        OBCD* out) {
  return StatHypergeometricCdf(lower, *upper, *n, *m, *total, out);
}
uint16_t StatInvHypergeoCD(const OBCD* prob, const OBCD* n, const OBCD* m, const OBCD* total, OBCD* out) {
  return StatInvHypergeometricCdf(*prob, *n, *m, *total, out);
}

// Both bounds are dereferenced, so lower cannot be null here: an open side has to arrive as a
// value.
uint16_t StatNormCD(const OBCD* lower, const OBCD* upper, const OBCD* sigma, const OBCD* mu, OBCD* prob,
                    OBCD* lowerZ, OBCD* upperZ) {
  return StatNormalCdfByValue(*lower, *upper, *sigma, *mu, prob, lowerZ, upperZ);
}
uint16_t StatNormPD(const OBCD* x, const OBCD* sigma, const OBCD* mu, OBCD* out) {
  return StatNormalPdfByValue(*x, *sigma, *mu, out);
}
uint16_t StatInvNormCD(int32_t tail, const OBCD* prob, const OBCD* sigma, const OBCD* mu, OBCD* x1, OBCD* x2) {
  return StatInvNormalCdfByValue(tail, *prob, *sigma, *mu, x1, x2);
}

// The bounds are read as values, as for the normal distribution, and null is no shorthand for an
// open lower side.
uint16_t StatTCD(const OBCD* lower, const OBCD* upper, const OBCD* df, OBCD* prob, OBCD* lowerBound,
                 OBCD* upperBound) {
  return StatTCdfByValue(*lower, *upper, *df, prob, lowerBound, upperBound);
}
uint16_t StatTPD(const OBCD* x, const OBCD* df, OBCD* out) { return StatTPdfByValue(*x, *df, out); }
uint16_t StatInvTCD(const OBCD* prob, const OBCD* df, OBCD* out) { return StatInvTCdf(*prob, *df, out); }

// ndf and ddf share one type, so the compiler would not notice them swapped; keep this order
// through to the kernel. lower must point to a value here too.
uint16_t StatFCD(const OBCD* lower, const OBCD* upper, const OBCD* ndf, const OBCD* ddf, OBCD* out) {
  return StatFCdfByValue(*lower, *upper, *ndf, *ddf, out);
}
uint16_t StatFPD(const OBCD* x, const OBCD* ndf, const OBCD* ddf, OBCD* out) {
  return StatFPdfByValue(*x, *ndf, *ddf, out);
}
uint16_t StatInvFCD(const OBCD* prob, const OBCD* ndf, const OBCD* ddf, OBCD* out) {
  return StatInvFCdf(*prob, *ndf, *ddf, out);
}
