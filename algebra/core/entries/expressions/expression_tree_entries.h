// Tree entries for applications that keep formulas with variables of their
// own (the figure's function graphs): a variable replaced by an expression
// under the kernel's guard.
#pragma once

#include "algebra/core/entries/expressions/app_trees.h"

// A new tree (application heap) with every occurrence of the variable leaf
// replaced by replacement, computed under the kernel's guard; null when
// any tree is missing, variable is not a variable leaf, or the kernel fails.
CasAppNode* SubstituteVariable(const CasAppNode* tree, const CasAppNode* variable, const CasAppNode* replacement);
