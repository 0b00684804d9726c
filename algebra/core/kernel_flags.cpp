/*
 * Keeps the switches in file-local variables that start at zero or null and are reached only
 * through the plain functions below, without locking, so a value stays in force until a caller
 * changes it.
 */
#include "algebra/core/kernel_flags.h"

namespace {
uint32_t g_fullDigits = 0;
uint32_t g_implicitAns = 0;
CasEvaluationHook g_preEvaluateHook = nullptr;
CasEvaluationHook g_operatorHook = nullptr;
uint32_t g_appEvaluation = 0;
}  // namespace

void CasSetFullDigits(uint32_t on) { g_fullDigits = on; }
uint32_t CasGetFullDigits() { return g_fullDigits; }
void CasSetImplicitAns(uint32_t on) { g_implicitAns = on; }
uint32_t CasGetImplicitAns() { return g_implicitAns; }
void CasSetPreEvaluateHook(CasEvaluationHook hook) { g_preEvaluateHook = hook; }
CasEvaluationHook CasGetPreEvaluateHook() { return g_preEvaluateHook; }
void CasSetOperatorHook(CasEvaluationHook hook) { g_operatorHook = hook; }
CasEvaluationHook CasGetOperatorHook() { return g_operatorHook; }

// Puts both hooks back to their initial null; the other switches keep their values.
void CasClearEvaluationHooks() {
  g_preEvaluateHook = nullptr;
  g_operatorHook = nullptr;
}

void CasLeaveAppEvaluation() { g_appEvaluation = 0; }
uint32_t CasInAppEvaluation() { return g_appEvaluation; }
