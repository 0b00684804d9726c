// Folder algebra/polynomial/solve: solve for one equation in one variable —
// the work-list strategy, closed-form roots, the inversion of outer
// functions with constn families, the kernel methods (tan, half-angle
// sin/cos, absolute values, square roots, power bases, split logarithms),
// the checking, merging and renumbering of solutions, and numeric roots
// through the statistics engine. Like every kernel folder it may call any
// other folder of the kernel (its libraries call each other both ways) and
// the number, storage and platform layers; it reaches the layers above the
// kernel only through hooks.
//
// Solving one equation for one variable (CasSolve), the entry that the
// solve command and some fifty other routines use, with the flags of solve
// that other parts of the kernel read. The kernel reset clears every flag
// (CasResetSolveFlags), so a calculation that an error abandoned leaves
// none set for the next one.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The solutions of expression = 0 (consumed) in the variable (only read; a
// variable node, or a constn node, then without renumbering): an evaluated
// list of equations variable = value, identities x = x and unsolved
// equations p = 0 (possibly empty), or a result word.
CasNode* CasSolve(CasNode* expression, const CasNode* variable);
// CasSolve for the elimination back-end: request sets the solve-inequality
// flag to 2 for the duration; *status becomes 4 for an expression holding an
// infinity and 6 when a numeric fall-back gave a result word.
CasNode* CasSolveForElimination(CasNode* expression, const CasNode* variable, uint32_t request, int* status);

// The flags of solve.
uint32_t CasGetSolveCommandFlag();
void CasSetSolveCommandFlag(uint32_t on);
uint32_t CasGetSolveConditionsFlag();
void CasSetSolveConditionsFlag(uint32_t on);
// 1 inside the inequality solver, 2 inside the elimination back-end, else 0.
uint32_t CasGetSolveInequalityFlag();
void CasSetSolveInequalityFlag(uint32_t value);
uint32_t CasGetSolveFinalPassFlag();
void CasSetSolveFinalPassFlag(uint32_t on);
// Set when the numeric solver produced the solutions.
uint32_t CasGetNumericSolutionFlag();
void CasSetNumericSolutionFlag(uint32_t on);
// The solve warning an application clears before a "solve(" text and reads
// after it: set when the solutions came from the numeric solver, so that
// others may exist (the numeric-solution flag).
void SolveWarningReset();
uint32_t SolveWarningFlag();
// Set after roots were computed inexactly (cubic formula, numeric roots).
uint32_t CasGetInexactRootsMark();
void CasSetInexactRootsMark(uint32_t on);
// The arctan simplification lock, a counter so that a nested solve does not
// release the lock of the solve around it.
void CasLockArctanSimplify();
void CasUnlockArctanSimplify();
uint32_t CasArctanSimplifyLocked();
// Every flag above (and the strict denominator flag) cleared.
void CasResetSolveFlags();

// The passes of one CasSolve stop after this many, or when a pass adds
// nothing new; what is left goes into the solutions as unsolved equations.
inline constexpr uint32_t kCasSolvePassLimit = 64;
