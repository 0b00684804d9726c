// The region of the other unknowns that the user's conditions of a solve
// allow (solve(...)|a>0 and a<2, the active conditions of the with
// operators and of the solve), and the test of a candidate solution over
// it: a candidate whose test stays symbolic in those unknowns is false only
// where its test is non-zero over the whole region, so that a root that
// holds for some allowed values is kept.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"


// 1 when the test (read) of a candidate, symbolic in the unknowns vars (a
// list, read), is shown non-zero over the whole region the conditions
// allow: every sample of the region, each unknown sampled over its own
// allowed range independently of the others, gives a non-zero number (or a
// non-real one). 0 when a sample makes it vanish, when an unknown has no
// known range, or when no sample could be judged.
int CasNonZeroOverRegion(const CasNode* test, const CasNode* vars);
