// The operations that the parser's reductions call to build kernel nodes:
// operators in canonical form (sums and products flattened, subtraction as
// the sum with a negated term, division as the product with a power -1; in
// parse modes 1 and 2 literal negation, subtraction and division nodes),
// relations and their chains, the with operator, derivative primes, lists,
// matrices, strings and names (constants, variables, folder variables,
// indirect names, element access). All consume the nodes they are given and
// answer the node that takes their place; most mistakes become result words
// inside the tree (2 Invalid Syntax, 9 Invalid Dimension, 43 Wrong Argument
// Type, 45 Incorrect Number of Arguments).
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Operators.
CasNode* ExprJoinNary(CasNode* a, CasNode* b, uint8_t op);
CasNode* ExprNegate(CasNode* x);
CasNode* ExprSubtract(CasNode* a, CasNode* b);
CasNode* ExprDivide(CasNode* a, CasNode* b);
CasNode* ExprPower(CasNode* a, CasNode* b);
CasNode* ExprAltOperatorUnary(CasNode* x);
CasNode* ExprAltOperatorBinary(CasNode* a, CasNode* b);
CasNode* ExprEquation(CasNode* a, CasNode* b);
CasNode* ExprRelation(CasNode* a, CasNode* b, uint8_t op);
CasNode* ExprWith(CasNode* expr, CasNode* cond);
// The variables a with condition binds (copies; cond is only read).
CasNode* ExprWithBoundVariables(const CasNode* cond);

// Derivative primes on a function name, and the call of a primed name.
CasNode* ExprPrime1(CasNode* x);
CasNode* ExprPrime2(CasNode* x);
CasNode* ExprPrime3(CasNode* x);
CasNode* ExprPrimeCall(CasNode* prime, CasNode* args);

// Containers and leaves. args is an argument-list node (kOpArgumentList).
CasNode* ExprMakeList(CasNode* args);
CasNode* ExprMakeMatrixRow(CasNode* args);
CasNode* ExprMakeString(const char* quoted);

// Names.
CasNode* ExprName(const char* name);
CasNode* ExprKeywordAlone(const uint8_t* token);
CasNode* ExprFolderVariable(const char* folder, const char* name);
CasNode* ExprIndirectName(const char* folder, const char* name);
CasNode* ExprElementAccess(const char* name, CasNode* args);
CasNode* ExprFolderElementAccess(const char* folder, const char* name, CasNode* args);
CasNode* ExprFolderCall(const char* folder, const char* name, CasNode* args);

// A number node (integer, fraction, real, complex) negated in place.
CasNode* ExprNegateNumber(CasNode* x);
// 1 for the inequalities: kOpLess to kOpGreaterEqual.
int ExprIsInequality(const CasNode* n);
