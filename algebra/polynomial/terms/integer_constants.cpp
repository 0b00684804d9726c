// The constn counter and the integer-constant nodes of solution families.
#include "algebra/polynomial/terms/integer_constants.h"

#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"

namespace {

// Numbers the constn nodes from a counter in the shared kernel state, so successive calls that
// advance it give distinct indices until the count wraps after this last index.
constexpr int16_t kLastConstn = 256;

}  // namespace

// The state field is unsigned, so a stored −1 comes back as −1 only through this cast, which the
// sign test in CasNewConstn relies on.
int16_t CasGetConstnCounter() { return static_cast<int16_t>(CasState().constnCounter); }

void CasSetConstnCounter(int16_t value) { CasState().constnCounter = static_cast<uint16_t>(value); }

CasNode* CasNewConstn(uint32_t advance) {
  int16_t k = CasGetConstnCounter();
  if (k < 0) CasRaiseError(kCasErrDomain);
  // Index 256 is still used; a counter of 257 gives constn(1) and, when advancing, leaves 2.
  if (k > kLastConstn) {
    k = static_cast<int16_t>(k - kLastConstn);
    CasSetConstnCounter(k);
  }
  CasNode* c = CasNewUnary(kOpConstn, CasNewIntegerFromInt32(k));
  c->flags |= kCasFinal | kCasConstant;
  if (advance) CasSetConstnCounter(static_cast<int16_t>(k + 1));
  return c;
}

CasNode* CasNewConstnPiMultiple() { return CasMul(CasNewConstn(1), CasPi()); }
