// The kernel's working state between calculations: the reset before each
// calculation, the clean-up after it, and the small state that several
// Parts of the kernel read (counters of generated constants, modes of single
// commands). Everything lives for the whole program run and is never saved.
#pragma once

#include <cstdint>

// Every item of the kernel state back to its start, in order.
void CasKernelReset();
// CasKernelReset, then parse mode 1, the Assistant-display flag and Assistant mode on.
void CasKernelResetAssistant();
// The constant counters back to 1 and the expansion mode to 0.
void CasResetCounters();
// The application interface's modes, application-evaluation mark, solver
// mark and bound names cleared.
void CasResetApiState();
// The heap reset (unless locked), the evaluation hooks removed, implicit ans on.
void CasEndCalculation();
// As CasEndCalculation, also clearing the work-area evaluation flag.
void CasEndCalculationClearFlag();

uint8_t CasGetSolverMark();
void CasSetSolverMark();
void CasClearSolverMark();

void CasSetWorkAreaEvaluationFlag(uint32_t on);
uint32_t CasGetWorkAreaEvaluationFlag();

// Items of the reset whose readers arrive with later parts of the kernel.
// The items start as the reset leaves them, so that a calculation that
// comes before any reset (a program run before Main is opened) sees the
// same state.
struct CasKernelState {
  uint32_t indeterminatePowerMark;  // a power rule with an infinity gave 1
  uint32_t factorMode;
  uint32_t constnCounter = 1;  // next index of constn
  uint32_t constCounter = 1;   // next index of const
  uint32_t expansionMode;
  uint8_t setupFlag32;  // the kernel copy of setup byte 32
  uint32_t quotientSplitFlag = 1;
  uint32_t graphRefreshFlag;
  uint32_t integrationState;
  uint32_t signumOfZeroFlag;  // the derivative's at-point mark
  int32_t userFunctionLevel = -1;  // no user function being expanded
  uint32_t fractionNoPiFlag;  // stops the fraction conversion from recognising pi
  uint32_t derivativeFlag;       // the derivative's at-zero mark
  uint32_t limitDerivativeMark;  // the derivative is taken for a limit
  uint32_t trigRewriteFlag;  // tCollect is running (trig_expand_collect.h)
  uint32_t trigEvaluationFlag;
  uint32_t polarFormFlag;
  uint32_t solveSizeFlag;
  uint32_t fractionSplitFlag;
  uint32_t dsolveSimplifyFlag;
  uint32_t fullFinishing;        // an apply result gets the full display form
  uint32_t withChanged;          // the with-operator substituted or rewrote something
  uint32_t assistApproxDisplay;  // the Assistant display form of an approx result
  uint32_t variableLookup;       // Assistant evaluation replaces variables by their values
};
CasKernelState& CasState();

uint32_t CasGetExpansionMode();
void CasSetExpansionMode(uint32_t mode);
