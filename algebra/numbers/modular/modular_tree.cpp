// Reduction of the integer leaves of an expression tree modulo an integer.
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/modular/modular_arithmetic.h"

namespace {

// Walks tree, replacing each integer leaf's value by leaf(value, modulus);
// the modulus stays with the caller.
template <class Leaf>
void Reduce(CasNode* tree, const BigInt* m, Leaf leaf) {
  CasDepthGuard guard;
  switch (tree->opcode) {
    case kOpInteger:
      tree->first = CasRefOf(leaf(CasIntegerValue(tree), m));
      return;
    case kOpFraction:
    case kOpHeld:
      return;
    case kOpPower:
      Reduce(CasFirstArg(tree), m, leaf);  // the exponent is kept as it stands
      return;
    default:
      break;
  }
  if (tree->opcode < kOpFraction) return;  // reals, variables, strings
  if (tree->first != 0) {
    CasBreakCheck();
    Reduce(CasFirstArg(tree), m, leaf);
  }
  for (CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c)) {
    CasBreakCheck();
    Reduce(CasCellItem(c), m, leaf);
  }
}

}  // namespace

CasNode* CasReduceModulo(CasNode* tree, CasNode* m) {
  Reduce(tree, CasIntegerValue(m), [](BigInt* v, const BigInt* mod) { return BigIntMod(v, BigIntCopy(mod)); });
  CasFreeTree(m);
  return tree;
}

CasNode* CasReduceModuloSymmetric(CasNode* tree, CasNode* m) {
  Reduce(tree, CasIntegerValue(m), [](BigInt* v, const BigInt* mod) {
    return BigIntModSymmetric(BigIntMod(v, BigIntCopy(mod)), BigIntCopy(mod));
  });
  CasFreeTree(m);
  return tree;
}
