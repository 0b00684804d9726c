// Folder algebra/core/angles: the angle unit in the evaluator — conversion
// of trees between the current unit and radians, and the angle marks (°, r,
// g) typed into expressions. Like every kernel folder it may call any other
// folder of the kernel (its libraries call each other both ways) and the
// number, storage and platform layers; it reaches the layers above the
// kernel only through hooks.
//
// Conversion of expression trees between the current angle unit and radians:
// the kernel's trigonometry works in radians, so trees are converted to
// radians before an evaluation and results back after it. Callers convert
// only when the angle unit is not radian. Every conversion consumes its tree.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Prepares a tree for evaluation in radians.
CasNode* CasTreeToRadian(CasNode* tree);
// Turns a radian result back into the current unit.
CasNode* CasTreeFromRadian(CasNode* tree);
// x·pi/180 (degree) or x·pi/200 (grad), distributed; result word 43 for a
// logical argument.
CasNode* CasToRadianArgument(CasNode* x);
// x·180/pi (degree) or x·200/pi (grad), simplified when that is smaller.
CasNode* CasRadianResultToUnit(CasNode* x);
// 1 when a factor of the product is an inverse trigonometric function.
bool CasHasInverseTrigFactor(const CasNode* product);
// 1 when the range variables were converted from the unit recorded in the
// system records to the current one, else 0.
uint32_t CasConvertAngleRangeVariables();
