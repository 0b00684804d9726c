// An expression tree in a one-line debug form for tests and probes: leaves
// bare (integers in decimal, reals as decimal text, variable names, strings
// in quotes; bytes outside printable ASCII as \xHH), result words as
// word(codes), every other node as name(arguments), where the name is the
// operator's symbol (+ * ^ = < > <= >= != frac cplx list mat ...), the
// command's name, or opN.
#pragma once

#include <string>

#include "algebra/core/tree/node.h"

std::string CasTreeDebugText(const CasNode* tree);
