// The two-argument expand: the expression expanded, then its rational parts
// in the variable written as partial fractions (the denominators factored
// with radicals where that splits them further).
#include "algebra/polynomial/terms/expand_in_variable.h"

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/polynomial/factor/factor_driver.h"
#include "algebra/polynomial/factor/partial_fractions.h"

namespace {

// The partial-fraction flag set for the duration of the expansion.
class PartialFractionScope {
 public:
  PartialFractionScope() : saved_(CasGetPartialFractionFlag()) { CasSetPartialFractionFlag(1); }
  ~PartialFractionScope() { CasSetPartialFractionFlag(saved_); }
  PartialFractionScope(const PartialFractionScope&) = delete;
  PartialFractionScope& operator=(const PartialFractionScope&) = delete;

 private:
  uint32_t saved_;
};

}  // namespace

CasNode* CasExpandInVariable(CasNode* expression, const CasNode* variable) {
  if (expression == nullptr || CasIsLeafOpcode(expression->opcode)) return expression;
  PartialFractionScope scope;
  return CasPartialFractions(CasExpandFully(expression), variable);
}
