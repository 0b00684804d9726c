// The algebra kernel's view of the statistics engine: one table of the
// engine's entries that the kernel's numbers, polynomials, calculus and
// matrix/list commands call. The statistics library lies above the kernel,
// so the kernel never links it: the engine fills this table when the program
// starts (InstallStatisticsEngine, called by the host and the probe). Until
// then every entry is a kernel-only default (statistics_engine_defaults.cpp) that
// answers its "not available" code.
//
// Expression arguments are stored expression images; numbers are OBCD, pairs
// CBCD; every entry answers 0 or a calculator error code.
#pragma once

#include <cstdint>

#include "numbers/complex_pair.h"
#include "numbers/engine/bcd_records.h"

// Shapes shared by many entries (arguments in the order the names give).
using StatPd1Fn = uint32_t (*)(const OBCD* x, const OBCD* a, OBCD* out);                  // x, p
using StatPd2Fn = uint32_t (*)(const OBCD* x, const OBCD* a, const OBCD* b, OBCD* out);   // x, n, p
using StatPd3Fn = uint32_t (*)(const OBCD* x, const OBCD* a, const OBCD* b, const OBCD* c, OBCD* out);
// Cumulative entries with an optional lower bound (null: from the start).
using StatCd1Fn = uint32_t (*)(const OBCD* lower, const OBCD* upper, const OBCD* a, OBCD* out);
using StatCd2Fn = uint32_t (*)(const OBCD* lower, const OBCD* upper, const OBCD* a, const OBCD* b, OBCD* out);
using StatCd3Fn = uint32_t (*)(const OBCD* lower, const OBCD* upper, const OBCD* a, const OBCD* b, const OBCD* c,
                               OBCD* out);
using StatTableFn = uint32_t (*)(const OBCD* n, const OBCD* p, OBCD* table);  // n + 1 values

struct StatisticsEngineHooks {
  // Numbers and elementary functions.
  uint32_t (*angleFromRadians)(CBCD* pair, uint32_t unit);
  // x becomes its integer part; numerator (signed) and denominator of the
  // fractional part; 18 when the denominator would reach the digit limit.
  uint32_t (*bcdToFraction)(OBCD* x, OBCD* numerator, OBCD* denominator, uint32_t digitLimit);
  uint32_t (*randomNext)(OBCD* out);
  uint32_t (*randomNormal)(int32_t mode, const OBCD* uniform, const OBCD* a, const OBCD* b, OBCD* out1,
                           OBCD* out2);
  uint32_t (*randomUniform)(uint32_t mode, const OBCD* a, const OBCD* b, OBCD* out);
  // ln C(n, k) into out; the answer is the status.
  uint32_t (*lnBinomial)(const OBCD* n, const OBCD* k, OBCD* out);
  uint32_t (*numericExtremum)(uint32_t direction, const uint8_t* expression, const uint8_t* variable,
                              const OBCD* lower, const OBCD* upper, const OBCD* precision, uint32_t angleUnit,
                              uint32_t domain, OBCD* location, OBCD* value);

  // Polynomials and equation solving.
  uint32_t (*polynomialRoots)(uint32_t degree, const char* folder, const char* coefficients, const char* roots,
                              const char* counts);
  uint32_t (*writeComplexElement)(const char* folder, const char* list, uint32_t size, uint32_t index,
                                  uint32_t type, const CBCD* value);
  uint32_t (*readComplexElement)(const char* folder, const char* list, uint32_t index, CBCD* out);
  uint32_t (*readWordElement)(const char* folder, const char* list, uint32_t index, uint32_t* out);
  uint32_t (*solveEquation)(const uint8_t* expression, const uint8_t* rightSide, const uint8_t* variable,
                            const OBCD* lower, const OBCD* upper, uint32_t one, uint32_t numberMode,
                            const OBCD* start, OBCD* results, uint32_t* resultCount, const OBCD* tolerance,
                            uint32_t functionKind);
  uint32_t (*solveEquationForSolver)(uint32_t one, const uint8_t* expression, const uint8_t* rightSide,
                                     const uint8_t* variable, const OBCD* lower, const OBCD* upper,
                                     uint32_t one2, uint32_t numberMode, const OBCD* start, OBCD* result,
                                     OBCD* extra1, OBCD* extra2, const OBCD* tolerance);

  // Calculus, matrices and list commands.
  uint32_t (*numIntegrate)(const uint8_t* function, const uint8_t* variable, const OBCD* a, const OBCD* b,
                           const OBCD* tolerance, uint32_t one, uint32_t domain, OBCD result[2],
                           uint32_t trigonometric);
  // The error code of an error value; 16 when the value is not an integer
  // (infinities and undefined too); else 0.
  uint32_t (*checkIntegral)(const OBCD* value);
  StatCd1Fn chiCD;  // lower, upper, df
  uint32_t (*tCD)(const OBCD* lower, const OBCD* upper, const OBCD* df, OBCD* prob, OBCD* lowerOut,
                  OBCD* upperOut);
  StatCd2Fn fCD;        // lower, upper, n-df, d-df
  StatCd2Fn binomialCD;  // lower or null, upper, n, p
  StatTableFn binomialCDList;
  StatCd1Fn poissonCD;  // lower or null, upper, lambda
  StatCd1Fn geoCD;      // lower or null, upper, p
  uint32_t (*normCD)(const OBCD* lower, const OBCD* upper, const OBCD* sigma, const OBCD* mu, OBCD* prob,
                     OBCD* zLower, OBCD* zUpper);
  StatPd2Fn binomialPD;  // x, n, p
  StatTableFn binomialPDList;
  StatPd2Fn normPD;     // x, sigma, mu
  StatPd1Fn chiPD;      // x, df
  StatPd1Fn tPD;        // x, df
  StatPd2Fn fPD;        // x, n-df, d-df
  StatPd1Fn poissonPD;  // x, lambda
  StatPd1Fn geoPD;      // x, p
  StatPd3Fn hypergeoPD;  // x, n, M, N
  StatCd3Fn hypergeoCD;  // lower or null, upper, n, M, N
  StatPd1Fn invChiCD;   // prob, df
  StatPd1Fn invTCD;     // prob, df
  StatPd2Fn invFCD;     // prob, n-df, d-df
  StatPd2Fn invBinomialCD;  // prob, n, p
  StatPd1Fn invPoissonCD;   // prob, lambda
  StatPd1Fn invGeoCD;       // prob, p
  uint32_t (*invNormCD)(int32_t tail, const OBCD* prob, const OBCD* sigma, const OBCD* mu, OBCD* x1, OBCD* x2);
  StatPd3Fn invHypergeoCD;  // prob, n, M, N
};

// The entries as installed (the defaults where nothing was installed).
const StatisticsEngineHooks& StatEngine();

// The defaults alone (what StatEngine answers before an installation).
const StatisticsEngineHooks& StatEngineDefaults();

// Installs a table; its null entries keep their defaults. nullptr restores
// the defaults everywhere.
void SetStatisticsEngineHooks(const StatisticsEngineHooks* hooks);

// Every entry of the table by name, for code that treats them alike.
#define QV_STATISTICS_ENGINE_ENTRIES(X)                                                                      \
  X(angleFromRadians) X(bcdToFraction) X(randomNext) X(randomNormal) X(randomUniform) X(lnBinomial)          \
  X(numericExtremum) X(polynomialRoots) X(writeComplexElement) X(readComplexElement) X(readWordElement)      \
  X(solveEquation) X(solveEquationForSolver) X(numIntegrate) X(checkIntegral) X(chiCD) X(tCD) X(fCD)         \
  X(binomialCD) X(binomialCDList) X(poissonCD) X(geoCD) X(normCD) X(binomialPD) X(binomialPDList) X(normPD)  \
  X(chiPD) X(tPD) X(fPD) X(poissonPD) X(geoPD) X(hypergeoPD) X(hypergeoCD) X(invChiCD) X(invTCD) X(invFCD)  \
  X(invBinomialCD) X(invPoissonCD) X(invGeoCD) X(invNormCD) X(invHypergeoCD)
