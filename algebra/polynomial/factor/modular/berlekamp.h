// Berlekamp's factorisation of a monic square-free polynomial modulo a prime
// p below 32768: the matrix Q − I of the Frobenius map on 16-bit residues, a
// basis of its null space, and the splitting by gcds against the basis
// polynomials shifted by every residue.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/integers/bigint.h"

// An n × n block of 16-bit residues on the algebra heap, row-major.
struct ModMatrix {
  int16_t n;
  int16_t* entries;
};

ModMatrix ModMatrixAlloc(int16_t n);
void ModMatrixFree(ModMatrix& matrix);
int16_t ModMatrixGet(const ModMatrix& matrix, int16_t row, int16_t column);
void ModMatrixSet(ModMatrix& matrix, int16_t row, int16_t column, int16_t value);
void ModMatrixSet2(ModMatrix& matrix, int16_t row, int16_t column, int16_t value);
// Row i := values (n entries).
void ModMatrixSetRow(ModMatrix& matrix, int16_t row, const int16_t* values);

// Q for the monic f of degree n (only read): row i holds x^(i·p) mod f.
ModMatrix CasBerlekampMatrix(const CasNode* f, int16_t p);
// Q − I.
ModMatrix CasBerlekampMatrixMinusI(const CasNode* f, int16_t p);
// A list of term lists spanning the null space of the matrix (consumed);
// *count receives their number. The first is always 1.
CasNode* CasBerlekampNullSpace(ModMatrix& matrix, int16_t* count, int16_t p);
// The monic irreducible factors over Z/p of f (monic, square-free, reduced
// modulo p, degree >= 1), as a list of term lists; f and p are consumed.
CasNode* CasBerlekampFactor(CasNode* f, BigInt* p);
