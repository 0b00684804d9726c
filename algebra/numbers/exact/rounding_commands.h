// The commands fRound (decimal places), sRound (significant digits) and
// propFrac (integer plus proper fraction). Both rounding commands round half
// away from zero, exactly, through mod, on the real and imaginary parts
// separately.
#pragma once

#include "algebra/core/tree/node.h"

// The handlers (arguments evaluated); each consumes its node.
CasNode* CasEvalFRound(CasNode* node);
CasNode* CasEvalSRound(CasNode* node);
CasNode* CasEvalPropFrac(CasNode* node);
// The exact real value p rounded half away from zero to a multiple of the
// positive step h (both consumed).
CasNode* CasRoundToStep(CasNode* p, CasNode* h);
// floor(log10 |p|) of a non-zero numeric p (only read): the exponent of its
// leading decimal digit.
int32_t CasDecimalExponent(const CasNode* p);
// The proper-fraction form of a real-valued x: a held sum of the integer
// part and the rest for a fraction; consumes x.
CasNode* CasProperFraction(CasNode* x);
// x with each product term over a non-numeric denominator collected over
// that denominator; consumes x.
CasNode* CasCollectOverDenominators(CasNode* x);
