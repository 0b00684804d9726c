// Folder algebra/calculus/sums: the sum and product commands over an integer
// index, with the antidifferences (Gosper's algorithm and the polynomial and
// geometric sums) and antiquotients they evaluate at the bounds, and the
// numbered working variables. Like every kernel folder it may call any other
// folder of the kernel (its libraries call each other both ways) and the
// number, storage and platform layers; it reaches the layers above the
// kernel only through hooks.
//
// The sum command (opcode 40, the sum sign) and the product command (opcode
// 39, the product sign) over an integer index, with the antidifferences and
// antiquotients they evaluate at the bounds.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handlers: sum(f, k, a, b[, h]) and product(f, k, a, b). Consume node.
CasNode* CasSumCommand(CasNode* node);
CasNode* CasProductCommand(CasNode* node);

// A sum with the terms of one denominator added over that denominator; any
// other tree unchanged (consumed).
CasNode* CasGroupByDenominator(CasNode* sum);

// S with S(k) − S(k − 1) = f(k), or null when none is found (f is only
// read). Polynomials in k, geometric terms c·r^(a·k + b) and products of the
// two with a polynomial of degree 0.
CasNode* CasIndefiniteSum(const CasNode* f, const CasNode* k);
// P with P(k)/P(k − 1) = f(k): constants, powers c^(a·k + b), k + m for an
// integer m, and products of these; result word 205 for a factor without an
// antiquotient (f is only read).
CasNode* CasIndefiniteProduct(const CasNode* f, const CasNode* k);
// The absolute value of the Bernoulli number B_n (an exact rational).
CasNode* CasBernoulliAbs(int32_t n);
