// Stand-in for the probability distributions of the statistics engine
// (normal, chi-square, t, F, binomial, Poisson, geometric, hypergeometric):
// every distribution answers status 27 ("Can't Solve!") until the engine's
// own distributions replace this file, or what a test's script answers.
#include <initializer_list>

#include "numbers/obcd.h"
#include "statistics/distributions/distribution_script.h"
#include "statistics/core/statistics_services.h"

namespace {

constexpr uint16_t kNotYet = 27;
StatDistributionScript g_script = nullptr;

uint16_t Answer(const char* name, std::initializer_list<const OBCD*> in, std::initializer_list<OBCD*> out) {
  if (g_script == nullptr) return kNotYet;
  return g_script(name, in.begin(), static_cast<int>(in.size()), out.begin(), static_cast<int>(out.size()));
}

// The list forms: n + 1 outputs.
uint16_t AnswerTable(const char* name, int16_t n, const OBCD* p, OBCD* table) {
  if (g_script == nullptr) return kNotYet;
  if (n < 0 || n > 999) return 16;
  OBCD* outs[1000];  // n is at most 999: finCalc refuses larger lists
  for (int i = 0; i <= n && i < 1000; ++i) outs[i] = &table[i];
  const OBCD* ins[1] = {p};
  return g_script(name, ins, 1, outs, n + 1);
}

}  // namespace

StatDistributionScript StatSetDistributionScript(StatDistributionScript script) {
  StatDistributionScript old = g_script;
  g_script = script;
  return old;
}

uint16_t StatChiCD(const OBCD* lower, const OBCD* upper, const OBCD* df, OBCD* out) {
  return Answer("StatChiCD", {lower, upper, df}, {out});
}
uint16_t StatTCD(const OBCD* lower, const OBCD* upper, const OBCD* df, OBCD* prob, OBCD* lowerBound,
                 OBCD* upperBound) {
  return Answer("StatTCD", {lower, upper, df}, {prob, lowerBound, upperBound});
}
uint16_t StatFCD(const OBCD* lower, const OBCD* upper, const OBCD* ndf, const OBCD* ddf, OBCD* out) {
  return Answer("StatFCD", {lower, upper, ndf, ddf}, {out});
}
uint16_t StatBinomialCD(const OBCD* lower, const OBCD* upper, const OBCD* n, const OBCD* p, OBCD* out) {
  return Answer("StatBinomialCD", {lower, upper, n, p}, {out});
}
uint16_t StatBinomialCDList(int16_t n, const OBCD* p, OBCD* table) { return AnswerTable("StatBinomialCDList", n, p, table); }
uint16_t StatPoissonCD(const OBCD* lower, const OBCD* upper, const OBCD* lambda, OBCD* out) {
  return Answer("StatPoissonCD", {lower, upper, lambda}, {out});
}
uint16_t StatGeoCD(const OBCD* lower, const OBCD* upper, const OBCD* p, OBCD* out) {
  return Answer("StatGeoCD", {lower, upper, p}, {out});
}
uint16_t StatNormCD(const OBCD* lower, const OBCD* upper, const OBCD* sigma, const OBCD* mu, OBCD* prob,
                    OBCD* lowerZ, OBCD* upperZ) {
  return Answer("StatNormCD", {lower, upper, sigma, mu}, {prob, lowerZ, upperZ});
}
uint16_t StatBinomialPD(const OBCD* x, const OBCD* n, const OBCD* p, OBCD* out) {
  return Answer("StatBinomialPD", {x, n, p}, {out});
}
uint16_t StatBinomialPDList(int16_t n, const OBCD* p, OBCD* table) { return AnswerTable("StatBinomialPDList", n, p, table); }
uint16_t StatNormPD(const OBCD* x, const OBCD* sigma, const OBCD* mu, OBCD* out) {
  return Answer("StatNormPD", {x, sigma, mu}, {out});
}
uint16_t StatChiPD(const OBCD* x, const OBCD* df, OBCD* out) { return Answer("StatChiPD", {x, df}, {out}); }
uint16_t StatTPD(const OBCD* x, const OBCD* df, OBCD* out) { return Answer("StatTPD", {x, df}, {out}); }
uint16_t StatFPD(const OBCD* x, const OBCD* ndf, const OBCD* ddf, OBCD* out) {
  return Answer("StatFPD", {x, ndf, ddf}, {out});
}
uint16_t StatPoissonPD(const OBCD* x, const OBCD* lambda, OBCD* out) {
  return Answer("StatPoissonPD", {x, lambda}, {out});
}
uint16_t StatGeoPD(const OBCD* x, const OBCD* p, OBCD* out) { return Answer("StatGeoPD", {x, p}, {out}); }
uint16_t StatHypergeoPD(const OBCD* x, const OBCD* n, const OBCD* m, const OBCD* total, OBCD* out) {
  return Answer("StatHypergeoPD", {x, n, m, total}, {out});
}
uint16_t StatHypergeoCD(const OBCD* lower, const OBCD* upper, const OBCD* n, const OBCD* m, const OBCD* total,
                        OBCD* out) {
  return Answer("StatHypergeoCD", {lower, upper, n, m, total}, {out});
}
uint16_t StatInvChiCD(const OBCD* prob, const OBCD* df, OBCD* out) { return Answer("StatInvChiCD", {prob, df}, {out}); }
uint16_t StatInvTCD(const OBCD* prob, const OBCD* df, OBCD* out) { return Answer("StatInvTCD", {prob, df}, {out}); }
uint16_t StatInvFCD(const OBCD* prob, const OBCD* ndf, const OBCD* ddf, OBCD* out) {
  return Answer("StatInvFCD", {prob, ndf, ddf}, {out});
}
uint16_t StatInvBinomialCD(const OBCD* prob, const OBCD* n, const OBCD* p, OBCD* out) {
  return Answer("StatInvBinomialCD", {prob, n, p}, {out});
}
uint16_t StatInvPoissonCD(const OBCD* prob, const OBCD* lambda, OBCD* out) {
  return Answer("StatInvPoissonCD", {prob, lambda}, {out});
}
uint16_t StatInvGeoCD(const OBCD* prob, const OBCD* p, OBCD* out) { return Answer("StatInvGeoCD", {prob, p}, {out}); }
uint16_t StatInvNormCD(int32_t tail, const OBCD* prob, const OBCD* sigma, const OBCD* mu, OBCD* x1, OBCD* x2) {
  OBCD tailValue{};
  BcdFromInt32(tail, &tailValue);
  return Answer("StatInvNormCD", {&tailValue, prob, sigma, mu}, {x1, x2});
}
uint16_t StatInvHypergeoCD(const OBCD* prob, const OBCD* n, const OBCD* m, const OBCD* total, OBCD* out) {
  return Answer("StatInvHypergeoCD", {prob, n, m, total}, {out});
}
