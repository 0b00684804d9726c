/*
 * Holds the kernel's switches in one file-local record, which the functions below read and write
 * directly, so a value set by one caller stays visible to the next until it is changed. Nothing
 * here locks or nests by itself: a caller that needs a flag for a limited time saves and restores
 * it, as the scope classes do. Two functions restore starting values in bulk: CasResetKernelFlags
 * clears a chosen few and reloads one from the setup store, while CasInitKernelFlags replaces the
 * whole record.
 */
#include "algebra/core/runtime/kernel_flags.h"

#include <cstring>

#include "algebra/core/runtime/shell_services.h"

namespace {

// The initialisers are the program-start values, and CasInitKernelFlags relies on them. A field
// added here is covered by that function at once, but CasResetKernelFlags touches it only if it is
// named there.
struct Flags {
  uint8_t assistantAvailable = 0;
  uint8_t appEvaluation = 0;
  uint32_t piecewiseHold = 0;
  uint32_t kernelFlag37 = 0;
  uint32_t implicitAns = 1;
  uint32_t resultMode = 1;
  uint32_t powerToOne = 0;
  uint32_t kernelComplex = 1;
  uint32_t programDecimal = 0;
  uint32_t approx = 0;
  uint32_t strictNumeric = 0;
  uint32_t recurrence = 0;
  uint32_t numericSolving = 0;
  uint32_t keepNumericResult = 0;
  uint32_t rawDisplay = 0;
  uint32_t fullDigits = 0;
  uint32_t decimalLiteralsKept = 0;
  uint32_t assistantDisplay = 0;
  uint32_t parseMode = 0;
  uint32_t evalModeWord = 0;
  uint8_t internalEvaluation = 0;
  uint32_t powerSplit = 0;
  uint32_t nestedCommand = 0;
  // Holds a terminated string at all times: it starts zeroed, and both the setter and the clearer
  // write a NUL. CasGetResultText depends on this when it measures the text.
  char resultText[kCasResultTextCapacity] = {};
  uint32_t resultTextPresent = 0;
  uint32_t resultTextCode = 0;
  CasEvaluationHook preEvaluateHook = nullptr;
  CasEvaluationHook operatorHook = nullptr;
  uint8_t context[kCasContextCount] = {};
};

Flags g_flags;

}  // namespace

void CasEnableAssistant() { g_flags.assistantAvailable = 1; }
void CasDisableAssistant() { g_flags.assistantAvailable = 0; }
uint8_t CasAssistantAvailable() { return g_flags.assistantAvailable; }

// Entering also drops the result mode. Leaving lowers only the mark, so a caller that needs the
// earlier hold or result mode must put them back itself.
void CasEnterAppEvaluation() {
  g_flags.appEvaluation = 1;
  g_flags.piecewiseHold = 0;
  g_flags.resultMode = 0;
}
void CasLeaveAppEvaluation() { g_flags.appEvaluation = 0; }
uint32_t CasInAppEvaluation() { return g_flags.appEvaluation; }

void CasSetPiecewiseHold(uint32_t on) { g_flags.piecewiseHold = on; }
uint32_t CasGetPiecewiseHold() { return g_flags.piecewiseHold; }

// The answer is 1 whatever the value. The value lasts until the next CasResetKernelFlags, which
// overwrites it from the setup store.
uint32_t CasSetKernelFlag37(uint32_t value) {
  g_flags.kernelFlag37 = value;
  return 1;
}
uint32_t CasGetKernelFlag37() { return g_flags.kernelFlag37; }

void CasSetImplicitAns(uint32_t on) { g_flags.implicitAns = on; }
uint32_t CasGetImplicitAns() { return g_flags.implicitAns; }

void CasSetResultModeFlag(uint32_t on) { g_flags.resultMode = on; }
uint32_t CasGetResultModeFlag() { return g_flags.resultMode; }

void CasSetPowerToOneMark(uint32_t on) { g_flags.powerToOne = on; }
uint32_t CasPowerToOneMark() { return g_flags.powerToOne; }

uint32_t CasSetKernelComplexFlag(uint32_t on) { return g_flags.kernelComplex = on; }
uint32_t CasGetKernelComplexFlag() { return g_flags.kernelComplex; }

void CasSetProgramDecimal(uint32_t on) { g_flags.programDecimal = on; }
uint32_t CasGetProgramDecimal() { return g_flags.programDecimal; }

uint32_t CasSetApproxFlag(uint32_t on) { return g_flags.approx = on; }
uint32_t CasGetApproxFlag() { return g_flags.approx; }

void CasSetNestedCommandMark(uint32_t on) { g_flags.nestedCommand = on; }
uint32_t CasGetNestedCommandMark() { return g_flags.nestedCommand; }

uint32_t CasGetStrictNumeric() { return g_flags.strictNumeric; }
// The old value is saved before the switch is raised, so scopes nest: with the flag at 0, the
// outer scope saves 0 and an inner one saves 1; the inner exit leaves 1 and the outer exit brings
// back 0.
CasStrictNumericScope::CasStrictNumericScope() : saved_(g_flags.strictNumeric) { g_flags.strictNumeric = 1; }
CasStrictNumericScope::~CasStrictNumericScope() { g_flags.strictNumeric = saved_; }

uint32_t CasSetRecurrenceFlag(uint32_t on) { return g_flags.recurrence = on; }
uint32_t CasGetRecurrenceFlag() { return g_flags.recurrence; }

void CasSetNumericSolving(uint32_t on) { g_flags.numericSolving = on; }
uint32_t CasGetNumericSolving() { return g_flags.numericSolving; }

void CasSetKeepNumericResult(uint32_t on) { g_flags.keepNumericResult = on; }
uint32_t CasGetKeepNumericResult() { return g_flags.keepNumericResult; }

void CasSetRawDisplay(uint32_t on) { g_flags.rawDisplay = on; }
uint32_t CasGetRawDisplay() { return g_flags.rawDisplay; }

void CasSetFullDigits(uint32_t on) { g_flags.fullDigits = on; }
uint32_t CasGetFullDigits() { return g_flags.fullDigits; }

void CasSetDecimalLiteralsKept(uint32_t on) { g_flags.decimalLiteralsKept = on; }
uint32_t CasGetDecimalLiteralsKept() { return g_flags.decimalLiteralsKept; }

void CasSetAssistantDisplay(uint32_t on) { g_flags.assistantDisplay = on; }
uint32_t CasGetAssistantDisplay() { return g_flags.assistantDisplay; }

void CasSetParseMode(uint32_t mode) { g_flags.parseMode = mode; }
uint32_t CasGetParseMode() { return g_flags.parseMode; }

// Unlike the setters that answer the new value, this one reads the old word before overwriting it,
// so the caller can hand it back later.
uint32_t CasSetEvalModeWord(uint32_t value) {
  const uint32_t previous = g_flags.evalModeWord;
  g_flags.evalModeWord = value;
  return previous;
}
uint32_t CasGetEvalModeWord() { return g_flags.evalModeWord; }

void CasSetInternalEvaluation(uint8_t value) { g_flags.internalEvaluation = value; }
uint8_t CasGetInternalEvaluation() { return g_flags.internalEvaluation; }

void CasSetPowerSplitMark() { g_flags.powerSplit = 1; }
void CasClearPowerSplitMark() { g_flags.powerSplit = 0; }
uint32_t CasGetPowerSplitMark() { return g_flags.powerSplit; }

// A null pointer counts as empty text, yet the present mark is still set. A text of 300 characters
// is cut to 255, bytes 0 to 254, with the NUL at index 255. The code from the last clear is left
// alone.
void CasSetResultText(const char* text) {
  size_t length = text != nullptr ? std::strlen(text) : 0;
  if (length >= kCasResultTextCapacity) length = kCasResultTextCapacity - 1;
  if (length != 0) std::memcpy(g_flags.resultText, text, length);
  g_flags.resultText[length] = '\0';
  g_flags.resultTextPresent = 1;
}

void CasClearResultText(uint32_t code) {
  g_flags.resultTextCode = code;
  g_flags.resultTextPresent = 0;
  g_flags.resultText[0] = '\0';
}

// The copy includes the NUL, so the buffer must have room for kCasResultTextCapacity bytes. A null
// buffer just asks for the mark; after a clear, a real buffer receives an empty string and the
// answer is 0.
uint32_t CasGetResultText(char* out) {
  if (out != nullptr) std::memcpy(out, g_flags.resultText, std::strlen(g_flags.resultText) + 1);
  return g_flags.resultTextPresent;
}

uint32_t CasGetResultTextCode() { return g_flags.resultTextCode; }

void CasSetPreEvaluateHook(CasEvaluationHook hook) { g_flags.preEvaluateHook = hook; }
CasEvaluationHook CasGetPreEvaluateHook() { return g_flags.preEvaluateHook; }
void CasSetOperatorHook(CasEvaluationHook hook) { g_flags.operatorHook = hook; }
CasEvaluationHook CasGetOperatorHook() { return g_flags.operatorHook; }

void CasClearEvaluationHooks() {
  g_flags.preEvaluateHook = nullptr;
  g_flags.operatorHook = nullptr;
}

// An index outside the array is ignored, which keeps kCasContextCount itself and larger values
// from writing past it.
void CasSetEvaluationContext(CasEvaluationContext which, uint8_t on) {
  if (which < kCasContextCount) g_flags.context[which] = on;
}
void CasClearLogContext() { g_flags.context[kCasLogContext] = 0; }
uint8_t CasInLogContext() { return g_flags.context[kCasLogContext]; }
void CasClearSolveContext() { g_flags.context[kCasSolveContext] = 0; }
uint8_t CasInSolveContext() { return g_flags.context[kCasSolveContext]; }
void CasSetSolveContext() { g_flags.context[kCasSolveContext] = 1; }
void CasClearSolveArgContext() { g_flags.context[kCasSolveArgContext] = 0; }
uint8_t CasInSolveArgContext() { return g_flags.context[kCasSolveArgContext]; }
void CasClearSeriesContext() { g_flags.context[kCasSeriesContext] = 0; }
uint8_t CasInSeriesContext() { return g_flags.context[kCasSeriesContext]; }
void CasClearWithContext() { g_flags.context[kCasWithContext] = 0; }
uint8_t CasInWithContext() { return g_flags.context[kCasWithContext]; }

// The approximation flag, complex flag, hooks and result text, among others, survive this reset.
// The context array is wiped whole, so a new context needs no line here.
void CasResetKernelFlags() {
  g_flags.parseMode = 0;
  g_flags.assistantDisplay = 0;
  g_flags.piecewiseHold = 0;
  g_flags.powerSplit = 0;
  g_flags.nestedCommand = 0;
  g_flags.numericSolving = 0;
  std::memset(g_flags.context, 0, sizeof g_flags.context);
  g_flags.kernelFlag37 = CasShellGetSetupFlag(37);
}

// This also drops both hooks and the result text, and leaves the copy of setup flag 37 at 0 until
// CasResetKernelFlags loads it.
void CasInitKernelFlags() { g_flags = Flags{}; }
