/*
 * Keeps a stack of scopes linked through outer_, with g_innermost at its top. Construction pushes
 * a copy of the condition, destruction pops it, and the query walks from the top outwards,
 * splitting and and list nodes into single conditions.
 */
#include "algebra/core/with_operator/active_conditions.h"

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"

namespace {

CasActiveConditionsScope* g_innermost = nullptr;

void Flatten(const CasNode* c, std::vector<const CasNode*>* out) {
  if (c == nullptr) return;
  if (c->opcode == kOpAnd || c->opcode == kOpList) {
    for (const CasNode* x : CasArgVector(c)) Flatten(x, out);
    return;
  }
  out->push_back(c);
}

}  // namespace

CasActiveConditionsScope::CasActiveConditionsScope(const CasNode* condition)
    : condition_(condition != nullptr ? CasCopyTree(condition) : nullptr), outer_(g_innermost) {
  g_innermost = this;
}

CasActiveConditionsScope::~CasActiveConditionsScope() {
  // Scopes must end in reverse order of construction, since this puts back the scope below.
  g_innermost = outer_;
  if (condition_ != nullptr) CasFreeTree(condition_);
}

std::vector<const CasNode*> CasActiveConditions() {
  std::vector<const CasNode*> all;
  for (const CasActiveConditionsScope* s = g_innermost; s != nullptr; s = s->outer_) Flatten(s->condition_, &all);
  return all;
}
