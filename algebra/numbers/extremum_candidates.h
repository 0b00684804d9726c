// Candidate points of the extremum search and of rangeAppoint: periodic
// families of points written with an arbitrary integer constant (constn) and
// the integers of the constant that keep a family inside a range.
#pragma once

#include "algebra/core/tree/node.h"

// The name of the placeholder variable that stands for a family's constant
// while the family is examined (the text that names the minimum in results).
inline constexpr const char* kCasPlaceholderName = "MinValue";

// 1 when the first constn node met depth first (an operator before its
// arguments, arguments in order) in *tree was replaced by a copy of
// replacement (the constn node freed); else 0.
int CasReplaceFirstConstn(CasNode** tree, const CasNode* replacement);
// From {m = k1} and {m = k2} (both consumed): the list of the integers from
// the least one at or above the smaller k up to the greatest one at or below
// the larger; the empty list for arguments of another form or no such
// integer; the integer 0 when the order of k1 and k2 is undecided; nullptr
// when there are more than 99 of them.
CasNode* CasIntegerRangeBetween(CasNode* first, CasNode* second);
