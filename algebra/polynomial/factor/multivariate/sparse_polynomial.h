// Sparse polynomials with integer coefficients in a fixed list of
// variables: the working form of multivariate factorisation. Variable 0 is
// the main variable x, variables 1 … m the evaluation variables. The
// coefficients are kernel big integers with one owner each (`CasBig`), so a
// raise that unwinds through this code frees them on the way. Terms are kept
// in descending lexicographic order of their exponents, without zero
// coefficients. Arguments are only read; results are new.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/integers/bigint.h"

// A kernel big integer with one owner.
class CasBig {
 public:
  CasBig() = default;
  explicit CasBig(BigInt* owned) : b_(owned) {}
  static CasBig Of(int32_t v) { return CasBig(BigIntFromInt32(v)); }
  CasBig(const CasBig& other) : b_(other.b_ ? BigIntCopy(other.b_) : nullptr) {}
  CasBig(CasBig&& other) noexcept : b_(other.b_) { other.b_ = nullptr; }
  CasBig& operator=(const CasBig& other);
  CasBig& operator=(CasBig&& other) noexcept;
  ~CasBig();
  const BigInt* get() const { return b_; }
  BigInt* Copy() const { return BigIntCopy(b_); }
  bool IsZero() const { return BigIntIsZero(b_); }
  bool IsNegative() const { return BigIntIsNegative(b_); }

 private:
  BigInt* b_ = nullptr;
};

CasBig operator+(const CasBig& a, const CasBig& b);
CasBig operator-(const CasBig& a, const CasBig& b);
CasBig operator*(const CasBig& a, const CasBig& b);
CasBig operator-(const CasBig& a);
bool operator==(const CasBig& a, const CasBig& b);
// The residue of a modulo m in (-m/2, m/2].
CasBig CasBigSymmetricMod(const CasBig& a, const CasBig& m);
// The inverse of a modulo m in 0 … m−1 (a and m coprime).
CasBig CasBigInverseMod(const CasBig& a, const CasBig& m);

struct CasMonomial {
  std::vector<int32_t> e;  // one exponent a variable
  CasBig c;
};

struct CasSparsePoly {
  uint32_t vars = 0;
  std::vector<CasMonomial> terms;
};

CasSparsePoly CasSparseZero(uint32_t vars);
CasSparsePoly CasSparseConstant(uint32_t vars, const CasBig& c);
// (variable − a).
CasSparsePoly CasSparseLinear(uint32_t vars, uint32_t variable, const CasBig& a);
// Sorts the terms, merges equal exponents and drops zero coefficients.
void CasSparseNormalize(CasSparsePoly* p);
bool CasSparseIsZero(const CasSparsePoly& p);
bool CasSparseEqual(const CasSparsePoly& a, const CasSparsePoly& b);

CasSparsePoly CasSparseAdd(const CasSparsePoly& a, const CasSparsePoly& b);
CasSparsePoly CasSparseSub(const CasSparsePoly& a, const CasSparsePoly& b);
CasSparsePoly CasSparseMul(const CasSparsePoly& a, const CasSparsePoly& b);
CasSparsePoly CasSparseScale(const CasSparsePoly& a, const CasBig& c);
// The quotient a / b into *quotient when b divides a with integer
// coefficients; false (and *quotient unspecified) when b is zero or leaves a
// remainder.
bool CasSparseExactDivide(const CasSparsePoly& a, const CasSparsePoly& b, CasSparsePoly* quotient);
CasSparsePoly CasSparseNegate(const CasSparsePoly& a);
// Every coefficient made its symmetric residue modulo m.
CasSparsePoly CasSparseSymmetricMod(const CasSparsePoly& a, const CasBig& m);

// The degree in a variable (-1 for the zero polynomial).
int32_t CasSparseDegree(const CasSparsePoly& p, uint32_t variable);
// The coefficient of variable^d, as a polynomial without that variable.
CasSparsePoly CasSparseCoefficient(const CasSparsePoly& p, uint32_t variable, int32_t d);
// The leading coefficient in x (variable 0) replaced by l (free of x).
CasSparsePoly CasSparseReplaceLeading(const CasSparsePoly& p, const CasSparsePoly& l);
// The variable replaced by the value a.
CasSparsePoly CasSparseEvaluate(const CasSparsePoly& p, uint32_t variable, const CasBig& a);
// The coefficient of (variable − a)^i in p.
CasSparsePoly CasSparseTaylorCoefficient(const CasSparsePoly& p, uint32_t variable, const CasBig& a, int32_t i);

// A polynomial in x alone as an integer term list and back.
CasNode* CasSparseToIntTerms(const CasSparsePoly& p);
CasSparsePoly CasSparseFromIntTerms(const CasNode* list, uint32_t vars);

// The expanded polynomial e (only read) in the variables (kernel trees,
// only read); 0 when a coefficient is not an integer or a degree not a
// natural number. A degree beyond 16 bits raises 4.
int CasSparseFromTree(const CasNode* e, const std::vector<const CasNode*>& variables, CasSparsePoly* out);
// The polynomial as an evaluated expression in the variables.
CasNode* CasSparseToTree(const CasSparsePoly& p, const std::vector<const CasNode*>& variables);
