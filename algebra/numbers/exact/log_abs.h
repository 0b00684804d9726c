// The common logarithm (log, with an optional base) and the absolute value
// (abs), and the numeric common logarithm of real and complex decimals.
#pragma once

#include "algebra/core/tree/node.h"

// The handlers of log (20) and abs (16), arguments evaluated; consume the node.
CasNode* CasEvalLog(CasNode* node);
CasNode* CasEvalAbs(CasNode* node);
// 1 while cExpand works on an abs node (the abs nodes of its parts are not
// expanded once more).
uint32_t CasAbsExpansionActive();
// log10 of a real (e gives 1/ln 10, 0 Undefined, a negative real a complex
// value or Non-Real in Calc by the kernel complex flag) or of a complex
// number; other nodes come back unchanged. Consumes x.
CasNode* CasRealLog10Numeric(CasNode* x);
// (log10|z|, arg(z)/ln 10) of a complex number z, in decimals; consumes z.
CasNode* CasComplexLog10Numeric(CasNode* z);
