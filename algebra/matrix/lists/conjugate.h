// The complex conjugate of expressions: the conjg command and the
// conjugation routine that dotP, angle and the complex-number parts use.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The conjugate of an expression (consumed): equations side by side,
// real-valued functions (abs, arg, re, im) as they are, conjg(conjg u) as u,
// sin, cos, tan, their hyperbolic forms and signum of the conjugate, a
// power a^b as e^(conjg(ln a)·conjg(b)), complex numbers with the imaginary
// part negated, sums and products term by term; other nodes with a
// variable stay (Real mode, or variables taken as real) or become the held
// conjg node. Another relation, a truth word, a list or a matrix gives the
// error word 43.
CasNode* CasConjugateExpr(CasNode* tree);

// The conjg command's argument (consumed) conjugated: a string or truth
// value gives 43 (in *code, nullptr answered), a result word is unwrapped,
// lists and matrices element by element, equations and not-equal relations
// side by side, other relations 43.
CasNode* CasPrepareConjgArg(CasNode* x, uint16_t* code);
