/*
 * Adapts the numeric solvers to the function-pointer signatures of the hooks table. Each adapter
 * narrows the 32-bit arguments where the solver takes smaller ones, forwards the call and returns
 * the solver's code unchanged, widened to 32 bits. The adapters have internal linkage, so they are
 * reached through the table once the install function has filled it.
 */
#include "statistics/numeric/solve_entries.h"

#include "statistics/numeric/bounded_solver.h"
#include "statistics/numeric/polynomial_roots.h"
#include "statistics/numeric/scan_root_finder.h"

namespace {

uint32_t PolynomialRoots(uint32_t degree, const char* folder, const char* coefficients, const char* roots,
                         const char* counts) {
  // The cast keeps the low 16 bits, so a degree of 65536 would arrive as 0.
  return PolyRootsSolve(static_cast<uint16_t>(degree), folder, coefficients, roots, counts);
}

uint32_t WriteComplexElement(const char* folder, const char* list, uint32_t size, uint32_t index, uint32_t type,
                             const CBCD* value) {
  return PolyRootsWriteComplex(folder, list, size, index, static_cast<uint8_t>(type), value);
}

uint32_t ReadComplexElement(const char* folder, const char* list, uint32_t index, CBCD* out) {
  // The three null arguments are outputs this entry has no parameters for; only the element itself
  // is handed back.
  return PolyRootsReadComplex(folder, list, index, nullptr, nullptr, nullptr, out);
}

uint32_t ReadWordElement(const char* folder, const char* list, uint32_t index, uint32_t* out) {
  return PolyRootsReadCount(folder, list, index, nullptr, nullptr, nullptr, out);
}

uint32_t SolveEquation(const uint8_t* expression, const uint8_t* rightSide, const uint8_t* variable,
                       const OBCD* lower, const OBCD* upper, uint32_t angleUnit, uint32_t complexMode,
                       const OBCD* start, OBCD* results, uint32_t* resultCount, const OBCD* tolerance,
                       uint32_t functionKind) {
  // The scan may clip or overwrite its start value, so it works on this local copy and the
  // caller's stays as it was.
  OBCD from = *start;
  // results must have room for kNumSolveMaxRoots values, since no capacity is passed along.
  return NumSolveScan(expression, rightSide, variable, lower, upper, static_cast<uint8_t>(angleUnit),
                      static_cast<uint8_t>(complexMode), &from, results, resultCount, tolerance,
                      static_cast<uint16_t>(functionKind));
}

uint32_t SolveEquationForSolver(uint32_t, const uint8_t* expression, const uint8_t* rightSide,
                                const uint8_t* variable, const OBCD* lower, const OBCD* upper, uint32_t angleUnit,
                                uint32_t complexMode, const OBCD* start, OBCD* result, OBCD* leftValue,
                                OBCD* rightValue, const OBCD* tolerance) {
  // The unnamed first argument is ignored: the mode is 1 whatever the caller sends.
  return NumSolveBounded(1, expression, rightSide, variable, lower, upper, static_cast<uint8_t>(angleUnit),
                         static_cast<uint8_t>(complexMode), start, result, leftValue, rightValue, tolerance);
}

}  // namespace

// hooks must not be null; fields other than these six keep their values.
void InstallNumericSolveEntries(StatisticsEngineHooks* hooks) {
  hooks->polynomialRoots = PolynomialRoots;
  hooks->writeComplexElement = WriteComplexElement;
  hooks->readComplexElement = ReadComplexElement;
  hooks->readWordElement = ReadWordElement;
  hooks->solveEquation = SolveEquation;
  hooks->solveEquationForSolver = SolveEquationForSolver;
}
