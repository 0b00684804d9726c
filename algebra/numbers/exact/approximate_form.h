// The approximate form that expression handles keep beside an exact
// expression.
#pragma once

#include "algebra/core/entries/expressions/app_trees.h"

// Two guarded passes over a copy of tree: every fraction made a decimal,
// then the whole tree approximated on the built-in engine. The result (on
// the default application heap) is an error tree when a pass fails; null
// for a null tree.
CasAppNode* ExprApproximateForm(const CasAppNode* tree);
