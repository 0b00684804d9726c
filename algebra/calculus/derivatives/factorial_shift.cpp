// Factorials of shifted arguments: (u + m)! with an integer m, |m| below 16,
// written through u! and the linear factors between u and u + m, so that
// quotients of factorials cancel term by term.
#include <vector>

#include "algebra/calculus/derivatives/factorial.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/numbers/integers/bigint.h"

namespace {

constexpr int32_t kShiftLimit = 16;

// The integer shift m of a factorial's argument (the integer term of a sum,
// 0 for any other argument); false when that integer is 16 or more in size.
bool ShiftOf(const CasNode* arg, int32_t* m) {
  *m = 0;
  for (uint32_t i = 0; arg->opcode == kOpSum && i < arg->count; ++i) {
    const CasNode* term = CasGetArg(const_cast<CasNode*>(arg), i);
    if (term->opcode != kOpInteger) continue;
    const BigInt* v = CasIntegerValue(term);
    if (BigIntCompareInt16(v, kShiftLimit) != 2 || BigIntCompareInt16(v, -kShiftLimit) != 1) return false;
    *m = BigIntToInt16(v);
  }
  return true;
}

}  // namespace

CasNode* CasShiftFactorials(CasNode* t, const CasFactorialBase& base, bool* tooLarge) {
  CasDepthGuard guard;
  if (!CasHasArgs(t)) return t;
  if (t->opcode != kOpFactorial) {
    for (uint32_t i = 0; i < t->count; ++i) {
      CasNode* arg = CasGetArg(t, i);
      CasNode* next = CasShiftFactorials(CasCopyTree(arg), base, tooLarge);
      CasFreeTree(arg);
      CasSetArg(t, i, next);
    }
    return t;
  }
  int32_t m = 0;
  if (!ShiftOf(CasFirstArg(t), &m)) {
    if (tooLarge != nullptr) *tooLarge = true;
    return t;
  }
  CasNode* u = CasEvaluateExpanded(CasSub(CasCopyTree(CasFirstArg(t)), CasNewIntegerFromInt32(m)));
  CasNode* out = base(u);
  if (out == nullptr) {
    CasFreeTree(u);
    if (tooLarge != nullptr) *tooLarge = true;
    return t;
  }
  for (int32_t j = 1; j <= (m > 0 ? m : -m); ++j) {
    CasNode* factor = CasAdd(CasCopyTree(u), CasNewIntegerFromInt32(m > 0 ? j : 1 - j));
    out = m > 0 ? CasMul(out, factor) : CasDiv(out, factor);
  }
  CasFreeTree(u);
  CasFreeTree(t);
  return out;
}

CasNode* CasExpandFactorialShift(CasNode* tree) {
  return CasShiftFactorials(
      tree, [](const CasNode* u) { return CasNewUnary(kOpFactorial, CasCopyTree(u)); }, nullptr);
}
