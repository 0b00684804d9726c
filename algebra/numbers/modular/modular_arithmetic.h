// Folder algebra/numbers/modular: arithmetic modulo an integer — residues of
// big integers, trees reduced modulo m, 16-bit residues modulo small primes,
// and the mod commands over numbers and polynomials. Like every kernel
// folder it may call any other folder of the kernel (its libraries call each
// other both ways) and the number, storage and platform layers; it reaches
// the layers above the kernel only through hooks.
//
// Arithmetic modulo an integer: residues of big integers (sum, difference,
// product and inverse modulo m, the non-negative and the symmetric residue),
// the reduction of every integer leaf of an expression tree modulo m, and
// operations on 16-bit residues modulo a small prime with tables of inverses
// for the primes 3 to 31. The polynomial gcd and the modular factorisation
// use them; `mod` uses BigIntMod for integer operands.
//
// The big-integer operations consume all their big-integer arguments and
// answer a new value. A zero modulus reaches the big-integer division, which
// raises 251 (zero dividend) or 252.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/integers/bigint.h"

// a mod m in [0, m) for m > 0: the truncating remainder, plus m when negative.
BigInt* BigIntMod(BigInt* a, BigInt* m);
// a (in [0, m)) when a <= floor(m/2), else a - m: the range (-m/2, m/2].
BigInt* BigIntModSymmetric(BigInt* a, BigInt* m);
BigInt* BigIntModAdd(BigInt* a, BigInt* b, BigInt* m);
BigInt* BigIntModSub(BigInt* a, BigInt* b, BigInt* m);
BigInt* BigIntModMul(BigInt* a, BigInt* b, BigInt* m);
// The inverse of a modulo m in [0, m); 0 for a = 0. Coprimality is not
// checked: for gcd(a, m) > 1 the answer is the reduced gcd coefficient.
BigInt* BigIntModInverse(BigInt* a, BigInt* m);

// Every integer leaf of tree reduced modulo the integer node m (consumed);
// fractions and held nodes are left alone, of a power only the base is
// reduced. The tree is changed in place, not evaluated again, and returned.
CasNode* CasReduceModulo(CasNode* tree, CasNode* m);
// The same with every integer leaf made its symmetric residue.
CasNode* CasReduceModuloSymmetric(CasNode* tree, CasNode* m);

// 16-bit residues modulo p (1 < p < 32768), a and b in 0..p-1. Sums and
// products are formed at full width, so the results are exact for every
// such p.
int16_t ModAdd16(int16_t a, int16_t b, int16_t p);
int16_t ModSub16(int16_t a, int16_t b, int16_t p);
int16_t ModMul16(int16_t a, int16_t b, int16_t p);
// a mod m in 0..m-1 for any signed 16-bit a.
int16_t ModReduce16(int16_t a, int16_t m);
// The inverse of a (0..p-1) modulo p: read from the table of p when p is
// one of the primes 3 to 31, else through BigIntModInverse.
int16_t ModInverseSmallPrime(int16_t a, int16_t p);
// ModInverseSmallPrime when p <= 31; else the extended Euclidean algorithm
// on machine integers, and the big-integer route when a and p share a factor.
int16_t ModInverse16(int16_t a, int16_t p);
// The table of inverses of the prime p (p entries, entry 0 is 0), or
// nullptr when p is not one of 3, 5, 7, 11, 13, 17, 19, 23, 29, 31.
const uint16_t* SmallPrimeInverseTable(int16_t p);

// The names the polynomial layer uses for the same operations.
inline BigInt* BigIntSymmetricMod(BigInt* a, BigInt* m) { return BigIntModSymmetric(a, m); }
inline BigInt* BigIntAddMod(BigInt* a, BigInt* b, BigInt* m) { return BigIntModAdd(a, b, m); }
inline BigInt* BigIntSubMod(BigInt* a, BigInt* b, BigInt* m) { return BigIntModSub(a, b, m); }
inline BigInt* BigIntMulMod(BigInt* a, BigInt* b, BigInt* m) { return BigIntModMul(a, b, m); }
inline BigInt* BigIntInverseMod(BigInt* a, BigInt* m) { return BigIntModInverse(a, m); }
inline CasNode* CasReduceTreeMod(CasNode* tree, CasNode* m) { return CasReduceModulo(tree, m); }
inline CasNode* CasReduceTreeSymmetricMod(CasNode* tree, CasNode* m) { return CasReduceModuloSymmetric(tree, m); }
