// The vector commands: the cross and dot products, the angle between two
// vectors and the unit vector. Vectors are matrices of one row or one column.
#pragma once

#include <vector>

#include "algebra/core/tree/node.h"

CasNode* CasCrossPCommand(CasNode* node);  // crossP (139)
CasNode* CasDotPCommand(CasNode* node);    // dotP (140)
CasNode* CasAngleCommand(CasNode* node);   // angle (165)
CasNode* CasUnitVCommand(CasNode* node);   // unitV (159)

// The products of two vectors given as their elements (consumed): the
// cross product as the three elements of the result (an error word alone
// for a length other than 2 or 3), and Σ a_k·conjg(b_k).
std::vector<CasNode*> CasCrossProduct(std::vector<CasNode*>& a, std::vector<CasNode*>& b);
CasNode* CasDotProduct(std::vector<CasNode*>& a, std::vector<CasNode*>& b);
