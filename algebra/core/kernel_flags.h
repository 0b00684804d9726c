// Kernel-wide switches read by the runtime: the full-digits flag, the
// implicit-ans flag, the two evaluation hooks and the application-evaluation
// mark. The other kernel modes and flags join this file with the evaluator.
#pragma once

#include <cstdint>

struct CasNode;
using CasEvaluationHook = CasNode* (*)(CasNode* node);

// While set, reals are written with all their digits instead of the display format.
void CasSetFullDigits(uint32_t on);
uint32_t CasGetFullDigits();

void CasSetImplicitAns(uint32_t on);
uint32_t CasGetImplicitAns();

void CasSetPreEvaluateHook(CasEvaluationHook hook);
CasEvaluationHook CasGetPreEvaluateHook();
void CasSetOperatorHook(CasEvaluationHook hook);
CasEvaluationHook CasGetOperatorHook();
void CasClearEvaluationHooks();

void CasLeaveAppEvaluation();
uint32_t CasInAppEvaluation();
