// Small predicates on opcodes and leaf kinds.
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/numbers/kernel_real.h"

namespace {
uint8_t Op(const CasNode* n) { return n != nullptr ? n->opcode : 0; }

const CasNode* SecondArg(const CasNode* n) {
  const CasArgCell* c = CasRestCells(n);
  return c != nullptr ? CasCellItem(c) : nullptr;
}

bool HasInfinity(const CasNode* n) {
  if (n == nullptr || CasIsLeafOpcode(n->opcode)) return false;
  if (n->opcode == kOpInfinity) return true;
  CasDepthGuard guard;
  return HasInfinity(CasFirstArg(n)) || CasCellsHaveInfinity(CasRestCells(n));
}
}  // namespace

int CasIsRational(const CasNode* n) { return Op(n) == kOpInteger || Op(n) == kOpFraction; }

int CasIsRealNumber(const CasNode* n) { return CasIsRational(n) || Op(n) == kOpReal; }

int CasIsRealConstant(const CasNode* n) { return CasIsRealNumber(n) || Op(n) == kOpPi || Op(n) == kOpEuler; }

int CasIsNumber(const CasNode* n) { return CasIsRealNumber(n) || Op(n) == kOpComplex; }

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
      return n->count == 2 && CasIsExactConstant(CasFirstArg(n)) && Op(SecondArg(n)) == kOpInteger;
    case kOpProduct:
    case 13:  // sum
      return n->count == 2 && CasIsExactConstant(CasFirstArg(n)) && CasIsExactConstant(SecondArg(n));
    default:
      return 0;
  }
}

int CasIsIntegral(const CasNode* n) {
  if (Op(n) == kOpInteger) return 1;
  return Op(n) == kOpReal && CasRealIsIntegral(CasRealValue(n));
}

int CasIsInequalityOpcode(uint8_t opcode) { return opcode >= 71 && opcode <= 74; }

uint8_t CasMirrorInequalityOpcode(uint8_t opcode) {
  switch (opcode) {
    case 71: return 72;
    case 72: return 71;
    case 73: return 74;
    case 74: return 73;
    default: return opcode;
  }
}

int CasIsRelation(const CasNode* n) { return Op(n) == 70 || Op(n) == 174 || CasIsInequalityOpcode(Op(n)); }

int CasIsNoSolutionOrIdentity(const CasNode* n) {
  return CasResultWordHasCode(n, 18) || CasResultWordHasCode(n, 291);
}

int CasIsRelationOrTruthWord(const CasNode* n) { return CasIsRelation(n) || CasIsNoSolutionOrIdentity(n); }

int CasIsLogicOpcode(const CasNode* n) { return Op(n) >= 75 && Op(n) <= 78; }

int CasIsBinaryLogic(const CasNode* n) { return Op(n) == 75 || Op(n) == 76 || Op(n) == 78; }

int CasIsCompound(const CasNode* n) {
  return CasIsRelation(n) || Op(n) == kOpList || Op(n) == 129 || CasIsLogicOpcode(n);
}

int CasIsDeferringOpcode(const CasNode* n) {
  if (n == nullptr) return 1;
  switch (n->opcode) {
    case 34: case 35: case 36: case 37: case 39: case 40: case 67: case 79: case 89:
    case 90: case 91: case 92: case 115: case 119: case 196: case 204: case 205: case 255:
      return 1;
    default:
      return 0;
  }
}

int CasCellsHaveInfinity(const CasArgCell* cells) {
  for (; cells != nullptr; cells = CasCellNext(cells))
    if (HasInfinity(CasCellItem(cells))) return 1;
  return 0;
}
