// Multivariate Hensel lifting of a factorisation f(x, a) = u·w of the
// univariate image of f at the point y = a, variable by variable, modulo a
// prime power, with corrections that solve multivariate diophantine
// equations; the univariate base case goes through the lifted Bézout
// relation of the two images. Arguments are only read.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/tree/node.h"
#include "algebra/polynomial/factor/multivariate/sparse_polynomial.h"

struct CasLiftSetting {
  std::vector<CasBig> point;               // point[v] is the value of variable v (v >= 1)
  CasBig p;                                // the lifting prime
  int16_t k = 0;                           // the lifting exponent: the modulus is p^k
  std::vector<const CasNode*> variables;   // the kernels of the variables, x first
};

// 1 when f (primitive in x) splits as f = U·W over the integers with
// U(x, a) and W(x, a) the images u and w up to integer factors: the
// leading coefficient l of f in x is imposed on both factors of l·f, the
// lifted factors are checked exactly and made primitive in x. u and w are
// polynomials in x alone whose product is f(x, a) up to an integer factor;
// p divides neither leading coefficient and they are coprime modulo p.
int CasMultivariateHenselLift(const CasSparsePoly& f, const CasLiftSetting& setting, const CasSparsePoly& u,
                              const CasSparsePoly& w, CasSparsePoly* U, CasSparsePoly* W);
