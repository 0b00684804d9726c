/*
 * Runs one solve from text to result: tokenise the equation, let the algebra side split it and
 * bind the variable, then hand the two sides to the bounded solver. Nothing is stored or shown
 * here; the caller does both from the outcome.
 */
#include "apps/statistics/numsolve/numsolve_solve.h"

#include <vector>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/entries/solver_entries.h"
#include "algebra/core/input/tokeniser.h"
#include "apps/statistics/numsolve/numsolve_records.h"
#include "numbers/obcd.h"
#include "statistics/numeric/bounded_solver.h"
#include "system/busy_state.h"

NumSolveOutcome RunNumericSolve(const std::string& equation, const char* name, const OBCD& lower, const OBCD& upper,
                                const OBCD& start, const OBCD& convergence, uint8_t angleUnit, uint8_t complexMode) {
  NumSolveOutcome out;
  BcdSetZero(&out.x);
  BcdSetZero(&out.left);
  BcdSetZero(&out.right);
  std::vector<uint8_t> tokens(kNumSolveTokenCapacity + 1, 0);
  uint32_t length = 0, position = 0;
  if (TokeniseText(equation.c_str(), tokens.data(), &length, &position) != 0) {
    // Returns before BusyBegin, so no IdleNotify is due on this path.
    out.code = 2;
    return out;
  }
  shell::BusyBegin();
  uint8_t *left = nullptr, *right = nullptr, *variable = nullptr;
  uint16_t status = 0;
  if (CasPrepareEquation(reinterpret_cast<const char*>(tokens.data()), name, &left, &right, &variable, &status) != 1) {
    shell::IdleNotify();
    // A failure without a status of its own is reported as 2, the code for text that does not
    // tokenise.
    out.code = status != 0 ? status : 2;
    return out;
  }
  // Means that the solver ran, not that it converged; code tells which.
  out.solved = true;
  out.code = NumSolveBounded(0, left, right, variable, &lower, &upper, angleUnit, complexMode, &start, &out.x,
                             &out.left, &out.right, &convergence);
  shell::IdleNotify();
  // The solver reads these three blocks, so they are released after it has returned.
  for (uint8_t* block : {left, right, variable}) CasAppHeapRelease(block);
  return out;
}
