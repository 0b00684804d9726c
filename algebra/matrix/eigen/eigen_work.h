// The numeric side of eigenvalues and eigenvectors: numbers of the kernel
// read into double pairs and written back as decimals, and the dense
// complex matrices the QR iteration and the null vectors work on. Doubles
// carry more digits than the 14 of a decimal, so the values written back
// are as exact as the decimals allow.
#pragma once

#include <complex>
#include <vector>

#include "algebra/core/tree/node.h"
#include "numbers/obcd.h"

struct EigenNumber {
  double re = 0;
  double im = 0;
};

using EigenMatrix = std::vector<std::vector<std::complex<double>>>;

// A decimal, integer, fraction or complex number (only read) as a pair;
// false for anything else.
bool EigenNumberOf(const CasNode* n, EigenNumber* out);
// A double as a decimal (13 significant digits).
OBCD EigenDecimal(double d);
// A decimal node, or a complex node of two decimals when the imaginary
// part is not zero.
CasNode* EigenNode(std::complex<double> z);
// The matrix (only read) of numbers as complex doubles; false when an
// element is not a number after approximation.
bool EigenMatrixOf(const CasNode* m, int32_t n, EigenMatrix* out);
