// Stand-in for the internal-evaluation flag of the kernel modes and flags;
// remove when that file provides CasSetInternalEvaluation/CasGetInternalEvaluation.
#include "algebra/core/internal_evaluation_flag.h"

namespace {
uint8_t g_internalEvaluation = 0;
}

void CasSetInternalEvaluation(uint8_t value) { g_internalEvaluation = value; }
uint8_t CasGetInternalEvaluation() { return g_internalEvaluation; }
