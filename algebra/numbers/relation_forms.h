// Normal forms of single relations and the logical negation of conditions.
#pragma once

#include "algebra/core/tree/node.h"

// L op R (consumed) as a raw relation with the variable terms on the left,
// the rest on the right and no leading minus on the left (the operator
// mirrored when both sides are negated). Unchanged inside the with-operator.
CasNode* CasRelationToStandardForm(CasNode* relation);
// The logical negation of a condition (consumed): relations take the
// negated operator, and/or swap by De Morgan, not x gives x, the truth
// words swap; anything else is wrapped in a not node.
CasNode* CasNegateLogical(CasNode* tree);
