// The large-exponent test of the limits' finishing step.
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"

namespace {

// Answers 1 for a two-argument power whose exponent is a literal integer from 251 to 32767, and 0
// for anything else.
constexpr int16_t kLargeExponentFrom = 251;
constexpr int16_t kLargeExponentTo = 32767;

}  // namespace

int CasIsLargeExponent(const CasNode* f) {
  if (f->opcode != kOpPower || f->count != 2) return 0;
  const CasNode* e = CasCellItem(CasRestCells(f));
  if (e->opcode != kOpInteger) return 0;
  const BigInt* v = CasIntegerValue(e);
  // Both ends count: 251 and 32767 give 1, while 250, 32768 and negative exponents give 0.
  return BigIntCompareInt16(v, kLargeExponentFrom) >= 0 && BigIntCompareInt16(v, kLargeExponentTo) <= 0 ? 1 : 0;
}

