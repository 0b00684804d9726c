// The conditions of the with operators being evaluated now, innermost
// first: what a command under `|` (solve(...)|a>0 and a<2) may read of the
// region its other unknowns are allowed in, beyond the sign attributes the
// preparation sets.
#pragma once

#include <vector>

#include "algebra/core/tree/node.h"

// Holds a copy of a condition (or a list or and of them) for its lifetime.
class CasActiveConditionsScope {
 public:
  explicit CasActiveConditionsScope(const CasNode* condition);
  ~CasActiveConditionsScope();
  CasActiveConditionsScope(const CasActiveConditionsScope&) = delete;
  CasActiveConditionsScope& operator=(const CasActiveConditionsScope&) = delete;

 private:
  CasNode* condition_;
  CasActiveConditionsScope* outer_;
  friend std::vector<const CasNode*> CasActiveConditions();
};

// Every active condition, the ones joined by and or listed one by one (the
// trees are read, owned by their scopes).
std::vector<const CasNode*> CasActiveConditions();
