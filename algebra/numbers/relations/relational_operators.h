// The handlers of the relational operators (=, <, >, <=, >=, not equal). A
// relation that holds or cannot be decided stays a relation; one proven
// false becomes "No Solution". Relations between strings are decided to
// true or "No Solution". The comparison they share is in relation_forms.h.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasEvalEquation(CasNode* node);
CasNode* CasEvalInequality(CasNode* node);
CasNode* CasEvalNotEqual(CasNode* node);
