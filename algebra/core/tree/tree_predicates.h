// Searches of expression trees and the tests of expanded and polynomial
// form. None of them consumes its arguments or enters pi and e; a missing
// node answers 0.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

using CasNodePredicate = int (*)(const CasNode* node);

int CasTreeHasOpcode(const CasNode* tree, uint8_t op);
int CasTreeHasOpcode2(const CasNode* tree, uint8_t op1, uint8_t op2);
int CasTreeHasOpcode3(const CasNode* tree, uint8_t op1, uint8_t op2, uint8_t op3);
int CasHasArgWithOpcode(const CasNode* node, uint8_t op);
// The first node of opcode op, the tree first, then each argument's subtree
// in order. Nodes below opcode 12 and the nodes of diff, integrals, lim,
// taylor, sums, products, with and the held opcodes 89 to 92 are not
// entered (the tree itself is still tested). nullptr when there is none.
CasNode* CasFindOpcodeNode(CasNode* tree, uint8_t op);
// Also true for leaves and nodes without arguments.
int CasAllArgsHaveOpcode(const CasNode* node, uint8_t op);
// A subtree equals sub (CasTreesEqual).
int CasTreeContains(const CasNode* sub, const CasNode* tree);
int CasTreeContainsCopy(const CasNode* sub, const CasNode* tree);
int CasIsDirectArg(const CasNode* x, const CasNode* node);
// Some argument of a equals b or occurs in b.
int CasSharesArgWith(const CasNode* a, const CasNode* b);
// Every argument of a occurs in b.
int CasContainsAllArgs(const CasNode* a, const CasNode* b);
// sub is the tree or is reached through sums, products and powers only.
int CasTermsContain(const CasNode* sub, const CasNode* tree);
// op is reached through sums, products and the bases of powers.
int CasTermsHaveOpcode(const CasNode* tree, uint8_t op);
// pred holds for some node; user-function calls, finCalc, iFunc and
// piecewise nodes are not entered.
int CasTreeAny(const CasNode* tree, CasNodePredicate pred);
// pred holds for some, or every, direct argument; for a leaf, pred of it.
int CasAnyArg(const CasNode* node, CasNodePredicate pred);
int CasAllArgs(const CasNode* node, CasNodePredicate pred);
// At any depth an argument has a held opcode, or an operator node with
// arguments has a missing first argument.
int CasArgsHaveHeldOperator(const CasNode* node);
// The tree holds an operator with a dummy variable (integral, sum, product,
// lim, solve, seq, fMin, fMax); piecewise nodes are not entered.
int CasHasDummyVariableOperator(const CasNode* tree);
int CasIsExpandedFactor(const CasNode* node);
int CasIsExpandedTerm(const CasNode* node);
int CasIsExpanded(const CasNode* node);
// e has the shape of a polynomial in the variables (a list, or one variable).
int CasIsPolynomialShapeIn(const CasNode* e, const CasNode* variables);
