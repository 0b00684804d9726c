// FFT and IFFT. The butterflies run in place on a vector of decimal pairs
// (first half a + b, second half the twiddled a − b, each half again), the
// result is put back into natural order by the bit-reversal permutation,
// scaled, and written back as decimals (imaginary part exactly zero) or
// complex nodes of two decimals.
#include "algebra/matrix/lists/fft.h"

#include <utility>

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"

namespace {

using Pair = CasComplexPair;

// A checked decimal result: a failing operation raises 15.
OBCD Checked(OBCD* (*op)(OBCD*, OBCD, OBCD, uint32_t*), const OBCD& a, const OBCD& b) {
  OBCD out;
  uint32_t status = 0;
  op(&out, a, b, &status);
  if (status != 0) CasRaiseError(kCasErrOverflow);
  return out;
}

OBCD Checked1(OBCD* (*op)(OBCD*, OBCD, uint32_t*), const OBCD& a) {
  OBCD out;
  uint32_t status = 0;
  op(&out, a, &status);
  if (status != 0) CasRaiseError(kCasErrOverflow);
  return out;
}

OBCD Add(const OBCD& a, const OBCD& b) { return Checked(CasRealAddChecked, a, b); }
OBCD Sub(const OBCD& a, const OBCD& b) { return Checked(CasRealSubtractChecked, a, b); }
OBCD Mul(const OBCD& a, const OBCD& b) { return Checked(CasRealMultiplyChecked, a, b); }
OBCD Div(const OBCD& a, const OBCD& b) { return Checked(CasRealDivideChecked, a, b); }
OBCD Neg(const OBCD& a) {
  OBCD out;
  return *CasRealNegate(&out, a);
}
OBCD Zero() {
  OBCD z;
  return *CasRealZero(&z);
}
OBCD FromInt(int32_t v) {
  OBCD out;
  return *CasRealFromInt16(static_cast<int16_t>(v), &out);
}

Pair ComplexAdd(const Pair& a, const Pair& b) { return {Add(a.re, b.re), Add(a.im, b.im)}; }
Pair ComplexSub(const Pair& a, const Pair& b) { return {Sub(a.re, b.re), Sub(a.im, b.im)}; }
Pair ComplexMul(const Pair& a, const Pair& b) {
  return {Sub(Mul(a.re, b.re), Mul(a.im, b.im)), Add(Mul(a.re, b.im), Mul(a.im, b.re))};
}
Pair ComplexScale(const Pair& a, const OBCD& f) { return {Mul(a.re, f), Mul(a.im, f)}; }
// cos t + i·sin t, t in radians.
Pair ComplexFromAngle(const OBCD& t) { return {Checked1(CasRealCosChecked, t), Checked1(CasRealSinChecked, t)}; }

// d·W^k for the butterfly of size m: the quarter turns exactly, other
// angles through cos and sin of ∓2π·k/m.
Pair Twiddle(const Pair& d, int32_t k, int32_t m, uint32_t inverse) {
  if (k == 0) return d;
  if (2 * k == m) return {Neg(d.re), Neg(d.im)};
  const bool minus_i = (4 * k == m) != (inverse != 0);  // d·(−i) when set
  if (4 * k == m || 4 * k == 3 * m) return minus_i ? Pair{d.im, Neg(d.re)} : Pair{Neg(d.im), d.re};
  OBCD two_pi;
  CasRealFromText(&two_pi, "6.28318530717958");
  const OBCD t = Div(Mul(FromInt(inverse != 0 ? k : -k), two_pi), FromInt(m));
  return ComplexMul(d, ComplexFromAngle(t));
}

// The butterflies of the m entries from first (decimation in frequency):
// each level halves the block; the first half recurses, the second half
// continues the loop, so the depth stays log2 m.
void Butterflies(std::vector<Pair>& x, size_t first, int32_t m, uint32_t inverse) {
  CasBreakCheck();
  while (m > 1) {
    const int32_t h = m / 2;
    for (int32_t k = 0; k < h; ++k) {
      const Pair a = x[first + k], b = x[first + h + k];
      x[first + k] = ComplexAdd(a, b);
      x[first + h + k] = Twiddle(ComplexSub(a, b), k, m, inverse);
    }
    Butterflies(x, first, h, inverse);
    first += static_cast<size_t>(h);
    m = h;
    CasBreakCheck();
  }
}

// The entries put into bit-reversed order (an involution, so the
// butterflies' output comes back in natural order).
void BitReverse(std::vector<Pair>& x) {
  const size_t n = x.size();
  size_t bits = 0;
  while ((size_t{1} << bits) < n) ++bits;
  for (size_t i = 0; i < n; ++i) {
    size_t r = 0;
    for (size_t b = 0; b < bits; ++b)
      if (i & (size_t{1} << b)) r |= size_t{1} << (bits - 1 - b);
    if (r > i) std::swap(x[i], x[r]);
  }
}

// A decimal or complex element as a pair; 43 is raised for anything else.
Pair PairOf(const CasNode* e) {
  auto part = [](const CasNode* p) {
    if (p->opcode == kOpReal) return CasRealValue(p);
    if (p->opcode != kOpInteger && p->opcode != kOpFraction) CasRaiseError(kCasErrWrongArgumentType);
    CasNode* r = CasNumberToReal(CasCopyTree(p));
    const OBCD v = CasRealValue(r);
    CasFreeTree(r);
    return v;
  };
  if (e->opcode == kOpComplex && e->count == 2) return {part(CasFirstArg(e)), part(CasLastArg(e))};
  return {part(e), Zero()};
}

CasNode* NodeOf(const Pair& p) {
  if (CasRealIsZero(p.im)) return CasNewReal(p.re);
  return CasNewComplexReal(p.re, p.im);
}

}  // namespace

void CasFFTTransform(std::vector<Pair>& data, uint32_t inverse, uint32_t s) {
  const int32_t n = static_cast<int32_t>(data.size());
  Butterflies(data, 0, n, inverse);
  const bool by_root = s == 1;
  const bool by_n = (s == 2 && inverse == 0) || (s == 0 && inverse != 0);
  if (by_root || by_n) {
    OBCD factor = Checked1(CasRealReciprocalChecked, FromInt(n));
    if (by_root) factor = Checked1(CasRealReciprocalChecked, Checked1(CasRealSqrtChecked, FromInt(n)));
    for (Pair& p : data) p = ComplexScale(p, factor);
  }
  BitReverse(data);
}

CasNode* CasEvalFFT(CasNode* node, uint32_t inverse) {
  uint32_t s = CasShellGetSetupFlag(kSetupFftScaling);
  if (s > 2) s = 0;
  if (node->count == 0 || node->count > 2) return CasFailWith(node, kCasErrArgumentCount);
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() == 2) {
    const int16_t given = CasNodeToInt16Domain(a[1]);
    if (given < 0 || given > 2) return CasFailArgs(a, kCasErrDomain);
    s = static_cast<uint32_t>(given);
  }
  CasNode* data = a[0];
  if (data->opcode == kOpMatrix && data->count > 0 && CasFirstArg(data)->opcode == kOpMatrix) {
    CasNode* list = nullptr;
    if (CasMatrixRows(data) == 1) {
      list = CasMatrixRowCopy(data, 1);
      list->opcode = kOpList;
    } else if (CasMatrixColumns(data) == 1) {
      list = CasMatrixColumnToList(data, 1);
    } else {
      return CasFailArgs(a, kCasErrInvalidDimension);
    }
    CasFreeTree(data);
    a[0] = data = list;
  }
  if (data->opcode != kOpList) return CasFailArgs(a, kCasErrWrongArgumentType);
  a[0] = data = CasApproximateTree(data);
  if (data->opcode != kOpList || CasAnyArg(data, CasIsNumber) == 0) return CasFailArgs(a, kCasErrWrongArgumentType);
  const uint32_t n = data->count;
  if (n < 2) {
    if (a.size() == 2) CasFreeTree(a[1]);
    return data;
  }
  if ((n & (n - 1)) != 0) return CasFailArgs(a, kCasErrInvalidDimension);
  std::vector<Pair> x;
  for (uint32_t i = 0; i < n; ++i) {
    CasNode* e = CasGetArgument(data, static_cast<int32_t>(i));
    const bool number = e->opcode == kOpReal || e->opcode == kOpComplex || CasIsNumber(e);
    const Pair p = number ? PairOf(e) : Pair{};
    CasFreeTree(e);
    if (!number) {
      CasFailArgs(a, 0);
      CasRaiseError(kCasErrWrongArgumentType);
    }
    x.push_back(p);
  }
  CasFailArgs(a, 0);
  CasFFTTransform(x, inverse, s);
  CasNode* out = CasNewNode(kOpList, 0);
  for (const Pair& p : x) CasAppendArg(out, NodeOf(p));
  return CasUpdateConstantFlag(out);
}

CasNode* CasFFTCommand(CasNode* node) { return CasEvalFFT(node, 0); }
CasNode* CasIFFTCommand(CasNode* node) { return CasEvalFFT(node, 1); }
