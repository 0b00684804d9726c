// The list commands. A list argument is a non-empty list that is not a
// nested aggregate; its elements may not be relations, truth words or
// lists. Sums and products are built with CasMatrixCombine so that
// Assistant mode gets held forms and the normal mode evaluated ones.
#include <vector>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/variables.h"
#include "algebra/matrix/lists/conjugate.h"
#include "algebra/matrix/lists/list_arguments.h"
#include "algebra/matrix/lists/list_commands.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_commands.h"
#include "algebra/matrix/matrices/tree_services.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/gcd/normal_forms.h"

namespace {

bool IsList(const CasNode* n) { return CasIsListNode(n); }
uint16_t ListArgumentCode(const CasNode* n) { return CasListArgumentCode(n); }
uint16_t ElementCode(const CasNode* e) { return CasListElementCode(e); }

// The elements of a list, handed out (the list freed).
std::vector<CasNode*> Elements(CasNode* list) { return CasTakeCommandArgs(list); }

// Ownership of the trees passes to the new list, and items comes back empty, so a caller can't
// free an element a second time through the vector.
CasNode* ListOf(std::vector<CasNode*>& items) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (CasNode*& e : items) {
    CasAppendArg(list, e);
    e = nullptr;
  }
  items.clear();
  return CasUpdateConstantFlag(list);
}

void FreeAll(std::vector<CasNode*>& v) {
  for (CasNode*& e : v) CasFreeTree(e);
  v.clear();
}

// Both vectors freed; the error word with code.
CasNode* Fail2(std::vector<CasNode*>& a, std::vector<CasNode*>& b, uint16_t code) {
  // b is freed here and a by CasFailArgs, so the caller must have set to nullptr any slot whose
  // tree it has already handed on.
  FreeAll(b);
  return CasFailArgs(a, code);
}

// An integral decimal made an integer (n consumed).
CasNode* IntegralToInteger(CasNode* n) {
  // A decimal such as 3.0 becomes the integer 3, while 2.5 comes back unchanged and is left for
  // the caller to refuse.
  if (n->opcode != kOpReal || !CasIsIntegral(n)) return n;
  CasNode* integer = CasNewIntegerFromReal(CasRealValue(n));
  CasFreeTree(n);
  return integer;
}

// A signed count argument of rotate and shift: 43 for a non-scalar, 16 for
// a non-integer; beyond 16 bits CasNodeToInt16 raises 15.
uint16_t CountArgument(CasNode** slot, int32_t* out) {
  // On a non-zero code *out is untouched and *slot still holds a tree the caller owns, so the
  // caller can free its whole argument vector.
  if (CasIsNonScalarArgument(*slot) || (*slot)->opcode == kOpString) return kCasErrWrongArgumentType;
  *slot = IntegralToInteger(*slot);
  // This has to follow the conversion above: a count given as 2.0 passes as 2, while 2.5 or a
  // symbolic count ends here.
  if ((*slot)->opcode != kOpInteger) return kCasErrDomain;
  *out = CasNodeToInt16(*slot);
  return 0;
}

// sum and prod: one list, or values with frequencies. combine joins the
// running result and a term; weigh makes the term of value and frequency.
CasNode* Accumulate(CasNode* node, uint8_t combine, uint8_t weigh) {
  // The sum of {2,3} with frequencies {4,1} is 2·4 + 3·1 = 11; the product of the same values with
  // frequencies {2,1} is 2^2·3^1 = 12. Without frequencies the values themselves are the terms.
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1 && a.size() != 2) return CasFailArgs(a, kCasErrArgumentCount);
  for (CasNode* arg : a)
    if (const uint16_t code = ListArgumentCode(arg)) return CasFailArgs(a, code);
  // The loop below indexes f by the position in v, so the two lists must have equal length.
  if (a.size() == 2 && a[0]->count != a[1]->count) return CasFailArgs(a, kCasErrInvalidDimension);
  CasNode* values = a[0];
  CasNode* weights = a.size() == 2 ? a[1] : nullptr;
  // The vector only forgets its pointers here. From now on the trees belong to v and f, and errors
  // leave through Fail2 instead of CasFailArgs on a.
  a.clear();
  std::vector<CasNode*> v = Elements(values);
  std::vector<CasNode*> f = weights != nullptr ? Elements(weights) : std::vector<CasNode*>();
  for (CasNode* e : v)
    if (const uint16_t code = ElementCode(e)) return Fail2(v, f, code);
  for (CasNode* w : f)
    if (const uint16_t code = CasFrequencyCode(w)) return Fail2(v, f, code);
  CasNode* total = nullptr;
  for (size_t i = 0; i < v.size(); ++i) {
    CasBreakCheck();
    CasNode* term = v[i];
    // The term is now owned by the running result, so its slot is emptied and v needs no cleanup
    // after the loop.
    v[i] = nullptr;
    if (!f.empty()) {
      // A pair with frequency zero is left out altogether instead of being weighed, so the value
      // has no influence on the result, and a product never forms a power with exponent 0. The
      // zero itself stays in f until FreeAll.
      if (CasIsZero(f[i])) {
        CasFreeTree(term);
        continue;
      }
      term = CasMatrixCombine(weigh, term, f[i]);
      f[i] = nullptr;
    }
    // The first kept term starts the result, so no neutral 0 or 1 shows up in the held forms of
    // Assistant mode.
    total = total == nullptr ? term : CasMatrixCombine(combine, total, term);
  }
  // What is still in f are the zero frequencies that were skipped; the others went into their
  // terms.
  FreeAll(f);
  // There is no total when the frequencies were all zero, since list arguments can't be empty
  // here.
  if (total == nullptr) return CasNewNode(kOpUndefined, 0);
  return CasMatrixFinishAssistant(total);
}

}  // namespace

uint16_t CasListElementsCode(const CasNode* list) {
  for (uint32_t i = 0; i < list->count; ++i) {
    CasNode* e = CasCopyArg(list, i);
    // The element is a copy owned by this loop, so it is freed before the code is looked at. The
    // first element that doesn't fit ends the search.
    const uint16_t code = CasListElementCode(e);
    CasFreeTree(e);
    if (code != 0) return code;
  }
  return 0;
}

uint16_t CasFrequencyCode(const CasNode* f) {
  return CasIsNegative(f) || CasTreeHasOpcode(f, kOpComplex) ? kCasErrDomain : 0;
}

// An empty node comes back as it is: with count 0, count - 1u would wrap round to a huge index.
CasNode* CasDropLastArg(CasNode* node) { return node->count == 0 ? node : CasRemoveArgAt(node, node->count - 1u); }

CasNode* CasEmptyListCommand(CasNode* node) {
  CasFreeTree(node);
  return CasNewNode(kOpList, 0);
}

CasNode* CasConjgCommand(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1) return CasFailArgs(a, kCasErrArgumentCount);
  uint16_t code = 0;
  // The argument is consumed by this call even when it fails, so a must not be freed afterwards;
  // nullptr means that code holds the error.
  CasNode* out = CasPrepareConjgArg(a[0], &code);
  return out != nullptr ? out : CasNewResultWord(code);
}

CasNode* CasSubListCommand(CasNode* node) {
  if (const uint16_t code = CasNonRealCode(node)) return CasFailWith(node, code);
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.empty() || a.size() > 3) return CasFailArgs(a, kCasErrArgumentCount);
  if (const uint16_t code = ListArgumentCode(a[0])) return CasFailArgs(a, code);
  const int32_t length = a[0]->count;
  // Both bounds are 1-based and inclusive, and without further arguments they span the whole list.
  int16_t s = 1;
  int16_t e = static_cast<int16_t>(length);
  if (a.size() >= 2)
    if (const uint16_t code = CasIndexArgument(a[1], length, &s)) return CasFailArgs(a, code);
  if (a.size() == 3) {
    if (const uint16_t code = CasIndexArgument(a[2], length, &e)) return CasFailArgs(a, code);
    // Equal bounds are allowed and give one element, so the result is never empty.
    if (e < s) return CasFailArgs(a, kCasErrDomain);
  }
  std::vector<CasNode*> v = Elements(a[0]);
  a[0] = nullptr;
  // The 1-based inclusive range s..e becomes the half-open range s - 1..e: for {a,b,c,d} with s =
  // 2 and e = 3 it takes v[1] and v[2], that is {b,c}. The loop below frees exactly the elements
  // outside it.
  std::vector<CasNode*> kept(v.begin() + (s - 1), v.begin() + e);
  for (int32_t i = 0; i < static_cast<int32_t>(v.size()); ++i)
    if (i < s - 1 || i >= e) CasFreeTree(v[i]);
  CasFailArgs(a, 0);
  return ListOf(kept);
}

CasNode* CasCumlCommand(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1) return CasFailArgs(a, kCasErrArgumentCount);
  // This test has to come before ListArgumentCode, which refuses an empty list; here an empty list
  // is its own result.
  if (IsList(a[0]) && a[0]->count == 0) return a[0];
  if (const uint16_t code = ListArgumentCode(a[0])) return CasFailArgs(a, code);
  std::vector<CasNode*> v = Elements(a[0]);
  for (CasNode* e : v)
    if (const uint16_t code = ElementCode(e)) return CasFailArgs(v, code);
  // Running sums are held and the whole list evaluated once at the end.
  for (size_t i = 1; i < v.size(); ++i) {
    CasBreakCheck();
    // The previous entry is copied because it stays in the list as a result of its own. {1,2,3}
    // becomes {1, 1+2, (1+2)+3}, which the final evaluation turns into {1,3,6}.
    v[i] = CasNewBinaryRaw(kOpSum, CasCopyTree(v[i - 1]), v[i]);
  }
  CasNode* list = ListOf(v);
  return CasGetAssistantMode() != 0 ? CasEvaluateAssistant(list) : CasEvaluate(list);
}

CasNode* CasDeltaListCommand(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1) return CasFailArgs(a, kCasErrArgumentCount);
  if (const uint16_t code = ListArgumentCode(a[0])) return CasFailArgs(a, code);
  // One element has no neighbour to subtract, so at least two are needed.
  if (a[0]->count < 2) return CasFailArgs(a, kCasErrInvalidDimension);
  std::vector<CasNode*> v = Elements(a[0]);
  for (CasNode* e : v)
    if (const uint16_t code = ElementCode(e)) return CasFailArgs(v, code);
  std::vector<CasNode*> d;
  for (size_t i = 1; i < v.size(); ++i) {
    CasBreakCheck();
    // {1,4,9} gives {4-1, 9-4} = {3,5}, one entry fewer than the input. Inner elements take part
    // in two differences, so copies are used and v is freed as a whole afterwards.
    d.push_back(CasMatrixCombine(kOpSubtraction, CasCopyTree(v[i]), CasCopyTree(v[i - 1])));
  }
  FreeAll(v);
  return CasMatrixFinishAssistant(ListOf(d));
}

CasNode* CasListSumCommand(CasNode* node) { return Accumulate(node, kOpSum, kOpProduct); }
CasNode* CasListProdCommand(CasNode* node) { return Accumulate(node, kOpProduct, kOpPower); }

// rotate and shift share the argument checks; the count defaults to -1.
namespace {

CasNode* Rearrange(CasNode* node, bool shift) {
  if (shift)
    if (const uint16_t code = CasNonRealCode(node)) return CasFailWith(node, code);
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.empty() || a.size() > 2) return CasFailArgs(a, kCasErrArgumentCount);
  // ListArgumentCode isn't used here because it refuses an empty list, which rotate and shift
  // accept.
  if (!IsList(a[0]) || CasIsNestedAggregate(a[0]) != 0) return CasFailArgs(a, kCasErrWrongArgumentType);
  int32_t n = -1;
  if (a.size() == 2)
    if (const uint16_t code = CountArgument(&a[1], &n)) return CasFailArgs(a, code);
  CasNode* list = a[0];
  // The list is taken out of a first, so that the following CasFailArgs, called only for its
  // cleanup, frees just the count argument.
  a[0] = nullptr;
  CasFailArgs(a, 0);
  // An empty list must leave before the remainder below, which would divide by a length of zero.
  // The count argument has been checked by then, so a bad one is still reported.
  if (list->count == 0) return list;
  std::vector<CasNode*> v = Elements(list);
  for (CasNode* e : v)
    if (CasIsRelationOrTruthWord(e)) return CasFailArgs(v, kCasErrWrongArgumentType);
  const int32_t length = static_cast<int32_t>(v.size());
  std::vector<CasNode*> out;
  if (!shift) {
    // The remainder in C++ keeps the sign of n, so length is added to bring k into 0..length - 1.
    // The default n = -1 with four elements gives k = 3, and {a,b,c,d} becomes {d,a,b,c}. The
    // order is only permuted, so each tree moves to out exactly once.
    const int32_t k = ((n % length) + length) % length;
    for (int32_t i = 0; i < length; ++i) out.push_back(v[(i + k) % length]);
  } else if (n == 0) {
    out = v;
  } else if (n > -length && n < length) {
    // A positive n moves elements to the left, a negative one to the right: {a,b,c} with n = -1
    // becomes {undef,a,b}, because position 0 would read from index -1.
    for (int32_t i = 0; i < length; ++i) {
      const int32_t from = i + n;
      out.push_back(from >= 0 && from < length ? v[from] : CasNewNode(kOpUndefined, 0));
    }
    // Element i lands at position i - n. Those whose target lies outside the list were not moved
    // to out and are freed here; with three elements and n = -1 that is only the last.
    for (int32_t i = 0; i < length; ++i)
      if (i - n < 0 || i - n >= length) CasFreeTree(v[i]);
  } else {
    // The shift reaches past the whole list, so nothing survives. The length was saved earlier
    // because FreeAll empties v.
    FreeAll(v);
    for (int32_t i = 0; i < length; ++i) out.push_back(CasNewNode(kOpUndefined, 0));
  }
  return ListOf(out);
}

}  // namespace

CasNode* CasRotateCommand(CasNode* node) { return Rearrange(node, false); }
CasNode* CasShiftCommand(CasNode* node) { return Rearrange(node, true); }

CasNode* CasPolyEvalCommand(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.empty() || a.size() > 2) return CasFailArgs(a, kCasErrArgumentCount);
  // Without a second argument the polynomial is written out in the variable x.
  if (a.size() == 1) a.push_back(CasNewVariableX());
  CasNode* x = a[1];
  // x may be a list of scalars, in which case the polynomial is evaluated for its elements; an
  // empty list, or one with a non-scalar element, is refused.
  if (IsList(x)) {
    if (x->count == 0) return CasFailArgs(a, kCasErrWrongArgumentType);
    for (uint32_t i = 0; i < x->count; ++i) {
      CasNode* e = CasCopyArg(x, i);
      const bool bad = CasIsNonScalarArgument(e) != 0;
      CasFreeTree(e);
      if (bad) return CasFailArgs(a, kCasErrWrongArgumentType);
    }
  } else if (CasIsNonScalarArgument(x)) {
    return CasFailArgs(a, kCasErrWrongArgumentType);
  }
  if (const uint16_t code = ListArgumentCode(a[0])) return CasFailArgs(a, code);
  std::vector<CasNode*> c = Elements(a[0]);
  a[0] = nullptr;
  // Clearing frees nothing, as the vector holds plain pointers. x now belongs to this function
  // alone, so the exits below must free it or hand it on.
  a.clear();
  for (CasNode* e : c)
    if (const uint16_t code = ElementCode(e)) {
      CasFreeTree(x);
      return CasFailArgs(c, code);
    }
  if (c.size() == 1) {
    if (!IsList(x)) {
      CasFreeTree(x);
      return c[0];
    }
    // A constant polynomial never touches x, so a list x would otherwise give a scalar. The fill
    // node takes over both the coefficient and x and yields the constant in the shape of x.
    CasNode* fill = CasNewNode(kOpFill, 0);
    CasAppendArg(fill, c[0]);
    CasAppendArg(fill, x);
    return CasFill(fill);
  }
  // From the last coefficient backwards: a_n + a_(n-1)·x + a_(n-2)·x² + ...
  const size_t n = c.size();
  // The last coefficient is the constant term: {2,3,4} at x = 5 runs as 4, then 4 + 3·5 = 19, then
  // 19 + 2·25 = 69.
  CasNode* total = c[n - 1];
  c[n - 1] = nullptr;
  for (size_t k = 1; k < n; ++k) {
    CasBreakCheck();
    // x is copied for each power because it is needed again in the next round; the original is
    // freed after the loop. The first power is x itself, without an exponent of 1.
    CasNode* power = k == 1 ? CasCopyTree(x) : CasMatrixCombine(kOpPower, CasCopyTree(x), CasNewInteger(static_cast<int32_t>(k)));
    CasNode* term = CasMatrixCombine(kOpProduct, c[n - 1 - k], power);
    c[n - 1 - k] = nullptr;
    total = CasMatrixCombine(kOpSum, total, term);
  }
  CasFreeTree(x);
  return CasMatrixFinishAssistant(total);
}

// seq and percent.
namespace {

// Reals made fractions; 43 for a relation, truth word, list or matrix.
uint16_t BoundArgument(CasNode** slot) {
  // On failure the slot is left as it was, still owned by the caller's vector.
  if (CasIsNonScalarArgument(*slot)) return kCasErrWrongArgumentType;
  *slot = CasRealsToFractions(*slot);
  return 0;
}

// The kernel's result-mode word cleared for the loop of seq and set again
// on every exit, a raise included.
class ResultModeCleared {
 public:
  ResultModeCleared() { CasSetResultModeFlag(0); }
  ~ResultModeCleared() { CasSetResultModeFlag(1); }
  // A copy would set the word again in its own destructor while the loop was still running.
  ResultModeCleared(const ResultModeCleared&) = delete;
  ResultModeCleared& operator=(const ResultModeCleared&) = delete;
};

// The expression at variable = value: substituted and re-evaluated, or in
// Assistant mode replaced only.
CasNode* ElementAt(const CasNode* expression, const CasNode* variable, const CasNode* value) {
  // The caller keeps all three trees on both paths; what is changed or consumed here is a copy.
  if (CasGetAssistantMode() != 0) {
    CasNode* e = CasCopyTree(expression);
    CasReplaceSubtree(&e, variable, value);
    return e;
  }
  return CasSubstituteValue(CasCopyTree(expression), variable, CasCopyTree(value));
}

// The approximation of a tree (kept).
CasNode* Approximated(const CasNode* x) { return CasApproximateTree(CasCopyTree(x)); }

// Magnitudes are compared, so the range is -32767..32767 and -32768 falls outside it. Within it
// CasNodeToInt16 can't overflow, and the differences and products formed by seq fit into 32 bits.
bool IsSmallInteger(const CasNode* n) {
  if (n->opcode != kOpInteger) return false;
  CasNode* limit = CasNewIntegerFromInt32(32767);
  const int order = CasCompareMagnitudes(n, limit);  // 0 equal, 2 smaller
  const bool small = order == 0 || order == 2;
  CasFreeTree(limit);
  return small;
}

// The sign of a decimal real (kept): -1, 0 or 1.
int RealSign(const CasNode* r) { return CasIsZero(r) ? 0 : CasNumberSign(r); }

// The elements of seq by a step that is not a small integer.
uint16_t SeqByApproximation(const CasNode* e, const CasNode* v, CasNode* start, CasNode* end, CasNode* step,
                            std::vector<CasNode*>* out) {
  // The approximations only decide which case applies and whether the direction fits. The values
  // put into the expression are built from the exact start and step, and start, end and step stay
  // the caller's.
  CasNode* a = Approximated(step);
  CasNode* d = CasApproximateTree(CasSub(CasCopyTree(end), CasCopyTree(start)));
  uint16_t code = 0;
  // An infinite step can reach nothing beyond start, so at most that one element is made, and only
  // if end lies in the step's direction. Otherwise out stays empty, which the caller turns into a
  // domain error.
  if (CasIsPlusInfinity(a) || CasIsMinusInfinity(a) || CasIsUnsignedInfinity(a) || a->opcode == kOpResultWord) {
    if (d->opcode != kOpReal) code = kCasErrDomain;
    else if ((CasIsPlusInfinity(a) && RealSign(d) >= 0) || (CasIsMinusInfinity(a) && RealSign(d) <= 0))
      out->push_back(ElementAt(e, v, start));
  } else if (a->opcode == kOpReal) {
    const int direction = RealSign(a);
    // End must lie on the side the step moves towards; a distance of zero passes and yields the
    // start alone.
    if (d->opcode != kOpReal || RealSign(d) * direction < 0) {
      code = kCasErrDomain;
    } else {
      CasNode* current = CasCopyTree(start);
      for (;;) {
        CasBreakCheck();
        // The gap is measured along the direction of the step, so it stays non-negative while
        // current is in range. From 1 to 0 by -1/2 the gaps are 1, 1/2, 0 and -1/2, giving the
        // values 1, 1/2 and 0 with the end included.
        CasNode* gap = CasApproximateTree(direction > 0 ? CasSub(CasCopyTree(end), CasCopyTree(current))
                                                        : CasSub(CasCopyTree(current), CasCopyTree(end)));
        const bool more = gap->opcode == kOpReal && RealSign(gap) >= 0;
        CasFreeTree(gap);
        if (!more) break;
        out->push_back(ElementAt(e, v, current));
        CasNode* next = CasAdd(CasCopyTree(current), CasCopyTree(step));
        // A step too small to change the value would only fill memory.
        const bool stuck = CasTreesEqual(next, current) != 0;
        CasFreeTree(current);
        current = next;
        if (stuck) {
          // The raise doesn't return, so the trees held by this function are freed before it.
          CasFreeTree(current);
          CasFreeTree(a);
          CasFreeTree(d);
          CasRaiseError(kCasErrInsufficientMemory);
        }
      }
      CasFreeTree(current);
    }
  } else {
    // With a symbolic step the sign of the step is unknown, so the quotient (end - current)/step
    // decides instead. From x to 3x by x it is 2, 1, 0 and then -1, which gives x, 2x and 3x.
    CasNode* current = CasCopyTree(start);
    for (;;) {
      CasBreakCheck();
      CasNode* q = CasApproximateTree(
          CasNormalizeQuotient(CasDiv(CasSub(CasCopyTree(end), CasCopyTree(current)), CasCopyTree(step))));
      const bool number = q->opcode == kOpReal || q->opcode == kOpInteger || q->opcode == kOpFraction;
      const bool more = number && CasNumberSign(q) >= 0;
      CasFreeTree(q);
      // A quotient that isn't a number can't tell whether the end is reached. Elements already in
      // out are freed by the caller because of the code.
      if (!number) {
        code = kCasErrDomain;
        break;
      }
      if (!more) break;
      out->push_back(ElementAt(e, v, current));
      // The addition consumes the old current, so unlike in the loop above no separate free is
      // needed.
      current = CasAdd(current, CasCopyTree(step));
    }
    CasFreeTree(current);
  }
  CasFreeTree(a);
  CasFreeTree(d);
  return code;
}

}  // namespace

// Small integer bounds and step are counted in machine integers; anything else goes through
// SeqByApproximation. Both paths fill out, and errors are gathered in code so that cleanup happens
// in one place.
CasNode* CasSeqCommand(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 4 && a.size() != 5) return CasFailArgs(a, kCasErrArgumentCount);
  if (a[1]->opcode != kOpVariable) return CasFailArgs(a, kCasErrWrongArgumentType);
  if (a.size() == 5) {
    if (const uint16_t code = BoundArgument(&a[4])) return CasFailArgs(a, code);
    // A zero step would divide by zero in the integer path below and never reach the end in the
    // other.
    if (CasIsZero(a[4])) return CasFailArgs(a, kCasErrDomain);
  } else {
    a.push_back(CasIntOne());
  }
  if (CasIsRelationOrTruthWord(a[0]) || IsList(a[0])) return CasFailArgs(a, kCasErrWrongArgumentType);
  for (size_t i : {size_t{2}, size_t{3}})
    if (const uint16_t code = BoundArgument(&a[i])) return CasFailArgs(a, code);
  // These are only views into a, which therefore must stay alive until the elements have been
  // built.
  const CasNode* e = a[0];
  const CasNode* v = a[1];
  CasNode* start = a[2];
  CasNode* end = a[3];
  CasNode* step = a[4];
  std::vector<CasNode*> out;
  uint16_t code = 0;
  if (IsSmallInteger(start) && IsSmallInteger(end) && IsSmallInteger(step)) {
    const int32_t s = CasNodeToInt16(start), t = CasNodeToInt16(end), k = CasNodeToInt16(step);
    // From 1 to 10 by 4 this is 9 / 4 = 2 steps, so the loop makes three values: 1, 5 and 9. The
    // end is included only when a step lands on it.
    const int32_t steps = (t - s) / k;  // truncates toward zero
    if (steps < 0) {
      code = kCasErrDomain;
    } else if (steps > 32767) {
      code = kCasErrOverflow;  // a count beyond 16 bits
    } else {
      // The guard covers only this block, so the word is set again before the list is put
      // together.
      ResultModeCleared result_mode;
      for (int32_t i = 0; i <= steps; ++i) {
        CasBreakCheck();
        CasNode* value = CasNewIntegerFromInt32(s + i * k);
        out.push_back(ElementAt(e, v, value));
        CasFreeTree(value);
      }
    }
  } else {
    code = SeqByApproximation(e, v, start, end, step, &out);
  }
  // SeqByApproximation can answer 0 without an element, for instance when an infinite step points
  // away from the end.
  if (code == 0 && out.empty()) code = kCasErrDomain;
  if (code != 0) {
    FreeAll(out);
    return CasFailArgs(a, code);
  }
  CasFailArgs(a, 0);
  return ListOf(out);
}

CasNode* CasPercentCommand(CasNode* node) {
  if (const uint16_t code = CasNonRealCode(node)) return CasFailWith(node, code);
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.empty()) return CasFailArgs(a, kCasErrArgumentCount);
  if (const uint16_t code = ListArgumentCode(a[0])) return CasFailArgs(a, code);
  if (const uint16_t code = ElementCode(CasGetArg(a[0], 0))) return CasFailArgs(a, code);
  std::vector<CasNode*> v = Elements(a[0]);
  a[0] = nullptr;
  CasFailArgs(a, 0);
  for (const CasNode* x : v) {
    // The test runs on an approximated copy, so exact elements such as 1/3 stay exact in the
    // result. A symbolic element has no decimal value and gives a domain error.
    CasNode* k = Approximated(x);
    const bool fits = (k->opcode == kOpReal && RealSign(k) >= 0) || CasIsPlusInfinity(k) || CasIsUnsignedInfinity(k);
    CasFreeTree(k);
    if (!fits) return CasFailArgs(v, kCasErrDomain);
  }
  CasNode* total = CasIntZero();
  for (const CasNode* x : v) total = CasAdd(total, CasCopyTree(x));
  // As no element is negative, this means they are all zero, and the shares would be divisions by
  // zero.
  if (CasIsZero(total)) {
    CasFreeTree(total);
    FreeAll(v);
    return CasNewNode(kOpUndefined, 0);
  }
  if (CasIsUnsignedInfinity(total) || CasIsPlusInfinity(total) || CasIsMinusInfinity(total)) {
    const bool unsigned_infinity = CasIsUnsignedInfinity(total) != 0;
    std::vector<CasNode*> copies;
    // The copies must be made before total and v are freed, since they need the tree of one and
    // the length of the other.
    if (unsigned_infinity)
      for (size_t i = 0; i < v.size(); ++i) copies.push_back(CasCopyTree(total));
    CasFreeTree(total);
    FreeAll(v);
    return unsigned_infinity ? ListOf(copies) : CasNewResultWord(kCasErrDomain);
  }
  for (CasNode*& x : v) {
    CasBreakCheck();
    // The combine consumes x and the reference stores its replacement, so v stays fully owned. For
    // {1,1,2} the total is 4 and the entries become 1/4, 1/4 and 1/2; the final factor 100 makes
    // {25,25,50}.
    x = CasMatrixCombine(kOpDivision, x, CasCopyTree(total));
  }
  CasFreeTree(total);
  return CasMatrixFinishAssistant(CasMatrixCombine(kOpProduct, ListOf(v), CasNewIntegerFromInt32(100)));
}
