// Stand-in for the angle-mark layer of the numbers, until it arrives: the
// polar-result flag as a plain byte, and an angle-mark scan that accepts
// every tree as it is.
#include "algebra/core/evaluation/angle_marks.h"

namespace {
uint8_t g_polarResult = 0;
}

void CasSetPolarResultFlag(uint8_t value) { g_polarResult = value; }
uint8_t CasGetPolarResultFlag() { return g_polarResult; }
CasNode* CasScanAngleMarks(CasNode* tree) { return tree; }
