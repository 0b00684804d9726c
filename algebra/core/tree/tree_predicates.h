// Searches of expression trees and the tests of expanded and polynomial
// form. None of them consumes its arguments or enters pi and e; a missing
// node answers 0.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "algebra/core/runtime/tree_depth.h"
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

// The opcodes whose arguments a tree walk enters (given the node has some):
// CasTreeAny's, operators other than pi, e, the argument-less nodes,
// user-function calls, finCalc, iFunc and piecewise; CasTreeHasOpcode's,
// every operator but pi, e and the argument-less nodes.
using CasWalkEnters = std::array<bool, 256>;
inline constexpr CasWalkEnters kCasOperatorEnters = [] {
  CasWalkEnters enters{};
  for (unsigned op = kCasFirstOperator; op < 256; ++op) enters[op] = true;
  for (uint8_t op : {kOpPi, kOpEuler, kOpMarker, kOpFalse, kOpTrue}) enters[op] = false;
  return enters;
}();
inline constexpr CasWalkEnters kCasTreeAnyEnters = [] {
  CasWalkEnters enters = kCasOperatorEnters;
  for (uint8_t op : {kOpUserFunction, kOpFinCalc, kOpIFunc, kOpPiecewise}) enters[op] = false;
  return enters;
}();

// CasTreeAny with the predicate (a callable taking a node that is never
// null) inlined: for walks run on every evaluation step. Same nodes in the
// same order, one depth guard a level; enters says which nodes' arguments
// are walked.
template <typename Pred>
bool CasTreeAnyOf(const CasNode* tree, const Pred& pred, const CasWalkEnters& enters = kCasTreeAnyEnters);

// The argument trees of a node the walk enters. Each argument is tested
// here, so that a leaf costs no call of its own; a call is made only for an
// argument to enter, which opens its level's guard as CasTreeAnyOf would.
template <typename Pred>
bool CasArgTreesAnyOf(const CasNode* node, const Pred& pred, const CasWalkEnters& enters = kCasTreeAnyEnters) {
  CasDepthGuard guard;
  auto any = [&pred, &enters](const CasNode* x) {
    if (x == nullptr) return false;
    if (pred(x)) return true;
    return enters[x->opcode] && x->count != 0 && CasArgTreesAnyOf(x, pred, enters);
  };
  if (any(CasFirstArg(node))) return true;
  for (CasRef c = node->rest; c != 0; c = CasCellAt(c)->next)
    if (any(CasNodeAt(CasCellAt(c)->item))) return true;
  return false;
}

template <typename Pred>
bool CasTreeAnyOf(const CasNode* tree, const Pred& pred, const CasWalkEnters& enters) {
  if (tree == nullptr) return false;
  if (pred(tree)) return true;
  return enters[tree->opcode] && tree->count != 0 && CasArgTreesAnyOf(tree, pred, enters);
}
