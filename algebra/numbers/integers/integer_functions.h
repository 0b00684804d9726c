// The iFunc command (one opcode for several integer and random-number
// functions, chosen by a numeric code: 0 iMod, 1 iGcd, 2 iLcm, 3 isPrime,
// 4 randNorm, 5 randBin, 6 ncrln, 7 compToRect) and the prime test.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handler of iFunc(code, {arguments}); consumes node.
CasNode* CasEvalIFunc(CasNode* node);
// One call of the function of code on the arguments of the list node args
// (consumed); the iFunc node rebuilt when it cannot be evaluated.
CasNode* CasIFuncEvaluate(CasNode* args, int16_t code);
// TRUE, FALSE, Undefined (a variable) or the result word 16 (10^10 and
// above); consumes x.
CasNode* CasPrimeTest(CasNode* x);
// Codes 4 and 5 on their argument list (consumed): one value, or a list of
// the count given as the optional third argument.
CasNode* CasRandomNormalList(CasNode* args);
CasNode* CasRandomBinomialList(CasNode* args);
