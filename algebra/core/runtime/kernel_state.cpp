/*
 * Holds the state that kernel code shares between calculations, reached through CasState or small
 * accessors. CasKernelReset prepares a calculation by writing the struct's members directly and
 * calling the setters and clearers of modes kept elsewhere. The solver mark and the work-area flag
 * lie outside the struct, and the full reset does not assign them; CasResetApiState clears the
 * first and CasEndCalculationClearFlag the second.
 */
#include "algebra/core/runtime/kernel_state.h"

#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/term_order.h"
#include "algebra/core/variables/variable_services.h"
#include "algebra/polynomial/solve/solve.h"

namespace {

// The empty braces apply the struct's member initialisers (counters 1, userFunctionLevel -1) and
// zero the members that have none.
CasKernelState g_state{};
uint8_t g_solverMark = 0;
uint32_t g_workAreaEvaluation = 0;

}  // namespace

CasKernelState& CasState() { return g_state; }

uint32_t CasGetExpansionMode() { return g_state.expansionMode; }
void CasSetExpansionMode(uint32_t mode) { g_state.expansionMode = mode; }

void CasKernelReset() {
  CasKernelState& s = g_state;
  s.indeterminatePowerMark = 0;
  CasSetParseMode(0);
  CasSetAssistantDisplay(0);
  s.factorMode = 0;
  CasSetTermOrderMode(0);
  s.constnCounter = 1;
  s.constCounter = 1;
  s.expansionMode = 0;
  CasSetPiecewiseHold(0);
  CasSetResultModeFlag(1);
  CasSetPowerToOneMark(0);
  // A snapshot: a later change of the shell's byte does not reach this copy by itself.
  s.setupFlag32 = CasShellGetSetupFlag(32);
  CasSetKernelFlag37(CasShellGetSetupFlag(37));
  s.quotientSplitFlag = 1;
  s.graphRefreshFlag = 0;
  s.integrationState = 0;
  s.signumOfZeroFlag = 0;
  s.userFunctionLevel = -1;
  s.fractionNoPiFlag = 0;
  CasClearPowerSplitMark();
  CasSetNestedCommandMark(0);
  CasClearLogContext();
  CasClearSolveContext();
  CasClearSolveArgContext();
  CasClearSeriesContext();
  CasClearWithContext();
  s.derivativeFlag = 0;
  s.limitDerivativeMark = 0;
  s.quotientSplitFlag = 1;
  s.trigRewriteFlag = 0;
  s.trigEvaluationFlag = 0;
  s.polarFormFlag = 0;
  s.solveSizeFlag = 0;
  s.fractionSplitFlag = 0;
  s.dsolveSimplifyFlag = 0;
  s.fullFinishing = 0;
  s.withChanged = 0;
  s.assistApproxDisplay = 0;
  CasResetSolveFlags();
}

// The reset must come first, because it sets the parse mode and the Assistant display to 0 and
// would undo the calls below.
void CasKernelResetAssistant() {
  CasKernelReset();
  CasSetParseMode(1);
  CasSetAssistantDisplay(1);
  CasSetAssistantMode(1);
}

void CasResetCounters() {
  g_state.constnCounter = 1;
  g_state.constCounter = 1;
  g_state.expansionMode = 0;
}

// Leaves g_state alone, so constant counters and command modes survive this call.
void CasResetApiState() {
  CasSetRawDisplay(0);
  CasSetKeepNumericResult(0);
  CasLeaveAppEvaluation();
  g_solverMark = 0;
  CasResetBoundNames();
}

void CasEndCalculation() {
  CasHeapReset();
  CasClearEvaluationHooks();
  CasSetImplicitAns(1);
}

void CasEndCalculationClearFlag() {
  CasHeapReset();
  g_workAreaEvaluation = 0;
  CasClearEvaluationHooks();
  CasSetImplicitAns(1);
}

uint8_t CasGetSolverMark() { return g_solverMark; }
void CasSetSolverMark() { g_solverMark = 1; }
void CasClearSolverMark() { g_solverMark = 0; }

void CasSetWorkAreaEvaluationFlag(uint32_t on) { g_workAreaEvaluation = on; }
uint32_t CasGetWorkAreaEvaluationFlag() { return g_workAreaEvaluation; }
