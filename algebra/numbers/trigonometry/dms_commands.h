// Angles in degrees, minutes and seconds: dms(d, m, s) = d + m/60 + s/3600,
// and toDMS, which writes a value back as an unevaluated dms node.
#pragma once

#include "algebra/core/tree/node.h"

// The handlers (arguments evaluated); each consumes its node.
CasNode* CasEvalDms(CasNode* node);
CasNode* CasEvalToDms(CasNode* node);
// x as the unevaluated dms(d, m, s) node (-1 times it for a negative x);
// dms(x, 0, 0) when the integer part of x stays symbolic. Consumes x.
CasNode* CasToDms(CasNode* x);
