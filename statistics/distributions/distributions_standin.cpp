// Stand-in for the probability distributions of the statistics engine that
// the financial engine calls and that are not yet wired here (normal, t, F):
// each answers status 27 ("Can't Solve!") until the engine's own
// distributions replace it, or what a test's script answers.
#include <initializer_list>

#include "numbers/obcd.h"
#include "statistics/distributions/distribution_script.h"
#include "statistics/core/statistics_services.h"

namespace {

constexpr uint16_t kNotYet = 27;
// State shared by all the kernels below; while it is null, each of them answers kNotYet.
StatDistributionScript g_script = nullptr;

// The name lets one script tell the kernels apart, and both arrays keep the order of the braces at
// the call. Those arrays are temporaries that end with the calling statement, so a script must not
// keep the pointers it is given.
uint16_t Answer(const char* name, std::initializer_list<const OBCD*> in, std::initializer_list<OBCD*> out) {
  // The outputs are not written here, so a caller has to test the code before it reads them.
  if (g_script == nullptr) return kNotYet;
  return g_script(name, in.begin(), static_cast<int>(in.size()), out.begin(), static_cast<int>(out.size()));
}

}  // namespace

// Hands back the previous script so that a caller can restore it afterwards; passing null brings
// the kNotYet answer back.
StatDistributionScript StatSetDistributionScript(StatDistributionScript script) {
  StatDistributionScript old = g_script;
  g_script = script;
  return old;
}

uint16_t StatTCD(const OBCD* lower, const OBCD* upper, const OBCD* df, OBCD* prob, OBCD* lowerBound,
                 OBCD* upperBound) {
  return Answer("StatTCD", {lower, upper, df}, {prob, lowerBound, upperBound});
}
uint16_t StatFCD(const OBCD* lower, const OBCD* upper, const OBCD* ndf, const OBCD* ddf, OBCD* out) {
  return Answer("StatFCD", {lower, upper, ndf, ddf}, {out});
}
uint16_t StatNormCD(const OBCD* lower, const OBCD* upper, const OBCD* sigma, const OBCD* mu, OBCD* prob,
                    OBCD* lowerZ, OBCD* upperZ) {
  return Answer("StatNormCD", {lower, upper, sigma, mu}, {prob, lowerZ, upperZ});
}
uint16_t StatNormPD(const OBCD* x, const OBCD* sigma, const OBCD* mu, OBCD* out) {
  return Answer("StatNormPD", {x, sigma, mu}, {out});
}
uint16_t StatTPD(const OBCD* x, const OBCD* df, OBCD* out) { return Answer("StatTPD", {x, df}, {out}); }
uint16_t StatFPD(const OBCD* x, const OBCD* ndf, const OBCD* ddf, OBCD* out) {
  return Answer("StatFPD", {x, ndf, ddf}, {out});
}
uint16_t StatInvTCD(const OBCD* prob, const OBCD* df, OBCD* out) { return Answer("StatInvTCD", {prob, df}, {out}); }
uint16_t StatInvFCD(const OBCD* prob, const OBCD* ndf, const OBCD* ddf, OBCD* out) {
  return Answer("StatInvFCD", {prob, ndf, ddf}, {out});
}
// The script takes decimal inputs alone, so the integer tail is converted and passed first: in[0]
// is the tail and in[1] the probability. tailValue is a local, valid just for the length of the
// call.
uint16_t StatInvNormCD(int32_t tail, const OBCD* prob, const OBCD* sigma, const OBCD* mu, OBCD* x1, OBCD* x2) {
  OBCD tailValue{};
  BcdFromInt32(tail, &tailValue);
  return Answer("StatInvNormCD", {&tailValue, prob, sigma, mu}, {x1, x2});
}
