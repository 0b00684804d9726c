// Stand-in for the sign knowledge, until it arrives: real numbers by their
// sign, pi and e positive, variables by their assumed-sign attributes,
// products by the parity of their known-sign factors, even powers of real
// numbers as positive; nothing else is known. A tree may be non-real when it
// holds a complex number.
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/evaluation/sign_knowledge.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/exact_numbers.h"

namespace {

// 1 positive, -1 negative, 0 unknown.
int KnownSign(const CasNode* n) {
  if (n == nullptr) return 0;
  if (CasIsRealNumber(n)) return CasNumberSign(n);
  switch (n->opcode) {
    case kOpPi:
    case kOpEuler:
      return 1;
    case kOpVariable:
      if (CasVariableAttributes(n) & kCasVarPositive) return 1;
      if (CasVariableAttributes(n) & kCasVarNegative) return -1;
      return 0;
    case kOpProduct: {
      CasDepthGuard guard;
      int sign = KnownSign(CasFirstArg(n));
      for (const CasArgCell* c = CasRestCells(n); sign != 0 && c != nullptr; c = CasCellNext(c))
        sign *= KnownSign(CasCellItem(c));
      return sign;
    }
    case kOpPower: {
      const CasNode* base = CasFirstArg(n);
      const CasNode* e = CasLastArg(n);
      if (KnownSign(base) > 0 && CasIsRealNumber(e)) return 1;
      return 0;
    }
    default:
      return 0;
  }
}

int HasComplex(const CasNode* n) { return n != nullptr && n->opcode == kOpComplex; }

}  // namespace

int CasIsPositive(const CasNode* tree) { return KnownSign(tree) > 0; }
int CasIsNegative(const CasNode* tree) { return KnownSign(tree) < 0; }
int CasIsPositiveStrict(const CasNode* tree) { return KnownSign(tree) > 0; }
int CasIsNonReal(const CasNode* tree) { return CasTreeAny(tree, HasComplex); }
