// Small tree services the integration methods share: the dependence test,
// linear arguments, the logarithm form of the current mode, and the two
// operand routines of sums and products.
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/polynomial/terms/polynomial_terms.h"

// A null tree counts as free of var, so callers may pass an absent operand.
int CasHoldsVar(const CasNode* tree, const CasNode* var) { return tree != nullptr && CasTreeContains(var, tree); }

// The term list holds pairs {exponent, coefficient}: 3·x + 5 gives {1, 3} and {0, 5}, so *a = 3
// and *b = 5, while 3·x alone gives *b = 0.
int CasReadLinear(const CasNode* p, const CasNode* var, CasNode** a, CasNode** b) {
  if (p == nullptr || !CasHoldsVar(p, var) || !CasIsPolynomialIn(p, var) || CasPolynomialDegree(p, var) != 1) return 0;
  CasNode* terms = CasPolynomialTerms(CasCopyTree(p), var);
  int ok = terms->opcode == kOpList && (terms->count == 1 || terms->count == 2);
  // The first pair must have exponent 1 and the second exponent 0, with var in neither
  // coefficient.
  for (uint32_t i = 0; ok && i < terms->count; ++i) {
    CasNode* pair = CasGetArg(terms, i);
    ok = pair->opcode == kOpList && pair->count == 2 && !CasHoldsVar(pair, var) &&
         CasIsIntegerEqual(CasGetArg(pair, 0), i == 0 ? 1 : 0);
  }
  // The outputs are copies because the list that holds the coefficients is freed below.
  if (ok) {
    *a = CasCopyTree(CasGetArg(CasGetArg(terms, 0), 1));
    *b = terms->count == 2 ? CasCopyTree(CasGetArg(CasGetArg(terms, 1), 1)) : CasIntZero();
  }
  CasFreeTree(terms);
  return ok;
}

CasNode* CasLnForm(CasNode* u) {
  if (CasComplexModeFlag() == 0) u = CasNewUnary(kOpAbs, u);
  return CasNewUnary(kOpLn, u);
}

// With both operands null the result is null, not 0.
CasNode* CasAddOrNull(CasNode* a, CasNode* b) {
  if (a == nullptr) return b;
  if (b == nullptr) return a;
  return CasAdd(a, b);
}

CasNode* CasCollapseOperands(CasNode* n) {
  if (n->opcode != kOpSum && n->opcode != kOpProduct) return n;
  if (n->count == 1) {
    // Popping detaches the operand first, so freeing n leaves it alive.
    CasNode* only = CasPopFirstArg(n);
    CasFreeTree(n);
    return only;
  }
  if (n->count == 0) {
    // The opcode is read before the node is freed.
    const bool sum = n->opcode == kOpSum;
    CasFreeTree(n);
    return sum ? CasIntZero() : CasIntOne();
  }
  return n;
}

// For x, 2·x·y·sin(x) returns 2·y and leaves x·sin(x) in *e, each in its original order. Either
// node may end with one operand or none, which CasCollapseOperands can tidy.
CasNode* CasSplitByDependence(CasNode** e, const CasNode* var) {
  CasNode* old = *e;
  CasNode* free = CasNewNode(old->opcode, 0);
  CasNode* holding = CasNewNode(old->opcode, 0);
  while (old->count > 0) {
    CasNode* operand = CasPopFirstArg(old);
    CasAppendArg(CasHoldsVar(operand, var) ? holding : free, operand);
  }
  CasFreeTree(old);
  *e = holding;
  return free;
}

BoundSymbol::BoundSymbol(const char* name) : node_(CasNewVariable(name)) {
  if (CasNode* word = CasBindVariable(node_)) CasFreeTree(word);
}

BoundSymbol::~BoundSymbol() {
  // Unbinding reads the node, so it comes before the free.
  CasUnbindVariable(node_);
  CasFreeTree(node_);
}

int CasHoldsInfinity(const CasNode* tree) { return CasTreeHasOpcode(tree, kOpInfinity); }
