// Sparse integer polynomials in several variables: ring operations,
// residues, evaluation, Taylor coefficients and the conversions to and from
// expression trees and integer term lists.
#include "algebra/polynomial/factor/multivariate/sparse_polynomial.h"

#include <algorithm>
#include <functional>
#include <map>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/numbers/modular/modular_arithmetic.h"
#include "algebra/polynomial/factor/modular/int_term_lists.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/term_lists.h"

// Stores a polynomial as a vector of terms, each an exponent vector with an owned big-integer
// coefficient, and does its arithmetic on that vector. The form relied on throughout is
// normalised: exponents in descending lexicographic order, none repeated, no zero coefficient.
// Hence the first term is the leading one, with the highest power of variable 0, and zero is the
// empty vector. Operations that may disturb this push terms freely and finish with
// CasSparseNormalize, while multiplication and exact division produce the order themselves. Trees
// are converted by peeling off one variable per recursion level, and integer term lists carry
// variable 0 alone.
CasBig& CasBig::operator=(const CasBig& other) {
  if (this != &other) {
    BigInt* copy = other.b_ ? BigIntCopy(other.b_) : nullptr;
    if (b_) BigIntFree(b_);
    b_ = copy;
  }
  return *this;
}

CasBig& CasBig::operator=(CasBig&& other) noexcept {
  if (this != &other) {
    if (b_) BigIntFree(b_);
    b_ = other.b_;
    // The source gives up its pointer, so its destructor does not free the value a second time.
    other.b_ = nullptr;
  }
  return *this;
}

CasBig::~CasBig() {
  if (b_) BigIntFree(b_);
}

// The big-integer routines consume their arguments, so operands go in as copies and the returned
// CasBig owns the result; comparison only reads and takes the bare pointers.
CasBig operator+(const CasBig& a, const CasBig& b) { return CasBig(BigIntAdd(a.Copy(), b.Copy())); }
CasBig operator-(const CasBig& a, const CasBig& b) { return CasBig(BigIntSubtract(a.Copy(), b.Copy())); }
CasBig operator*(const CasBig& a, const CasBig& b) { return CasBig(BigIntMultiply(a.Copy(), b.Copy())); }
CasBig operator-(const CasBig& a) { return CasBig(BigIntNegate(a.Copy())); }
bool operator==(const CasBig& a, const CasBig& b) { return BigIntCompare(a.get(), b.get()) == 0; }
// Residues are centred on zero, so modulo 7 the value 5 becomes −2. This lets negative integer
// coefficients be read back from a large enough modulus.
CasBig CasBigSymmetricMod(const CasBig& a, const CasBig& m) {
  return CasBig(BigIntModSymmetric(BigIntMod(a.Copy(), m.Copy()), m.Copy()));
}
// a must be prime to m. It is reduced first, so a negative a is accepted; the inverse of 3 modulo
// 7 is 5, since 15 = 2·7 + 1.
CasBig CasBigInverseMod(const CasBig& a, const CasBig& m) {
  return CasBig(BigIntModInverse(BigIntMod(a.Copy(), m.Copy()), m.Copy()));
}

namespace {

// Vector comparison is lexicographic, so variable 0 decides first and later variables only break
// ties.
bool Greater(const CasMonomial& a, const CasMonomial& b) { return a.e > b.e; }

// n choose k as a big integer (k <= n, both small).
CasBig Binomial(int32_t n, int32_t k) {
  CasBig r = CasBig::Of(1);
  for (int32_t j = 1; j <= k; ++j) {
    // After step j the value is C(n − k + j, j), so each division is exact and the remainder can
    // be dropped. For C(5, 2): 1·4/1 = 4, then 4·5/2 = 10.
    r = r * CasBig::Of(n - k + j);
    BigInt* rest = nullptr;
    r = CasBig(BigIntDivMod(r.Copy(), BigIntFromInt32(j), &rest));
    BigIntFree(rest);
  }
  return r;
}

// Exponent 0 gives 1 even for a = 0, which the Taylor coefficient at the point 0 needs when e
// equals i.
CasBig Power(const CasBig& a, int32_t e) {
  CasBig r = CasBig::Of(1);
  for (int32_t j = 0; j < e; ++j) r = r * a;
  return r;
}

// Reads e as a polynomial in variables[level] and recurses into its coefficients, with the
// exponents chosen so far in the shared vector. For 3·x²·y in (x, y), level 0 records 2 and passes
// on 3·y, level 1 records 1 and passes on 3, and the term {(2, 1), 3} is stored. After a 0 answer,
// out may hold some of the terms.
int FromTreeLevel(const CasNode* e, const std::vector<const CasNode*>& variables, uint32_t level,
                  std::vector<int32_t>* exponents, CasSparsePoly* out) {
  CasDepthGuard guard;
  if (level == variables.size()) {
    // Once every variable is taken out only an integer may remain; a fraction or a further kernel
    // makes the conversion fail.
    if (e->opcode != kOpInteger) return 0;
    if (BigIntIsZero(CasIntegerValue(e))) return 1;
    out->terms.push_back({*exponents, CasBig(BigIntCopy(CasIntegerValue(e)))});
    return 1;
  }
  CasNode* terms = CasPolynomialTerms(CasCopyTree(e), variables[level]);
  int ok = terms->opcode == kOpList && CasTermsHaveNaturalDegrees(terms);
  if (ok && terms->count != 0) {
    CasNode* coefficient = nullptr;
    BigInt* degree = nullptr;
    const CasArgCell* cell = CasTermsFirst(terms, &coefficient, &degree);
    for (;;) {
      (*exponents)[level] = BigIntToInt16(degree);
      if (!FromTreeLevel(coefficient, variables, level + 1, exponents, out)) {
        ok = 0;
        break;
      }
      // A null cell means the pair just handled was the last, so the test comes after the work and
      // the list must not be empty on entry.
      if (cell == nullptr) break;
      cell = CasTermsNext(cell, &coefficient, &degree);
    }
    (*exponents)[level] = 0;
  }
  // coefficient and degree point into this list, so it is freed only after the recursion has
  // finished with them.
  CasFreeTree(terms);
  return ok;
}

}  // namespace

CasSparsePoly CasSparseZero(uint32_t vars) {
  CasSparsePoly p;
  p.vars = vars;
  return p;
}

CasSparsePoly CasSparseConstant(uint32_t vars, const CasBig& c) {
  CasSparsePoly p = CasSparseZero(vars);
  if (!c.IsZero()) p.terms.push_back({std::vector<int32_t>(vars, 0), c});
  return p;
}

// The polynomial y − a for the given variable y. The linear term is pushed first, which is already
// the normalised order.
CasSparsePoly CasSparseLinear(uint32_t vars, uint32_t variable, const CasBig& a) {
  CasSparsePoly p = CasSparseZero(vars);
  std::vector<int32_t> e(vars, 0);
  e[variable] = 1;
  p.terms.push_back({e, CasBig::Of(1)});
  if (!a.IsZero()) p.terms.push_back({std::vector<int32_t>(vars, 0), -a});
  return p;
}

// Sorting brings equal exponents together so one pass can merge them. Zeros are dropped only after
// merging, because a sum such as 3x − 3x vanishes there.
void CasSparseNormalize(CasSparsePoly* p) {
  std::sort(p->terms.begin(), p->terms.end(), Greater);
  std::vector<CasMonomial> merged;
  for (CasMonomial& t : p->terms) {
    if (!merged.empty() && merged.back().e == t.e)
      merged.back().c = merged.back().c + t.c;
    else
      merged.push_back(std::move(t));
  }
  p->terms.clear();
  for (CasMonomial& t : merged)
    if (!t.c.IsZero()) p->terms.push_back(std::move(t));
}

bool CasSparseIsZero(const CasSparsePoly& p) { return p.terms.empty(); }

// Comparing position by position is enough because the normalised form of a polynomial is unique;
// both arguments must be in that form.
bool CasSparseEqual(const CasSparsePoly& a, const CasSparsePoly& b) {
  if (a.terms.size() != b.terms.size()) return false;
  for (size_t i = 0; i < a.terms.size(); ++i)
    if (a.terms[i].e != b.terms[i].e || !(a.terms[i].c == b.terms[i].c)) return false;
  return true;
}

CasSparsePoly CasSparseAdd(const CasSparsePoly& a, const CasSparsePoly& b) {
  CasSparsePoly r = a;
  for (const CasMonomial& t : b.terms) r.terms.push_back(t);
  CasSparseNormalize(&r);
  return r;
}

CasSparsePoly CasSparseNegate(const CasSparsePoly& a) {
  CasSparsePoly r = a;
  for (CasMonomial& t : r.terms) t.c = -t.c;
  return r;
}

CasSparsePoly CasSparseSub(const CasSparsePoly& a, const CasSparsePoly& b) { return CasSparseAdd(a, CasSparseNegate(b)); }

CasSparsePoly CasSparseMul(const CasSparsePoly& a, const CasSparsePoly& b) {
  // Products are summed into their monomial at once, so that no more big
  // integers live on the kernel heap than the result has terms.
  std::map<std::vector<int32_t>, CasBig, std::greater<std::vector<int32_t>>> sums;
  // The scratch vector has the size of a's variable count, so both factors must have the same
  // number of variables.
  std::vector<int32_t> e(a.vars, 0);
  for (const CasMonomial& s : a.terms)
    for (const CasMonomial& t : b.terms) {
      for (uint32_t v = 0; v < a.vars; ++v) e[v] = s.e[v] + t.e[v];
      auto it = sums.find(e);
      if (it == sums.end())
        sums.emplace(e, s.c * t.c);
      else
        it->second = CasBig(BigIntAdd(it->second.Copy(), BigIntMultiply(s.c.Copy(), t.c.Copy())));
    }
  CasSparsePoly r = CasSparseZero(a.vars);
  // The map runs in descending exponent order, so no sort is needed. Cancelled sums are still in
  // it and are skipped, such as the x term of (x + 1)(x − 1).
  for (auto& [exponents, c] : sums)
    if (!c.IsZero()) r.terms.push_back({exponents, std::move(c)});
  return r;
}

// Normalising matters when c is zero: every term then disappears.
CasSparsePoly CasSparseScale(const CasSparsePoly& a, const CasBig& c) {
  CasSparsePoly r = a;
  for (CasMonomial& t : r.terms) t.c = t.c * c;
  CasSparseNormalize(&r);
  return r;
}

// Long division on leading terms over the integers; true only when nothing remains. For (x² −
// y²)/(x − y) the first quotient term is x, leaving xy − y², and the second is y, leaving nothing.
// On false the quotient may be partial. It must not be the same object as a or b, since it is
// reset before they are read.
bool CasSparseExactDivide(const CasSparsePoly& a, const CasSparsePoly& b, CasSparsePoly* quotient) {
  *quotient = CasSparseZero(a.vars);
  if (b.terms.empty()) return false;
  // q·b = a gives deg_v q = deg_v a − deg_v b in every variable v: a
  // quotient term beyond that proves a remainder, and bounds the search.
  std::vector<int32_t> room(a.vars);
  for (uint32_t v = 0; v < a.vars; ++v) room[v] = CasSparseDegree(a, v) - CasSparseDegree(b, v);
  const CasMonomial& lead = b.terms.front();
  std::vector<CasMonomial> rest = a.terms;
  std::vector<CasMonomial> next;
  while (!rest.empty()) {
    CasMonomial q{rest.front().e, CasBig()};
    for (uint32_t v = 0; v < a.vars; ++v) {
      q.e[v] -= lead.e[v];
      if (q.e[v] < 0 || q.e[v] > room[v]) return false;
    }
    BigInt* remainder = nullptr;
    q.c = CasBig(BigIntDivMod(rest.front().c.Copy(), lead.c.Copy(), &remainder));
    const bool exact = BigIntIsZero(remainder);
    BigIntFree(remainder);
    // Coefficients must divide as integers too: 3x by 2x is refused although the exponents fit.
    if (!exact) return false;
    // rest − q·b without its cancelled leading term: both lists descend,
    // and so does q·b, so one merge keeps the order.
    next.clear();
    // Both indices start at 1 because q was chosen to cancel the two leading terms.
    size_t i = 1, j = 1;
    std::vector<int32_t> e(a.vars);
    while (i < rest.size() || j < b.terms.size()) {
      int order = 1;  // 1: the term of rest comes first, -1: that of q·b, 0: the same exponents
      if (j < b.terms.size()) {
        for (uint32_t v = 0; v < a.vars; ++v) e[v] = q.e[v] + b.terms[j].e[v];
        order = i < rest.size() ? (rest[i].e > e ? 1 : rest[i].e == e ? 0 : -1) : -1;
      }
      if (order == 1) {
        next.push_back(std::move(rest[i++]));
      } else {
        CasBig product = q.c * b.terms[j++].c;
        if (order == 0) {
          CasBig difference = rest[i++].c - product;
          if (!difference.IsZero()) next.push_back({e, std::move(difference)});
        } else {
          next.push_back({e, -product});
        }
      }
    }
    rest.swap(next);
    // q is still needed during the merge, so it is moved only now. The leading terms of rest
    // strictly descend, so the quotient comes out in order.
    quotient->terms.push_back(std::move(q));
  }
  return true;
}

// Terms whose coefficient is a multiple of m vanish, so the degree can drop, and an empty result
// means a ≡ 0 modulo m.
CasSparsePoly CasSparseSymmetricMod(const CasSparsePoly& a, const CasBig& m) {
  CasSparsePoly r = a;
  for (CasMonomial& t : r.terms) t.c = CasBigSymmetricMod(t.c, m);
  CasSparseNormalize(&r);
  return r;
}

// The zero polynomial has degree −1. All terms are scanned because the order puts the highest
// power first for variable 0 only.
int32_t CasSparseDegree(const CasSparsePoly& p, uint32_t variable) {
  int32_t d = -1;
  for (const CasMonomial& t : p.terms) d = std::max(d, t.e[variable]);
  return d;
}

// The result keeps the same variables, with this one at exponent 0. For 3x²y + x² − y, variable x
// and d = 2, it is 3y + 1.
CasSparsePoly CasSparseCoefficient(const CasSparsePoly& p, uint32_t variable, int32_t d) {
  CasSparsePoly r = CasSparseZero(p.vars);
  for (const CasMonomial& t : p.terms)
    if (t.e[variable] == d) {
      CasMonomial m = t;
      m.e[variable] = 0;
      r.terms.push_back(std::move(m));
    }
  CasSparseNormalize(&r);
  return r;
}

// Swaps the coefficient of the top power of variable 0 for l: 5x² + x with l = y + 2 becomes x²y +
// 2x² + x. l must be free of variable 0, whose exponent is overwritten, and p must not be zero.
CasSparsePoly CasSparseReplaceLeading(const CasSparsePoly& p, const CasSparsePoly& l) {
  int32_t d = CasSparseDegree(p, 0);
  CasSparsePoly r = CasSparseZero(p.vars);
  for (const CasMonomial& t : p.terms)
    if (t.e[0] != d) r.terms.push_back(t);
  for (const CasMonomial& t : l.terms) {
    CasMonomial m = t;
    m.e[0] = d;
    r.terms.push_back(std::move(m));
  }
  CasSparseNormalize(&r);
  return r;
}

// The variable stays in the exponent vectors with exponent 0, so the other indices remain valid.
// Terms that become alike are merged by normalising: xy² + 3x at y = 2 gives 4x + 3x = 7x. Powers
// of a are computed once and shared by the terms.
CasSparsePoly CasSparseEvaluate(const CasSparsePoly& p, uint32_t variable, const CasBig& a) {
  CasSparsePoly r = CasSparseZero(p.vars);
  std::vector<CasBig> powers{CasBig::Of(1)};
  for (const CasMonomial& t : p.terms) {
    while (static_cast<int32_t>(powers.size()) <= t.e[variable]) powers.push_back(powers.back() * a);
    CasMonomial m{t.e, t.c * powers[t.e[variable]]};
    m.e[variable] = 0;
    r.terms.push_back(std::move(m));
  }
  CasSparseNormalize(&r);
  return r;
}

CasSparsePoly CasSparseTaylorCoefficient(const CasSparsePoly& p, uint32_t variable, const CasBig& a, int32_t i) {
  // y^e = ((y − a) + a)^e holds (y − a)^i with the coefficient C(e, i)·a^(e−i).
  CasSparsePoly r = CasSparseZero(p.vars);
  for (const CasMonomial& t : p.terms) {
    int32_t e = t.e[variable];
    // Lower powers have no (y − a)^i part. For y² with a = 3 and i = 1 the result is 2·3 = 6,
    // matching y² = (y − 3)² + 6(y − 3) + 9.
    if (e < i) continue;
    CasMonomial m{t.e, t.c * Binomial(e, i) * Power(a, e - i)};
    m.e[variable] = 0;
    r.terms.push_back(std::move(m));
  }
  CasSparseNormalize(&r);
  return r;
}

// Writes pairs [degree, coefficient] in descending degree, so 3x² − 1 becomes [[2, 3], [0, −1]].
// Only the exponent of variable 0 is written, so p must not contain any other variable.
CasNode* CasSparseToIntTerms(const CasSparsePoly& p) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (const CasMonomial& t : p.terms) {
    CasNode* pair = CasNewNode(kOpList, 0);
    CasAppendArg(pair, CasNewIntegerFromInt32(t.e[0]));
    CasAppendArg(pair, CasNewIntegerNode(t.c.Copy()));
    CasAppendArg(list, pair);
  }
  return list;
}

CasSparsePoly CasSparseFromIntTerms(const CasNode* list, uint32_t vars) {
  CasSparsePoly p = CasSparseZero(vars);
  if (list->opcode != kOpList || list->count == 0) return p;
  BigInt* c = nullptr;
  BigInt* d = nullptr;
  const CasArgCell* cell = CasIntTermsFirst(list, &c, &d);
  for (;;) {
    std::vector<int32_t> e(vars, 0);
    e[0] = BigIntToInt16(d);
    // c belongs to the list, which is only read here, so the term takes a copy.
    p.terms.push_back({e, CasBig(BigIntCopy(c))});
    if (cell == nullptr) break;
    cell = CasIntTermsNext(cell, &c, &d);
  }
  CasSparseNormalize(&p);
  return p;
}

// Answers 0 when e is not a polynomial in these variables with integer coefficients; out is then
// not to be used.
int CasSparseFromTree(const CasNode* e, const std::vector<const CasNode*>& variables, CasSparsePoly* out) {
  *out = CasSparseZero(static_cast<uint32_t>(variables.size()));
  std::vector<int32_t> exponents(variables.size(), 0);
  if (!FromTreeLevel(e, variables, 0, &exponents, out)) return 0;
  CasSparseNormalize(out);
  return 1;
}

// variables must be in the same order as the exponents. The sum is built raw, with one-term
// products and bare first powers, and the final evaluation brings it to the evaluator's form.
CasNode* CasSparseToTree(const CasSparsePoly& p, const std::vector<const CasNode*>& variables) {
  if (p.terms.empty()) return CasNewInteger(0);
  CasNode* sum = CasNewNode(kOpSum, 0);
  for (const CasMonomial& t : p.terms) {
    CasNode* product = CasNewNode(kOpProduct, 0);
    CasAppendArg(product, CasNewIntegerNode(t.c.Copy()));
    for (uint32_t v = 0; v < p.vars; ++v) {
      if (t.e[v] == 0) continue;
      CasNode* var = CasCopyTree(variables[v]);
      CasAppendArg(product, t.e[v] == 1 ? var : CasNewBinaryRaw(kOpPower, var, CasNewIntegerFromInt32(t.e[v])));
    }
    CasAppendArg(sum, product);
  }
  return CasEvaluate(sum);
}
