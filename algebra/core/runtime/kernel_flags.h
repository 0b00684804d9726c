// The kernel-wide switches: each flag has one owner here, a plain global
// with its get and set operations. Applications, guarded entries, the parser
// and single commands set them around an evaluation; the kernel reset gives
// several of them their starting values again.
#pragma once

#include <cstdint>

struct CasNode;
using CasEvaluationHook = CasNode* (*)(CasNode* node);

// Assistant availability: Assistant mode counts only while this is set.
void CasEnableAssistant();
void CasDisableAssistant();
uint8_t CasAssistantAvailable();

// The application-evaluation mark; entering clears the piecewise-hold flag.
void CasEnterAppEvaluation();
void CasLeaveAppEvaluation();
uint32_t CasInAppEvaluation();

// While set, conditional results stay undecided.
void CasSetPiecewiseHold(uint32_t on);
uint32_t CasGetPiecewiseHold();

// The kernel copy of setup flag 37: while set, variables are taken as real.
uint32_t CasSetKernelFlag37(uint32_t value);  // answers 1
uint32_t CasGetKernelFlag37();

// While set (the start), a command with empty parentheses gets ans.
void CasSetImplicitAns(uint32_t on);
uint32_t CasGetImplicitAns();

// The result-mode word: set by the kernel reset, cleared when an
// application evaluation starts; seq and the piecewise limit rule clear it
// for the duration of their evaluations.
void CasSetResultModeFlag(uint32_t on);
uint32_t CasGetResultModeFlag();

// The power-to-one mark, cleared by the kernel reset: the power evaluation
// sets it whenever it turns a power with exponent 0 or base 1 into 1, and
// Taylor's formula refuses to work while it is set (the series engine's own
// rules, the exponential's among them, do not read it).
void CasSetPowerToOneMark(uint32_t on);
uint32_t CasPowerToOneMark();

// Whether complex results are allowed in the running calculation (start 1).
uint32_t CasSetKernelComplexFlag(uint32_t on);  // answers the value
uint32_t CasGetKernelComplexFlag();

// Set while a program forces Decimal mode.
void CasSetProgramDecimal(uint32_t on);
uint32_t CasGetProgramDecimal();

// The calculation approximates.
uint32_t CasSetApproxFlag(uint32_t on);  // answers the value
uint32_t CasGetApproxFlag();

// Set while an rSolve command is parsed and until the next parse.
uint32_t CasSetRecurrenceFlag(uint32_t on);  // answers the value
uint32_t CasGetRecurrenceFlag();

// The strict-numeric switch: while set, pi, e, the factorial and operators
// over numbers stop counting as numeric (CasIsNumericTree); the matrix
// inverse raises it around its test. Set it only through the scope, which
// restores the previous value on every exit.
uint32_t CasGetStrictNumeric();
class CasStrictNumericScope {
 public:
  CasStrictNumericScope();
  ~CasStrictNumericScope();
  CasStrictNumericScope(const CasStrictNumericScope&) = delete;
  CasStrictNumericScope& operator=(const CasStrictNumericScope&) = delete;

 private:
  uint32_t saved_;
};

// The approximate-calculation flag cleared for the life of the scope and
// restored on every exit.
class CasExactScope {
 public:
  CasExactScope() : saved_(CasGetApproxFlag()) { CasSetApproxFlag(0); }
  ~CasExactScope() { CasSetApproxFlag(saved_); }
  CasExactScope(const CasExactScope&) = delete;
  CasExactScope& operator=(const CasExactScope&) = delete;

 private:
  uint32_t saved_;
};

// Set by the statistics engine's scanning root finder for the length of a
// numeric solve: while set, approximating a non-real intermediate result
// raises 17 "Non-Real in Calc" instead of producing a complex value.
void CasSetNumericSolving(uint32_t on);
uint32_t CasGetNumericSolving();

// While set, the final approximation of a result is skipped.
void CasSetKeepNumericResult(uint32_t on);
uint32_t CasGetKeepNumericResult();

// While set, a result keeps the form in which it was computed.
void CasSetRawDisplay(uint32_t on);
uint32_t CasGetRawDisplay();

// While set, reals are written with all their digits instead of the display format.
void CasSetFullDigits(uint32_t on);
uint32_t CasGetFullDigits();
// While set, a number literal with a point or an exponent whose value is
// whole and above 10^9 stays a decimal: the display reads back a result
// text the kernel printed, which writes such a decimal in scientific form.
void CasSetDecimalLiteralsKept(uint32_t on);
uint32_t CasGetDecimalLiteralsKept();

// The display form follows Assistant mode.
void CasSetAssistantDisplay(uint32_t on);
uint32_t CasGetAssistantDisplay();

// The parse mode: 0 normal, 1 keep operators as typed, 2 keep folder and
// indirect names as text.
void CasSetParseMode(uint32_t mode);
uint32_t CasGetParseMode();

// The evaluation-mode word of an application's evaluation; the spreadsheet
// writes 0 before every formula it evaluates. Answers the previous value.
uint32_t CasSetEvalModeWord(uint32_t value);
uint32_t CasGetEvalModeWord();

// 1 or 2 around evaluations an application makes for itself; 2 relaxes the
// structural equality test.
void CasSetInternalEvaluation(uint8_t value);
uint8_t CasGetInternalEvaluation();

// Set by a step of the calculus commands, read by the power evaluation.
void CasSetPowerSplitMark();
void CasClearPowerSplitMark();
uint32_t CasGetPowerSplitMark();

// The nested-command mark: set by the evaluation entry when the expression
// holds an integral, fMin, fMax, solve, a sum, a product, lim or seq; the
// loops that evaluate terms one by one clear it for their duration through
// the scope, which restores it on every exit.
void CasSetNestedCommandMark(uint32_t on);
uint32_t CasGetNestedCommandMark();
class CasNestedMarkClearScope {
 public:
  CasNestedMarkClearScope() : saved_(CasGetNestedCommandMark()) { CasSetNestedCommandMark(0); }
  ~CasNestedMarkClearScope() { CasSetNestedCommandMark(saved_); }
  CasNestedMarkClearScope(const CasNestedMarkClearScope&) = delete;
  CasNestedMarkClearScope& operator=(const CasNestedMarkClearScope&) = delete;

 private:
  uint32_t saved_;
};

// The side result text of the financial commands, with a present mark and a code.
inline constexpr uint32_t kCasResultTextCapacity = 256;  // bytes, the NUL included
void CasSetResultText(const char* text);  // longer texts are cut
void CasClearResultText(uint32_t code);
uint32_t CasGetResultText(char* out);  // the present mark; copies the text (at most the capacity)
uint32_t CasGetResultTextCode();

// The two evaluation hooks.
void CasSetPreEvaluateHook(CasEvaluationHook hook);
CasEvaluationHook CasGetPreEvaluateHook();
void CasSetOperatorHook(CasEvaluationHook hook);
CasEvaluationHook CasGetOperatorHook();
void CasClearEvaluationHooks();

// The evaluation-context flags: log argument, solve, solve argument, series
// argument, with argument.
enum CasEvaluationContext : uint32_t {
  kCasLogContext,
  kCasSolveContext,
  kCasSolveArgContext,
  kCasSeriesContext,
  kCasWithContext,
  kCasContextCount
};
void CasSetEvaluationContext(CasEvaluationContext which, uint8_t on);
void CasClearLogContext();
uint8_t CasInLogContext();
void CasClearSolveContext();
uint8_t CasInSolveContext();
void CasSetSolveContext();
void CasClearSolveArgContext();
uint8_t CasInSolveArgContext();
void CasClearSeriesContext();
uint8_t CasInSeriesContext();
void CasClearWithContext();
uint8_t CasInWithContext();

// The part of the kernel reset that concerns these flags: the parse mode,
// the Assistant-display flag, the piecewise-hold flag, the power-split mark,
// the nested-command mark, the numeric-solving flag and the context flags to 0, the copy of setup flag 37 reloaded.
void CasResetKernelFlags();
// Every flag back to its value at program start (tests and the host's restart).
void CasInitKernelFlags();
