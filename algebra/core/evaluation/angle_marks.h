// Angle marks on input trees and the polar-result flag.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// 0 normal, 1 turn results into polar form, 2 polar display suppressed.
void CasSetPolarResultFlag(uint8_t value);
uint8_t CasGetPolarResultFlag();
// Checks the angle marks of an input tree; answers the tree or an error word.
CasNode* CasScanAngleMarks(CasNode* tree);
