// The factorial: exact for integers 0 to 298 (298! is the largest that a big
// integer of 255 bytes holds), decimal for 299 to 449 while the calculation
// approximates (449! is the largest below 10^1000), unevaluated otherwise.
#include "algebra/calculus/derivatives/factorial.h"

#include "algebra/core/tree/opcodes.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "numbers/engine/engine_dispatch.h"


namespace {

constexpr int32_t kLargestExact = 298;
// This bound is exclusive: 449 is computed and 450 is not.
constexpr int32_t kDecimalBound = 450;

// The number engine in the built-in mode for the life of the scope.
class BuiltInEngineScope {
 public:
  // BcdSetEngineMode returns the former mode, which the destructor puts back on each way out of
  // the scope.
  BuiltInEngineScope() : saved_(BcdSetEngineMode(1)) {}
  ~BuiltInEngineScope() { BcdSetEngineMode(saved_); }
  BuiltInEngineScope(const BuiltInEngineScope&) = delete;
  BuiltInEngineScope& operator=(const BuiltInEngineScope&) = delete;

 private:
  uint32_t saved_;
};

CasNode* DecimalFactorial(CasNode* node) {
  BuiltInEngineScope engine;
  CasNode* real = CasIntegerToReal(CasUnwrapFirstArg(node));
  // If the conversion gives anything but a real, that node is the answer.
  if (real->opcode != kOpReal) return real;
  OBCD bound;
  CasRealFromInt16(kDecimalBound, &bound);
  // From 450 on the factorial stays unevaluated, with its argument now a real.
  if (!CasRealLess(CasRealValue(real), bound)) return CasNewUnary(kOpFactorial, real);
  OBCD value;
  CasRealFactorial(&value, CasRealValue(real));
  CasFreeTree(real);
  return CasNewReal(value);
}

}  // namespace

CasNode* CasFactorial(CasNode* node) {
  if (node->count != 1) return node;
  if (CasFirstArg(node)->opcode == kOpMatrix) return CasFreeAndResultWord(node, 43);
  if (CasCheckUnaryArg(&node) != 0) return node;
  CasNode* a = CasFirstArg(node);
  if (a->opcode == kOpInfinity) {
    // The sign is read before the node, which owns a, is freed. Only plus infinity gives infinity.
    bool plus = CasIsPlusInfinity(a) != 0;
    CasFreeTree(node);
    return plus ? CasPlusInfinity() : CasNewResultWord(251);
  }
  if (a->opcode == kOpReal) {
    if (!CasRealIsIntegral(CasRealValue(a))) return node;
    // A whole real is handled as an integer, so 5.0 gives 120, while 2.5 stays unevaluated.
    // CasSetArg does not free the replaced real, so that is done next, and a is read anew.
    CasSetArg(node, 0, CasNewIntegerFromReal(CasRealValue(a)));
    CasFreeTree(a);
    a = CasFirstArg(node);
  }
  if (a->opcode != kOpInteger) return node;
  // This comes after the conversion, so −3.0 fails in the same way as −3.
  if (CasNumberSign(a) < 0) return CasFailWith(node, 16);
  if (BigIntCompareInt16(CasIntegerValue(a), kLargestExact) != 1) {
    CasNode* n = CasUnwrapFirstArg(node);
    // The big integer belongs to node n, so the factorial works on a copy and n can be freed
    // afterwards.
    BigInt* value = BigIntFactorial(BigIntCopy(CasIntegerValue(n)));
    CasFreeTree(n);
    return CasNewIntegerNode(value);
  }
  // Integers from 299 up stay exact and unevaluated unless the calculation approximates.
  if (CasIsApproximating() == 0) return node;
  return DecimalFactorial(node);
}
