// Folder algebra/core/powers: powers and roots in the evaluator — the power
// handler with its rewrites and relations, square roots, exp and ln, and the
// operations on logarithms. Like every kernel folder it may call any other
// folder of the kernel (its libraries call each other both ways) and the
// number, storage and platform layers; it reaches the layers above the
// kernel only through hooks.
//
// Powers (kOpPower: base and exponent) and the handler of complex nodes.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

CasNode* CasPow(CasNode* base, CasNode* exponent);  // evaluated; consumes both
CasNode* CasEvalPower(CasNode* power);                // other nodes are returned
CasNode* CasSqrtCommand(CasNode* node);               // √x: x^(1/2), the handler of kOpSquareRoot
CasNode* CasEvalComplex(CasNode* complex);            // the handler of kOpComplex

// The rewrites of CasEvalPower; each consumes the power (or base and exponent).
CasNode* CasPowerOfZero(CasNode* power);
CasNode* CasPowerOfInfinity(CasNode* power);
CasNode* CasPowerToInfinity(CasNode* power);
CasNode* CasPowerOfPower(CasNode* power);
CasNode* CasPowerOfProduct(CasNode* power);
CasNode* CasDistributePower(CasNode* power);
CasNode* CasPowerOfE(CasNode* power);
CasNode* CasPowerOfTen(CasNode* power);
CasNode* CasPowerOfAbs(CasNode* power);
CasNode* CasPowerOfSignum(CasNode* power);
CasNode* CasPowerOfInequality(CasNode* power);
CasNode* CasPowerOfNotEqual(CasNode* power);
// The kind of a^e REL b^e: the relation's opcode kept or mirrored, or 0 undecided.
uint8_t CasPowerRelationKind(const CasNode* relation, const CasNode* exponent);
uint8_t CasNotEqualPowerKind(const CasNode* relation, const CasNode* exponent);
// The tree holds an abs whose argument is not known negative.
int CasHasAbsNotNegative(const CasNode* tree);
