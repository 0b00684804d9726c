// The logarithm rules of simplification: sums of logarithms merged into
// the logarithm of one product where log(a) + log(b) = log(a·b) is safe
// (the arguments known positive), common logarithms written through natural
// ones, and powers b^(1/log(b)) removed. Every operation consumes its tree.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The last step of combine and factor: a tree holding ln has its log terms
// rewritten through ln and its ln terms merged, else its log terms merged;
// changed nodes are evaluated again. A leaf is returned unchanged.
CasNode* CasCombineLogs(CasNode* tree);

// Common logarithms written as natural ones: every log(a), bottom-up,
// becomes ln(a)/ln(10) with both ln nodes left unevaluated.
CasNode* CasLog10ToLn(CasNode* tree);

// Every sum of the tree (bottom-up) with its log (resp. ln) terms merged by
// CasMergeLogTerms; the ln form keeps a sum whose merged form holds an error
// word as it was. Merged sums are marked changed.
CasNode* CasMergeLog10Terms(CasNode* tree);
CasNode* CasMergeLnTerms(CasNode* tree);
// The sum's terms L(a) and c·L(a) (c an integer or fraction) that may be
// merged replaced by one L of the product of what they contribute; L is the
// opcode of ln or log. The sum is marked changed when a term was taken.
CasNode* CasMergeLogTerms(CasNode* sum, uint8_t opcode);
// 1 when the term in *slot is taken into the product: *argument receives
// what it contributes (a for L(a), a^c for c·L(a)). collected is the list
// of the arguments taken so far (only read): a term whose argument is not
// known positive is taken only while all of those are. The slot is left as
// it was.
int CasTakeLogTerm(CasNode* const* slot, CasNode** argument, uint8_t opcode, const CasNode* collected);
// The number of terms of the sum that are ln or log nodes, or products whose
// first two factors are a number and such a node.
uint32_t CasCountLogTerms(const CasNode* sum);
// ln and log terms of a sum merged into the first of them, converting
// between the two where an argument is known positive; a sum with fewer
// than two log terms, or whose merged form holds an error word, is returned
// as it was.
CasNode* CasMergeMixedLogs(CasNode* sum);
// Every power b^e (bottom-up) whose exponent holds the factor log(b)^(-1)
// or ln(b)^(-1) rewritten with base 10 or e and that factor dropped; a sum
// exponent is combined first.
CasNode* CasPowerOfInverseLog(CasNode* tree);
// The argument of every ln and log that is a product or a sum combined over
// a common denominator, bottom-up.
CasNode* CasCombineLogArguments(CasNode* tree);
