// Folder algebra/core/signs: what the kernel knows of signs and realness —
// sign knowledge from structure, assumptions and values, the sign functions,
// signum and arg, and the realness tests. Like every kernel folder it may
// call any other folder of the kernel (its libraries call each other both
// ways) and the number, storage and platform layers; it reaches the layers
// above the kernel only through hooks.
//
// What the kernel knows about the sign and realness of a tree: a sign is
// known from the structure, from the user's variable assumptions (attribute
// bits) or from a numeric value; 0 means unknown. Trees are only read,
// except by CasRealPart, CasImagPart and the signum rewrites.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// 1 when the value is known positive, or negative.
// The sum context the sign tests run in now (0 none; while a sum's terms are
// tested, even powers and absolute values count as positive).
uint32_t CasSignSumContext();
int CasIsPositive(const CasNode* tree);
int CasIsNegative(const CasNode* tree);
// CasIsPositive outside any sum context.
int CasIsPositiveStrict(const CasNode* tree);
int CasIsPositiveStrictCopy(const CasNode* tree);
// 1 when the real part is known positive, or negative.
int CasHasPositiveRealPart(const CasNode* tree);
int CasHasNegativeRealPart(const CasNode* tree);
// 1 when a constant value lies in (0, 1), or exceeds 1.
int CasIsBetweenZeroAndOne(const CasNode* node);
int CasIsAboveOne(const CasNode* node);
// 1, -1, or 0 for unknown; *complexStatus receives the tree's complex status.
int CasKnownSign(const CasNode* tree, int* complexStatus);
// A signum node (15) of an argument of known sign: the integer 1 or -1;
// otherwise the node unchanged.
CasNode* CasSignumOfKnownSign(CasNode* signum);
CasNode* CasSignumBySignKnowledge(CasNode* signum);

// 1 when the value is, or may be, non-real.
int CasIsNonReal(const CasNode* tree);
// 1 when this node by itself is non-real.
int CasIsNonRealNode(const CasNode* node);
// CasIsNonReal of the tree converted to radians when the angle unit is not radian.
int CasIsNonRealInRadians(const CasNode* tree);
// The real and the imaginary part after complex expansion; consume the tree.
CasNode* CasRealPart(CasNode* tree);
CasNode* CasImagPart(CasNode* tree);
