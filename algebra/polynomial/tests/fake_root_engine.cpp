/*
 * Answers the kernel's root-finding hooks from one global script and records in it what each call
 * asked for. A polynomial request reads its coefficients from a list and writes roots and
 * multiplicities to two others, while the equation hooks return results through pointers. Tests
 * change the script through Current() after Install, because Install resets it. Remove clears the
 * hooks but leaves the script, so the recorded calls can still be read.
 */
#include "algebra/polynomial/tests/fake_root_engine.h"

#include <cmath>

#include "algebra/core/runtime/statistics_engine.h"
#include "numbers/engine/host_double.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace fakeroots {
namespace {

Script g_script;

double Value(const OBCD& x) { return BcdObcdToDouble(&x); }

uint32_t WriteRoot(const char* folder, const char* list, uint32_t i, const CBCD& z) {
  return McsWriteListElement(folder, list, sizeof(CBCD), i, kElementComplex, &z) == 0 ? 0 : 4;
}

uint32_t PolynomialRoots(uint32_t degree, const char* folder, const char* coefficients, const char* roots,
                         const char* counts) {
  ++g_script.polynomialCalls;
  g_script.lastDegree = degree;
  g_script.lastCoefficients.clear();
  // A degree n polynomial has n + 1 coefficients, leading one first. They are recorded before the
  // script is consulted, so a scripted failure still shows what was asked.
  for (uint32_t i = 0; i <= degree; ++i) {
    CBCD c{};
    uint8_t type = 0;
    if (McsReadListElement(folder, coefficients, sizeof(CBCD), i, &type, &c) != 0) return 4;
    g_script.lastCoefficients.push_back(c);
  }
  if (g_script.scripted) {
    if (g_script.status != 0) return g_script.status;
    // The script may hold fewer roots than the degree, and a root without a scripted count gets 0.
    // Degree 3 with two roots and counts {2} writes the counts 2 and 0.
    for (uint32_t i = 0; i < degree && i < g_script.roots.size(); ++i) {
      if (WriteRoot(folder, roots, i, g_script.roots[i]) != 0) return 4;
      uint32_t k = i < g_script.counts.size() ? g_script.counts[i] : 0;
      if (McsWriteListElement(folder, counts, sizeof k, i, kElementInteger, &k) != 0) return 4;
    }
    return 0;
  }
  // Only real parts are used from here on, and the leading one must not be zero because the others
  // are divided by it.
  const double a = Value(g_script.lastCoefficients[0].re);
  std::vector<CBCD> found;
  if (degree == 1) {
    found.push_back(Pair(-Value(g_script.lastCoefficients[1].re) / a, 0));
  } else if (degree == 2) {
    // After division the roots are -b/2 ± sqrt(b^2/4 - c). For 2.5x^2 - 10, b = 0 and c = -4, so d
    // = 4 and the roots are -2 and 2. For x^2 + 1.5, d = -1.5 gives a conjugate pair, negative
    // imaginary part first.
    const double b = Value(g_script.lastCoefficients[1].re) / a, c = Value(g_script.lastCoefficients[2].re) / a;
    const double d = b * b / 4 - c;
    if (d >= 0) {
      found.push_back(Pair(-b / 2 - std::sqrt(d), 0));
      found.push_back(Pair(-b / 2 + std::sqrt(d), 0));
    } else {
      found.push_back(Pair(-b / 2, -std::sqrt(-d)));
      found.push_back(Pair(-b / 2, std::sqrt(-d)));
    }
  } else {
    return 27;
  }
  for (uint32_t i = 0; i < found.size(); ++i) {
    // Each root is written with count 1, so when d is 0 the same root appears twice.
    uint32_t k = 1;
    if (WriteRoot(folder, roots, i, found[i]) != 0 ||
        McsWriteListElement(folder, counts, sizeof k, i, kElementInteger, &k) != 0)
      return 4;
  }
  return 0;
}

uint32_t ReadComplex(const char* folder, const char* list, uint32_t index, CBCD* out) {
  uint8_t type = 0;
  return McsReadListElement(folder, list, sizeof(CBCD), index, &type, out) == 0 ? 0 : 4;
}

uint32_t ReadWord(const char* folder, const char* list, uint32_t index, uint32_t* out) {
  uint8_t type = 0;
  return McsReadListElement(folder, list, sizeof *out, index, &type, out) == 0 ? 0 : 4;
}

uint32_t SolveEquation(const uint8_t*, const uint8_t*, const uint8_t*, const OBCD*, const OBCD*, uint32_t, uint32_t,
                       const OBCD*, OBCD* results, uint32_t* count, const OBCD*, uint32_t kind) {
  ++g_script.solveCalls;
  g_script.lastKind = kind;
  *count = 0;
  if (g_script.solveStatus != 0) return g_script.solveStatus;
  // The results array must have room for every scripted root. This is reached only once a test
  // sets solveStatus to 0, as its default is 27.
  for (double r : g_script.solveRoots) BcdObcdFromDouble(r, &results[(*count)++]);
  return 0;
}

uint32_t SolveForSolver(uint32_t, const uint8_t*, const uint8_t*, const uint8_t*, const OBCD*, const OBCD*, uint32_t,
                        uint32_t, const OBCD*, OBCD* result, OBCD*, OBCD*, const OBCD*) {
  ++g_script.solverCalls;
  if (g_script.solveStatus != 0) return g_script.solveStatus;
  // Only the first scripted root is used, or 0 if there is none; the other output pointers are
  // left untouched.
  BcdObcdFromDouble(g_script.solveRoots.empty() ? 0.0 : g_script.solveRoots[0], result);
  return 0;
}

}  // namespace

Script& Current() { return g_script; }

CBCD Pair(double re, double im) {
  CBCD z{};
  BcdObcdFromDouble(re, &z.re);
  BcdObcdFromDouble(im, &z.im);
  return z;
}

void Install() {
  // Starting from a fresh script keeps call counters and roots of an earlier test out of this one.
  g_script = Script{};
  McsCreateFolder("@APLWORK", nullptr);
  StatisticsEngineHooks hooks{};
  hooks.polynomialRoots = PolynomialRoots;
  hooks.readComplexElement = ReadComplex;
  hooks.readWordElement = ReadWord;
  hooks.solveEquation = SolveEquation;
  hooks.solveEquationForSolver = SolveForSolver;
  SetStatisticsEngineHooks(&hooks);
}

void Remove() { SetStatisticsEngineHooks(nullptr); }

bool WorkListsLeft() {
  for (const char* name : {"pol_coef", "pol_rslt", "pol_mult"}) {
    uint16_t count = 0;
    // The status alone decides; the element count is not looked at.
    if (McsGetListSize("@APLWORK", name, nullptr, nullptr, nullptr, &count) == 0) return true;
  }
  return false;
}

}  // namespace fakeroots
