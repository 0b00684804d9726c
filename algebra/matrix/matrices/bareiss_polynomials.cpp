// Matrix elements as integer polynomials for fraction-free elimination.
#include "algebra/matrix/matrices/bareiss_polynomials.h"

#include <cstring>

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/terms/fractions.h"

namespace {

// A power of a sum beyond this is left to the trees: its expansion would
// cost more than the elimination saves.
constexpr int32_t kLargestSumPower = 64;

// The name and attribute bytes that make two variable leaves the same.
constexpr size_t kVariableBytes = 9;

bool SameVariable(const CasNode* a, const CasNode* b) {
  return std::memcmp(CasVariableName(a), CasVariableName(b), kVariableBytes) == 0;
}

// One special coefficient (BigIntIsSpecial) disqualifies the whole polynomial. Callers then report
// failure, and the element is worked on as a tree instead. A polynomial without terms passes.
bool FitsKernelIntegers(const CasSparsePoly& p) {
  for (const CasMonomial& t : p.terms)
    if (BigIntIsSpecial(t.c.get())) return false;
  return true;
}

// Turns trees into polynomials over one shared list of variables that grows while reading. A
// variable keeps the index it got when first met, so a polynomial read early can have shorter
// exponent vectors than a later one until Widen pads it.
class Reader {
 public:
  explicit Reader(std::vector<CasNode*>* variables) : variables_(variables) {}

  // The polynomial of a tree of integers, variables, sums, products and
  // natural powers; false for anything else.
  bool Read(const CasNode* t, CasSparsePoly* out) {
    CasDepthGuard guard;
    switch (t->opcode) {
      case kOpInteger:
        if (BigIntIsSpecial(CasIntegerValue(t))) return false;
        *out = CasSparseConstant(Vars(), CasBig(BigIntCopy(CasIntegerValue(t))));
        return true;
      case kOpVariable: {
        *out = Monomial(VariableIndex(t), 1);
        return true;
      }
      case kOpSum:
      case kOpProduct: {
        if (t->count == 0) return false;
        if (!Read(CasFirstArg(t), out)) return false;
        for (const CasArgCell* c = CasRestCells(t); c != nullptr; c = CasCellNext(c)) {
          CasSparsePoly next;
          if (!Read(CasCellItem(c), &next)) return false;
          // Reading the next operand may have added a variable. For x + y, x is read with
          // exponents [1], then y becomes [0, 1]; x has to be widened to [1, 0] before the two can
          // be added.
          Widen(out);
          *out = t->opcode == kOpSum ? CasSparseAdd(*out, next) : CasSparseMul(*out, next);
        }
        return FitsKernelIntegers(*out);
      }
      case kOpPower:
        return ReadPower(t, out);
      default:
        return false;
    }
  }

  // A polynomial read before later variables were met, given their zero
  // exponents.
  void Widen(CasSparsePoly* p) const {
    if (p->vars == Vars()) return;
    // Zeros at the end are correct because new variables are only appended, so the existing
    // exponents keep their positions.
    for (CasMonomial& t : p->terms) t.e.resize(Vars(), 0);
    p->vars = Vars();
  }

 private:
  uint32_t Vars() const { return static_cast<uint32_t>(variables_->size()); }

  // The first meeting stores a copy of the leaf, which the destructor of CasBareissPolynomials
  // frees; the tree being read stays untouched.
  uint32_t VariableIndex(const CasNode* t) {
    for (size_t v = 0; v < variables_->size(); ++v)
      if (SameVariable((*variables_)[v], t)) return static_cast<uint32_t>(v);
    variables_->push_back(CasCopyTree(t));
    return Vars() - 1;
  }

  // The index is worked out before the call, so Vars() here already counts a variable just added.
  // Exponent 0 gives the constant 1.
  CasSparsePoly Monomial(uint32_t variable, int32_t exponent) const {
    CasSparsePoly p = CasSparseZero(Vars());
    std::vector<int32_t> e(Vars(), 0);
    e[variable] = exponent;
    p.terms.push_back({e, CasBig::Of(1)});
    return p;
  }

  bool ReadPower(const CasNode* t, CasSparsePoly* out) {
    if (t->count != 2) return false;
    const CasNode* base = CasFirstArg(t);
    const CasNode* exponent = CasCellItem(CasRestCells(t));
    if (exponent->opcode != kOpInteger) return false;
    const BigInt* e = CasIntegerValue(exponent);
    // The bound of 32767 has to be checked before the conversion to 16 bits below.
    if (BigIntIsSpecial(e) || BigIntIsNegative(e) || BigIntCompareMagnitudeU16(e, 32767) == 1) return false;
    const int32_t power = BigIntToInt16(e);
    if (base->opcode == kOpVariable) {
      *out = Monomial(VariableIndex(base), power);
      return true;
    }
    // Only powers of something other than a single variable are limited: x^65 is one monomial,
    // while (x+1)^65 is refused.
    if (power > kLargestSumPower) return false;
    CasSparsePoly b;
    // The base is read before the constant 1 is made, so that the constant has room for the
    // variables of the base.
    if (!Read(base, &b)) return false;
    *out = CasSparseConstant(Vars(), CasBig::Of(1));
    for (int32_t i = 0; i < power; ++i) {
      Widen(out);
      *out = CasSparseMul(*out, b);
    }
    return FitsKernelIntegers(*out);
  }

  std::vector<CasNode*>* variables_;
};

}  // namespace

CasBareissPolynomials::~CasBareissPolynomials() {
  for (CasNode* v : variables_) CasFreeTree(v);
}

void CasBareissPolynomials::Read(const CasGrid& a) {
  Reader reader(&variables_);
  grid_.assign(a.size(), {});
  for (size_t i = 0; i < a.size(); ++i) {
    grid_[i].resize(a[i].size());
    for (size_t j = 0; j < a[i].size(); ++j) {
      Element& e = grid_[i][j];
      e.known = a[i][j] != nullptr && reader.Read(a[i][j], &e.p);
      // A failed read can leave a partial polynomial behind, so it is replaced by zero. Variables
      // it added stay in the list and merely count as zero exponents elsewhere.
      if (!e.known) e.p = CasSparseZero(0);
    }
  }
  // Elements read early may lack variables met later in the grid, so all are brought to the final
  // width before any arithmetic combines them.
  for (auto& row : grid_)
    for (Element& e : row) reader.Widen(&e.p);
}

bool CasBareissPolynomials::Update(size_t r, size_t k, size_t i, size_t j, const CasSparsePoly* d) {
  Element& e = grid_[i][j];
  if (!e.known || !grid_[r][k].known || !grid_[i][k].known || !grid_[r][j].known) {
    e.known = false;
    return false;
  }
  // The old value of e is an operand, so the result is built apart. With pivot 2, element 5,
  // column entry 4 and row entry 1 it is 2·5 − 4·1 = 6, and dividing by a previous pivot of 2
  // leaves 3.
  CasSparsePoly v = CasSparseSub(CasSparseMul(grid_[r][k].p, e.p), CasSparseMul(grid_[i][k].p, grid_[r][j].p));
  e.known = FitsKernelIntegers(v);
  if (e.known && d != nullptr) {
    CasSparsePoly q;
    e.known = CasSparseExactDivide(v, *d, &q);
    v = std::move(q);
  }
  // After a failure the old polynomial stays in place but is marked unknown, so it must not be
  // read as the current value.
  if (e.known) e.p = std::move(v);
  return e.known;
}

CasNode* CasBareissPolynomials::TreeOf(const CasSparsePoly& p) const {
  // The order of the leaves matches the exponent positions, so the list must be passed complete
  // and unsorted.
  std::vector<const CasNode*> variables(variables_.begin(), variables_.end());
  return CasToCommonDenominator(CasEvaluateExpanded(CasSparseToTree(p, variables)));
}
