// The flags of solve: plain kernel globals with their get and set
// operations, all cleared by the kernel reset.
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/solve/solve.h"

namespace {

// The fields hold on/off values except arctanLock, which is a nesting depth. numericSolution is
// reached through two sets of accessors, so SolveWarningReset also clears what
// CasGetNumericSolutionFlag reports.
struct SolveFlags {
  uint32_t command;
  uint32_t conditions;
  uint32_t inequality;
  uint32_t finalPass;
  uint32_t numericSolution;
  uint32_t inexactRoots;
  uint32_t arctanLock;
};
SolveFlags g_flags{};

}  // namespace

uint32_t CasGetSolveCommandFlag() { return g_flags.command; }
void CasSetSolveCommandFlag(uint32_t on) { g_flags.command = on; }
uint32_t CasGetSolveConditionsFlag() { return g_flags.conditions; }
void CasSetSolveConditionsFlag(uint32_t on) { g_flags.conditions = on; }
uint32_t CasGetSolveInequalityFlag() { return g_flags.inequality; }
void CasSetSolveInequalityFlag(uint32_t value) { g_flags.inequality = value; }
uint32_t CasGetSolveFinalPassFlag() { return g_flags.finalPass; }
void CasSetSolveFinalPassFlag(uint32_t on) { g_flags.finalPass = on; }
uint32_t CasGetNumericSolutionFlag() { return g_flags.numericSolution; }
void CasSetNumericSolutionFlag(uint32_t on) { g_flags.numericSolution = on; }
void SolveWarningReset() { g_flags.numericSolution = 0; }
uint32_t SolveWarningFlag() { return g_flags.numericSolution; }
uint32_t CasGetInexactRootsMark() { return g_flags.inexactRoots; }
void CasSetInexactRootsMark(uint32_t on) { g_flags.inexactRoots = on; }

// Locks nest: after two locks, one unlock leaves the depth at 1 and the simplification still
// locked.
void CasLockArctanSimplify() { ++g_flags.arctanLock; }
void CasUnlockArctanSimplify() {
  // An unlock at depth 0 is ignored; the unsigned counter would otherwise wrap to a huge value and
  // read as locked.
  if (g_flags.arctanLock > 0) --g_flags.arctanLock;
}
uint32_t CasArctanSimplifyLocked() { return g_flags.arctanLock; }

void CasResetSolveFlags() {
  g_flags = SolveFlags{};
  // This flag lives outside the struct, so the assignment above does not reach it.
  CasSetStrictDenominatorFlag(0);
}
