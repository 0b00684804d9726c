/*
 * Answers questions about expression trees without changing them: which opcodes or subtrees occur,
 * whether arguments pass a test, and whether a tree is expanded or polynomial in given variables.
 * Argument loops run over the Args range, and the functions that recurse here take a CasDepthGuard
 * before going down. Subtrees are matched with CasTreesEqual, so those answers also depend on the
 * internal-evaluation flag. The walks differ in which operators they enter, so they can't be
 * swapped for one another.
 */
#include "algebra/core/tree/tree_predicates.h"

#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/core/tree/tree_shorthands.h"

// The null-safe second argument the arithmetic evaluators use.
using cas_arith::Second;

namespace {

// The arguments of a node as a range for walking.
struct Args {
  const CasNode* node;
  struct Iterator {
    const CasNode* first;
    const CasArgCell* cell;
    // The first argument sits in the node and the others in cells, so this flag tells which of the
    // two the iterator stands on.
    bool atFirst;
    const CasNode* operator*() const { return atFirst ? first : CasCellItem(cell); }
    Iterator& operator++() {
      if (atFirst)
        atFirst = false;
      else
        cell = CasCellNext(cell);
      return *this;
    }
    // With a single argument begin() already has a null cell, and only atFirst sets it apart from
    // end().
    bool operator!=(const Iterator& o) const { return atFirst != o.atFirst || cell != o.cell; }
  };
  Iterator begin() const {
    // Null, leaf and argument-less nodes give an empty range, so loops looking for one match
    // answer 0 and loops requiring all answer 1.
    if (!CasHasArgs(node)) return end();
    return {CasFirstArg(node), CasRestCells(node), true};
  }
  Iterator end() const { return {nullptr, nullptr, false}; }
};

bool Opaque(uint8_t op) { return op == kOpPi || op == kOpEuler; }

int HasOpcode(const CasNode* tree, uint8_t a, uint8_t b, uint8_t c) {
  auto is = [a, b, c](const CasNode* n) { return n->opcode == a || n->opcode == b || n->opcode == c; };
  return CasTreeAnyOf(tree, is, kCasOperatorEnters) ? 1 : 0;
}

bool IsNonNegativeInteger(const CasNode* n) { return Op(n) == kOpInteger && !BigIntIsNegative(CasIntegerValue(n)); }

}  // namespace

int CasTreeHasOpcode(const CasNode* tree, uint8_t op) { return HasOpcode(tree, op, op, op); }
int CasTreeHasOpcode2(const CasNode* tree, uint8_t op1, uint8_t op2) { return HasOpcode(tree, op1, op2, op2); }
int CasTreeHasOpcode3(const CasNode* tree, uint8_t op1, uint8_t op2, uint8_t op3) {
  return HasOpcode(tree, op1, op2, op3);
}

CasNode* CasFindOpcodeNode(CasNode* tree, uint8_t op) {
  if (tree == nullptr) return nullptr;
  // Tested before the list of closed operators below: a search for kOpIntegral finds an integral,
  // but nothing inside one is found.
  if (tree->opcode == op) return tree;
  switch (tree->opcode) {
    case kOpDiff: case kOpIntegral: case kOpLim: case kOpTaylor: case kOpSumSign: case kOpProductSign: case kOpWith:
    case kOpHeld: case kOpGrouping: case kOpHeldProduct: case kOpHeldPower:
      return nullptr;
    default:
      break;
  }
  // Operators numbered below kOpProduct are not entered either, even when they have arguments.
  if (tree->opcode < kOpProduct || !CasHasArgs(tree)) return nullptr;
  CasDepthGuard guard;
  // Depth first, left to right. The result points into the caller's tree and is not a copy.
  for (const CasNode* x : Args{tree})
    if (CasNode* found = CasFindOpcodeNode(const_cast<CasNode*>(x), op)) return found;
  return nullptr;
}

int CasHasArgWithOpcode(const CasNode* node, uint8_t op) {
  for (const CasNode* x : Args{node})
    if (Op(x) == op) return 1;
  return 0;
}

int CasAllArgsHaveOpcode(const CasNode* node, uint8_t op) {
  for (const CasNode* x : Args{node})
    if (Op(x) != op) return 0;
  return 1;
}

int CasTreeContains(const CasNode* sub, const CasNode* tree) {
  if (tree == nullptr) return 0;
  // Only whole nodes match: a+b is not found in the three-term sum a+b+c. A null sub is never
  // found.
  if (CasTreesEqual(sub, tree)) return 1;
  if (Opaque(tree->opcode) || !CasHasArgs(tree)) return 0;
  CasDepthGuard guard;
  for (const CasNode* x : Args{tree})
    if (CasTreeContains(sub, x)) return 1;
  return 0;
}

int CasTreeContainsCopy(const CasNode* sub, const CasNode* tree) { return CasTreeContains(sub, tree); }

int CasIsDirectArg(const CasNode* x, const CasNode* node) {
  for (const CasNode* a : Args{node})
    if (CasTreesEqual(x, a)) return 1;
  return 0;
}

// Not symmetric: the arguments of a are looked for at any depth of b, b itself included, while a
// as a whole is not.
int CasSharesArgWith(const CasNode* a, const CasNode* b) {
  for (const CasNode* x : Args{a})
    if (CasTreeContains(x, b)) return 1;
  return 0;
}

int CasContainsAllArgs(const CasNode* a, const CasNode* b) {
  for (const CasNode* x : Args{a})
    if (!CasTreeContains(x, b)) return 0;
  return 1;
}

int CasTermsContain(const CasNode* sub, const CasNode* tree) {
  if (tree == nullptr) return 0;
  if (CasTreesEqual(sub, tree)) return 1;
  // Both base and exponent of a power are searched, so x is found in y^x but not in sin(x).
  if (tree->opcode != kOpSum && tree->opcode != kOpProduct && tree->opcode != kOpPower) return 0;
  CasDepthGuard guard;
  for (const CasNode* x : Args{tree})
    if (CasTermsContain(sub, x)) return 1;
  return 0;
}

int CasTermsHaveOpcode(const CasNode* tree, uint8_t op) {
  if (tree == nullptr) return 0;
  if (tree->opcode == op) return 1;
  if (!CasHasArgs(tree)) return 0;
  CasDepthGuard guard;
  // Unlike CasTermsContain, only the base counts here; an opcode in the exponent goes unnoticed.
  if (tree->opcode == kOpPower) return CasTermsHaveOpcode(CasFirstArg(tree), op);
  if (tree->opcode != kOpSum && tree->opcode != kOpProduct) return 0;
  for (const CasNode* x : Args{tree})
    if (CasTermsHaveOpcode(x, op)) return 1;
  return 0;
}

int CasTreeAny(const CasNode* tree, CasNodePredicate pred) {
  return CasTreeAnyOf(tree, [pred](const CasNode* n) { return pred(n) != 0; }) ? 1 : 0;
}

int CasAnyArg(const CasNode* node, CasNodePredicate pred) {
  if (node == nullptr) return 0;
  // A leaf has no arguments and stands in for them: the predicate is asked about the node itself.
  if (node->opcode < kCasFirstOperator) return pred(node);
  for (const CasNode* x : Args{node})
    if (pred(x)) return 1;
  return 0;
}

int CasAllArgs(const CasNode* node, CasNodePredicate pred) {
  if (node == nullptr) return 0;
  if (node->opcode < kCasFirstOperator) return pred(node);
  for (const CasNode* x : Args{node})
    if (!pred(x)) return 0;
  return 1;
}

int CasArgsHaveHeldOperator(const CasNode* node) {
  if (node == nullptr || Opaque(node->opcode) || !CasHasArgs(node)) return 0;
  CasDepthGuard guard;
  for (const CasNode* x : Args{node}) {
    // A null argument counts as held. The node passed in is never tested itself, only what lies
    // below it.
    if (x == nullptr || (x->opcode >= kCasFirstOperator && CasIsDeferringOpcode(x))) return 1;
    if (CasArgsHaveHeldOperator(x)) return 1;
  }
  return 0;
}

int CasHasDummyVariableOperator(const CasNode* tree) {
  if (tree == nullptr) return 0;
  switch (tree->opcode) {
    case kOpIntegral: case kOpLim: case kOpSumSign: case kOpProductSign: case kOpSolve: case kOpSeq: case kOpFMin: case kOpFMax:
      return 1;
    // Ends the search on this branch: an integral inside a piecewise is not reported.
    case kOpPiecewise:
      return 0;
    default:
      break;
  }
  if (Opaque(tree->opcode) || !CasHasArgs(tree)) return 0;
  CasDepthGuard guard;
  for (const CasNode* x : Args{tree})
    if (CasHasDummyVariableOperator(x)) return 1;
  return 0;
}

int CasIsExpandedFactor(const CasNode* node) {
  if (node == nullptr) return 0;
  switch (node->opcode) {
    case kOpSum:
    case kOpFraction:
      return 0;
    case kOpPower: {
      const CasNode* base = CasFirstArg(node);
      // x^3 passes; x^(-1), (a+b)^2 and (a*b)^2 do not.
      return node->count == 2 && IsNonNegativeInteger(Second(node)) && Op(base) != kOpSum && Op(base) != kOpProduct;
    }
    default:
      // Other operators pass without a look at their arguments, so sin((a+b)^2) is an expanded
      // factor.
      return 1;
  }
}

int CasIsExpandedTerm(const CasNode* node) {
  if (node == nullptr) return 0;
  if (node->opcode == kOpProduct) return CasAllArgs(node, CasIsExpandedFactor);
  return CasIsExpandedFactor(node);
}

int CasIsExpanded(const CasNode* node) {
  if (node == nullptr) return 0;
  // x^2*y+3 passes term by term; (a+b)*c fails because a sum is not an expanded factor.
  if (node->opcode == kOpSum) return CasAllArgs(node, CasIsExpandedTerm);
  return CasIsExpandedTerm(node);
}

namespace {

int PolynomialShape(const CasNode* e, const CasNode* vars) {
  if (e == nullptr) return 0;
  CasDepthGuard guard;
  if (e->opcode == kOpSum || e->opcode == kOpProduct) {
    for (const CasNode* x : Args{e})
      if (!PolynomialShape(x, vars)) return 0;
    return 1;
  }
  if (e->opcode == kOpPower) {
    if (e->count < 2) return 0;
    if (Op(Second(e)) == kOpInteger) return PolynomialShape(CasFirstArg(e), vars);
    // With any other exponent the power must be free of the variables: for x, both 2^x and x^(1/2)
    // fail, while a^(1/2) passes as a constant.
    return !CasSharesArgWith(vars, e);
  }
  // Must come before the containment loop, which would reject a variable because it contains
  // itself.
  if (CasIsDirectArg(e, vars)) return 1;
  for (const CasNode* v : Args{vars})
    if (CasTreeContains(v, e)) return 0;
  return 1;
}

}  // namespace

int CasIsPolynomialShapeIn(const CasNode* e, const CasNode* variables) {
  if (e == nullptr || variables == nullptr) return 0;
  if (variables->opcode == kOpList) return PolynomialShape(e, variables);
  // One variable: wrapped in a list that borrows it.
  CasNode* list = CasNewNode(kOpList, 1);
  list->first = CasRefOf(variables);
  int answer = PolynomialShape(e, list);
  // Frees the list node alone; freeing it as a whole tree would take the caller's variable along.
  CasFree(list);
  return answer;
}
