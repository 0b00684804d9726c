// Angle marks on input trees and the polar-result flag. An angle mark is a
// polar node (∠) of one argument: an angle coordinate, allowed only inside a
// vector of 2 or 3 elements (a row, or a column of one-element rows), as its
// second element, or its third when the second is one too.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// 0 normal, 1 turn results into polar form, 2 polar display suppressed. It
// lives for one calculation: the kernel reset clears it.
void CasSetPolarResultFlag(uint8_t value);
uint8_t CasGetPolarResultFlag();
// Checks the angle marks of an input tree: the tree, or (the tree freed) the
// result word 43 for a misplaced or malformed mark. A two-argument polar
// value sets the polar-result flag to 1 unless it is 2.
CasNode* CasScanAngleMarks(CasNode* tree);
// A matrix node whose marks are all in place: the node itself; otherwise
// (the node freed) the result word 43.
CasNode* CasCheckAngleVector(CasNode* matrix);
// 1 for a polar node of one argument (an angle coordinate).
int CasIsAngleMark(const CasNode* n);
