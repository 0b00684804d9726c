// Integer term lists over Z/p: monic form, long division, Euclid's gcd and
// the extended gcd, and the derivative modulo m. The modulus p is a prime,
// or a prime power whose prime divides no leading coefficient involved; it is
// a big integer and consumed, as are the lists, unless a comment says
// otherwise. For primes below 32768 the loops run on 16-bit residues
// (ModMul16 and its kin); any other modulus goes through the big-integer
// residues. Results have coefficients in 0..p−1.
#pragma once

#include "algebra/core/tree/node.h"
#include "algebra/numbers/integers/bigint.h"

// The list times ι = the inverse of its leading coefficient modulo p,
// reduced; ι handed out (a new big integer).
CasNode* CasModTermsMonicInverse(CasNode* list, BigInt* p, BigInt** inverse);
CasNode* CasModTermsMonic(CasNode* list, BigInt* p);
// The quotient of a by b over Z/p, the remainder in *remainder. deg a < deg b
// gives the empty quotient and a itself. An empty divisor is a failure: the
// quotient is the result word 251 ("Undefined") and the remainder a.
CasNode* CasModTermsDivide(CasNode* a, CasNode* b, BigInt* p, CasNode** remainder);
CasNode* CasModTermsQuotient(CasNode* a, CasNode* b, BigInt* p);
CasNode* CasModTermsRemainder(CasNode* a, CasNode* b, BigInt* p);
// (a − b·c) reduced modulo m.
CasNode* CasIntTermsSubtractProductMod(CasNode* a, CasNode* b, CasNode* c, BigInt* m);
// The monic gcd over Z/p; [[0, 1]] for coprime polynomials.
CasNode* CasModTermsGcd(CasNode* a, CasNode* b, BigInt* p);
// The monic gcd g with s·a + t·b ≡ g (mod p).
CasNode* CasModTermsExtendedGcd(CasNode* a, CasNode* b, BigInt* p, CasNode** s, CasNode** t);
// The list differentiated with its coefficients reduced modulo m, in place.
CasNode* CasModTermsDerivative(CasNode* list, BigInt* m);
// One pair [d, c] made [d − 1, c·d mod m] in place (m only read).
void CasModTermDerivative(CasNode* pair, const BigInt* m);
