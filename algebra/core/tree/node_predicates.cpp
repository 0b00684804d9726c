// Small predicates on opcodes and leaf kinds.
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

const CasNode* SecondArg(const CasNode* n) {
  const CasArgCell* c = CasRestCells(n);
  return c != nullptr ? CasCellItem(c) : nullptr;
}

bool HasInfinity(const CasNode* n) {
  // Leaves have to be ruled out before the arguments are read, because they keep their value in
  // the words where operators keep argument references.
  if (n == nullptr || CasIsLeafOpcode(n->opcode)) return false;
  if (n->opcode == kOpInfinity) return true;
  // The recursion runs through CasCellsHaveInfinity and back, so one guard here counts each level
  // of nesting once.
  CasDepthGuard guard;
  return HasInfinity(CasFirstArg(n)) || CasCellsHaveInfinity(CasRestCells(n));
}
}  // namespace

int CasIsRealConstant(const CasNode* n) { return CasIsRealNumber(n) || Op(n) == kOpPi || Op(n) == kOpEuler; }

int CasIsExactConstant(const CasNode* n) {
  switch (Op(n)) {
    case kOpInteger:
    case kOpFraction:
    case kOpPi:
    case kOpEuler:
      return 1;
    case kOpComplex:
      return Op(CasFirstArg(n)) != kOpReal;
    case kOpPower:
      // The exponent must be an integer node: pi^2 passes, while 2^(1/2) does not.
      return n->count == 2 && CasIsExactConstant(CasFirstArg(n)) && Op(SecondArg(n)) == kOpInteger;
    case kOpProduct:
    case kOpSum:
      // Only the two-argument form is accepted. (2*pi)*e passes as nested pairs, but a single
      // product node with the three factors 2, pi and e answers 0.
      return n->count == 2 && CasIsExactConstant(CasFirstArg(n)) && CasIsExactConstant(SecondArg(n));
    default:
      return 0;
  }
}

int CasIsIntegral(const CasNode* n) {
  if (Op(n) == kOpInteger) return 1;
  // A decimal with an integral value, such as 3.0, counts as well as an integer node.
  return Op(n) == kOpReal && CasRealIsIntegral(CasRealValue(n));
}

// Gives the relation that holds after the two sides are swapped, not its negation: a < b becomes b
// > a. Equality and other opcodes read the same both ways or are no inequality, and come back
// unchanged.
uint8_t CasMirrorInequalityOpcode(uint8_t opcode) {
  switch (opcode) {
    case kOpLess: return kOpGreater;
    case kOpGreater: return kOpLess;
    case kOpLessEqual: return kOpGreaterEqual;
    case kOpGreaterEqual: return kOpLessEqual;
    default: return opcode;
  }
}

int CasIsRelation(const CasNode* n) { return Op(n) == kOpEqual || Op(n) == kOpNotEqual || CasIsInequalityOpcode(Op(n)); }

int CasIsNoSolutionOrIdentity(const CasNode* n) {
  return CasResultWordHasCode(n, kCasResultNoSolution) || CasResultWordHasCode(n, kCasResultIdentity);
}

int CasIsRelationOrTruthWord(const CasNode* n) { return CasIsRelation(n) || CasIsNoSolutionOrIdentity(n); }

int CasIsBinaryLogic(const CasNode* n) { return Op(n) == kOpAnd || Op(n) == kOpOr || Op(n) == kOpXor; }

int CasIsCompound(const CasNode* n) {
  return CasIsRelation(n) || Op(n) == kOpList || Op(n) == kOpMatrix || CasIsLogicOpcode(n);
}

int CasIsDeferringOpcode(const CasNode* n) {
  // Null answers 1 here, so a result of 1 does not prove that there is a node to read.
  if (n == nullptr) return 1;
  switch (n->opcode) {
    case kOpDiff: case kOpIntegral: case kOpLim: case kOpTaylor: case kOpSumSign: case kOpProductSign: case kOpTanLine: case kOpWith: case kOpHeld:
    case kOpGrouping: case kOpHeldProduct: case kOpHeldPower: case kOpMod: case kOpWrapper: case kOpNormal: case kOpFRound: case kOpSRound: case kOpUserFunction:
      return 1;
    default:
      return 0;
  }
}

// Looks at the cells only; the first argument lies outside the chain and is tested by HasInfinity
// itself. An empty chain answers 0.
int CasCellsHaveInfinity(const CasArgCell* cells) {
  for (; cells != nullptr; cells = CasCellNext(cells))
    if (HasInfinity(CasCellItem(cells))) return 1;
  return 0;
}
