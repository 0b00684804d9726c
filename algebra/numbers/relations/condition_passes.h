// The two steps that each pass of the and / or simplification runs after
// the pairwise merging of relations (logical_operators.h): the compounds
// step and the relations step. They apply absorption, distribution and the
// complement laws between the buckets. Each step rewrites the first pair of
// members that matches a rule and reports a change; a new term is sorted
// into the buckets again (CasClassifyCondition).
#pragma once

#include "algebra/numbers/relations/logical_operators.h"

// Under and (compounds are or nodes). The relations step answers 0 nothing
// changed, 1 changed, 2 the conjunction is false (the relations list then
// holds only the false word); the compounds step answers 0 or 1.
int CasAndRelationsStep(CasConditionBuckets* buckets);
int CasAndCompoundsStep(CasConditionBuckets* buckets);
// Under or (compounds are and nodes); 2 from the relations step: true. raw
// is passed to the classification.
int CasOrRelationsStep(CasConditionBuckets* buckets, int raw);
int CasOrCompoundsStep(CasConditionBuckets* buckets, int raw);
