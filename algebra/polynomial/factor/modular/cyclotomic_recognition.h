// Recognising a cyclotomic polynomial among integer term lists, so that the
// factoring engine can answer it as irreducible at once: modulo most primes
// Φ_m splits into many factors of equal degree, and recombining them would
// cost time exponential in their number.
#pragma once

#include "algebra/core/tree/node.h"

// True when the integer term list (only read) is Φ_m for some m ≥ 3, of
// degree 2 to 4000.
bool CasIntTermsAreCyclotomic(const CasNode* list);
// The cyclotomic factors Φ_m (m ≥ 3) of a monic integer term list of degree
// 2 to 400 with constant term ±1, as new term lists appended to factors,
// each as often as it divides; *rest becomes the cofactor (a new list) and
// the answer is true when at least one was found. The list is only read.
bool CasIntTermsSplitCyclotomic(const CasNode* list, CasNode* factors, CasNode** rest);
