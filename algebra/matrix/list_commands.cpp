// The list commands. A list argument is a non-empty list that is not a
// nested aggregate; its elements may not be relations, truth words or
// lists. Sums and products are built with CasMatrixCombine so that
// Assistant mode gets held forms and the normal mode evaluated ones.
#include <vector>

#include "algebra/core/evaluation/assistant_evaluation.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/powers.h"
#include "algebra/core/evaluation/sign_knowledge.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/variables.h"
#include "algebra/matrix/list_commands.h"
#include "algebra/matrix/matrix_arguments.h"
#include "algebra/matrix/matrix_commands.h"
#include "algebra/matrix/tree_services.h"
#include "algebra/numbers/complex_expansion.h"
#include "algebra/numbers/expression_sign.h"

namespace {

bool IsList(const CasNode* n) { return n != nullptr && n->opcode == kOpList; }

// The list-argument rule: 0 when n is a non-empty, non-nested list, else 43.
uint16_t ListArgumentCode(const CasNode* n) {
  return IsList(n) && n->count > 0 && CasIsNestedAggregate(n) == 0 ? 0 : kCasErrWrongArgumentType;
}

// The element rule: 43 for a relation, truth word or list.
uint16_t ElementCode(const CasNode* e) {
  return CasIsRelationOrTruthWord(e) || IsList(e) ? kCasErrWrongArgumentType : 0;
}

// The elements of a list, handed out (the list freed).
std::vector<CasNode*> Elements(CasNode* list) { return CasTakeCommandArgs(list); }

// Takes over the nodes and empties the vector, so a later clean-up by the caller cannot free them
// twice.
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
  FreeAll(b);
  return CasFailArgs(a, code);
}

// An integral decimal made an integer (n consumed).
CasNode* IntegralToInteger(CasNode* n) {
  if (n->opcode != kOpReal || !CasIsIntegral(n)) return n;
  CasNode* integer = CasNewIntegerFromReal(CasRealValue(n));
  CasFreeTree(n);
  return integer;
}

// A signed count argument of rotate and shift: 43 for a non-scalar, 16 for
// a non-integer; beyond 16 bits CasNodeToInt16 raises 15.
uint16_t CountArgument(CasNode** slot, int32_t* out) {
  if (CasIsNonScalarArgument(*slot) || (*slot)->opcode == kOpString) return kCasErrWrongArgumentType;
  *slot = IntegralToInteger(*slot);
  if ((*slot)->opcode != kOpInteger) return kCasErrDomain;
  *out = CasNodeToInt16(*slot);
  return 0;
}

// conjg of one value: lists and matrices element by element, equations and
// not-equal relations side by side, other relations and truth words 43.
CasNode* ConjugateOf(CasNode* x, uint16_t* code) {
  if (x->opcode == kOpString || x->opcode == kOpTrue || x->opcode == kOpFalse) {
    *code = kCasErrWrongArgumentType;
    CasFreeTree(x);
    return nullptr;
  }
  if (x->opcode == kOpList || x->opcode == kOpMatrix || x->opcode == kOpEqual || x->opcode == kOpNotEqual) {
    const uint8_t op = x->opcode;
    std::vector<CasNode*> parts = CasTakeCommandArgs(x);
    CasNode* out = CasNewNode(op, 0);
    for (CasNode*& p : parts) {
      CasBreakCheck();
      // After the first failure the remaining parts are freed without being conjugated. In {1,
      // true, 2} the truth word sets the code, 2 is freed, and the partial list is dropped below.
      CasNode* c = *code == 0 ? ConjugateOf(p, code) : (CasFreeTree(p), nullptr);
      p = nullptr;
      if (c != nullptr) CasAppendArg(out, c);
    }
    if (*code != 0) {
      CasFreeTree(out);
      return nullptr;
    }
    return CasUpdateConstantFlag(out);
  }
  if (CasIsRelationOrTruthWord(x)) {
    *code = kCasErrWrongArgumentType;
    CasFreeTree(x);
    return nullptr;
  }
  return CasConjugateExpression(x);
}

// sum and prod: one list, or values with frequencies. combine joins the
// running result and a term; weigh makes the term of value and frequency.
CasNode* Accumulate(CasNode* node, uint8_t combine, uint8_t weigh) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1 && a.size() != 2) return CasFailArgs(a, kCasErrArgumentCount);
  for (CasNode* arg : a)
    if (const uint16_t code = ListArgumentCode(arg)) return CasFailArgs(a, code);
  if (a.size() == 2 && a[0]->count != a[1]->count) return CasFailArgs(a, kCasErrInvalidDimension);
  CasNode* values = a[0];
  CasNode* weights = a.size() == 2 ? a[1] : nullptr;
  // Drops the pointers without freeing the lists, which now belong to values and weights.
  a.clear();
  std::vector<CasNode*> v = Elements(values);
  std::vector<CasNode*> f = weights != nullptr ? Elements(weights) : std::vector<CasNode*>();
  for (CasNode* e : v)
    if (const uint16_t code = ElementCode(e)) return Fail2(v, f, code);
  // Frequencies may not be negative or contain a complex number.
  for (CasNode* w : f)
    if (CasIsNegative(w) || CasTreeHasOpcode(w, kOpComplex)) return Fail2(v, f, kCasErrDomain);
  CasNode* total = nullptr;
  for (size_t i = 0; i < v.size(); ++i) {
    CasBreakCheck();
    CasNode* term = v[i];
    v[i] = nullptr;
    if (!f.empty()) {
      // A zero frequency leaves the value out before it is weighed, so its term is never formed.
      // The zero itself stays in f and is freed after the loop.
      if (CasIsZero(f[i])) {
        CasFreeTree(term);
        continue;
      }
      term = CasMatrixCombine(weigh, term, f[i]);
      f[i] = nullptr;
    }
    // The first term kept becomes the total itself, so no starting 0 or 1 enters a held form.
    total = total == nullptr ? term : CasMatrixCombine(combine, total, term);
  }
  FreeAll(f);
  // Reached when the frequencies were zero throughout; this holds for prod too, which gives
  // undefined and not 1.
  if (total == nullptr) return CasNewNode(kOpUndefined, 0);
  return CasMatrixFinishAssistant(total);
}

}  // namespace

// An empty node is returned as it is; without the test count - 1u would wrap round to a huge
// index.
CasNode* CasDropLastArg(CasNode* node) { return node->count == 0 ? node : CasRemoveArgAt(node, node->count - 1u); }

// The arguments are discarded unchecked, whatever their number or type.
CasNode* CasEmptyListCommand(CasNode* node) {
  CasFreeTree(node);
  return CasNewNode(kOpList, 0);
}

CasNode* CasConjgCommand(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1) return CasFailArgs(a, kCasErrArgumentCount);
  CasNode* x = a[0];
  // A result word with one argument stands for that argument, so it is unwrapped before the type
  // checks.
  if (x->opcode == kOpResultWord && x->count == 1) x = CasUnwrapFirstArg(x);
  uint16_t code = 0;
  CasNode* out = ConjugateOf(x, &code);
  return out != nullptr ? out : CasNewResultWord(code);
}

// Start and end are 1-based and inclusive, and default to the whole list.
CasNode* CasSubListCommand(CasNode* node) {
  if (const uint16_t code = CasNonRealCode(node)) return CasFailWith(node, code);
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.empty() || a.size() > 3) return CasFailArgs(a, kCasErrArgumentCount);
  if (const uint16_t code = ListArgumentCode(a[0])) return CasFailArgs(a, code);
  const int32_t length = a[0]->count;
  int16_t s = 1;
  int16_t e = static_cast<int16_t>(length);
  if (a.size() >= 2)
    if (const uint16_t code = CasIndexArgument(a[1], length, &s)) return CasFailArgs(a, code);
  if (a.size() == 3) {
    if (const uint16_t code = CasIndexArgument(a[2], length, &e)) return CasFailArgs(a, code);
    // An end before the start is a domain error and does not give an empty list.
    if (e < s) return CasFailArgs(a, kCasErrDomain);
  }
  std::vector<CasNode*> v = Elements(a[0]);
  a[0] = nullptr;
  // With five elements, s = 2 and e = 4 this keeps v[1] to v[3]; the loop below frees v[0] and
  // v[4], which have no owner any more.
  std::vector<CasNode*> kept(v.begin() + (s - 1), v.begin() + e);
  for (int32_t i = 0; i < static_cast<int32_t>(v.size()); ++i)
    if (i < s - 1 || i >= e) CasFreeTree(v[i]);
  // Used here to free the index arguments. The list's slot was set to null above because its
  // elements have moved on.
  CasFailArgs(a, 0);
  return ListOf(kept);
}

CasNode* CasCumlCommand(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1) return CasFailArgs(a, kCasErrArgumentCount);
  // An empty list is its own running sum; this must precede the argument rule, which refuses empty
  // lists.
  if (IsList(a[0]) && a[0]->count == 0) return a[0];
  if (const uint16_t code = ListArgumentCode(a[0])) return CasFailArgs(a, code);
  std::vector<CasNode*> v = Elements(a[0]);
  for (CasNode* e : v)
    if (const uint16_t code = ElementCode(e)) return CasFailArgs(v, code);
  // Running sums are held and the whole list evaluated once at the end.
  for (size_t i = 1; i < v.size(); ++i) {
    CasBreakCheck();
    // {a, b, c} becomes {a, a + b, (a + b) + c}. The previous sum is copied because it remains an
    // element of the result, so the held trees grow with their position.
    v[i] = CasNewBinaryRaw(kOpSum, CasCopyTree(v[i - 1]), v[i]);
  }
  CasNode* list = ListOf(v);
  return CasGetAssistantMode() != 0 ? CasEvaluateAssistant(list) : CasEvaluate(list);
}

CasNode* CasDeltaListCommand(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1) return CasFailArgs(a, kCasErrArgumentCount);
  if (const uint16_t code = ListArgumentCode(a[0])) return CasFailArgs(a, code);
  // A single element has no neighbour to subtract.
  if (a[0]->count < 2) return CasFailArgs(a, kCasErrInvalidDimension);
  std::vector<CasNode*> v = Elements(a[0]);
  for (CasNode* e : v)
    if (const uint16_t code = ElementCode(e)) return CasFailArgs(v, code);
  std::vector<CasNode*> d;
  for (size_t i = 1; i < v.size(); ++i) {
    CasBreakCheck();
    // {1, 4, 9} gives {3, 5}. An inner element takes part in two differences, so copies are
    // combined and the originals freed after the loop.
    d.push_back(CasMatrixCombine(kOpSubtraction, CasCopyTree(v[i]), CasCopyTree(v[i - 1])));
  }
  FreeAll(v);
  return CasMatrixFinishAssistant(ListOf(d));
}

// A frequency multiplies its value in a sum and is its exponent in a product.
CasNode* CasListSumCommand(CasNode* node) { return Accumulate(node, kOpSum, kOpProduct); }
CasNode* CasListProdCommand(CasNode* node) { return Accumulate(node, kOpProduct, kOpPower); }

// rotate and shift share the argument checks; the count defaults to -1.
namespace {

// For {a, b, c, d}, a count of 1 rotates to {b, c, d, a} and shifts to {b, c, d, undefined}; the
// default -1 moves the elements to the right.
CasNode* Rearrange(CasNode* node, bool shift) {
  if (shift)
    if (const uint16_t code = CasNonRealCode(node)) return CasFailWith(node, code);
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.empty() || a.size() > 2) return CasFailArgs(a, kCasErrArgumentCount);
  // Unlike the usual list rule, this lets an empty list through; it is returned unchanged below.
  if (!IsList(a[0]) || CasIsNestedAggregate(a[0]) != 0) return CasFailArgs(a, kCasErrWrongArgumentType);
  int32_t n = -1;
  if (a.size() == 2)
    if (const uint16_t code = CountArgument(&a[1], &n)) return CasFailArgs(a, code);
  CasNode* list = a[0];
  // The list is taken out of the vector first, so that freeing the vector releases just the count
  // argument.
  a[0] = nullptr;
  CasFailArgs(a, 0);
  // Also keeps the remainder by length below from dividing by zero.
  if (list->count == 0) return list;
  std::vector<CasNode*> v = Elements(list);
  for (CasNode* e : v)
    if (CasIsRelationOrTruthWord(e)) return CasFailArgs(v, kCasErrWrongArgumentType);
  const int32_t length = static_cast<int32_t>(v.size());
  std::vector<CasNode*> out;
  if (!shift) {
    // The remainder in C++ takes the sign of n, hence the added length: n = -1 with four elements
    // gives -1 + 4 = 3, and the result starts with the last element.
    const int32_t k = ((n % length) + length) % length;
    for (int32_t i = 0; i < length; ++i) out.push_back(v[(i + k) % length]);
  } else if (n == 0) {
    // The pointers pass to out; v still holds them but must not free them.
    out = v;
  } else if (n > -length && n < length) {
    for (int32_t i = 0; i < length; ++i) {
      const int32_t from = i + n;
      out.push_back(from >= 0 && from < length ? v[from] : CasNewNode(kOpUndefined, 0));
    }
    // Element i lands at position i - n. Those that fall outside the list were not handed to out
    // and are freed here; with n = 1 that is the first element.
    for (int32_t i = 0; i < length; ++i)
      if (i - n < 0 || i - n >= length) CasFreeTree(v[i]);
  } else {
    // A shift by the full length or more leaves no element in place, so the result is undefined
    // words in the same number.
    FreeAll(v);
    for (int32_t i = 0; i < length; ++i) out.push_back(CasNewNode(kOpUndefined, 0));
  }
  return ListOf(out);
}

}  // namespace

CasNode* CasRotateCommand(CasNode* node) { return Rearrange(node, false); }
CasNode* CasShiftCommand(CasNode* node) { return Rearrange(node, true); }

// The coefficients come highest power first, and x may be a scalar or a list of scalars.
CasNode* CasPolyEvalCommand(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.empty() || a.size() > 2) return CasFailArgs(a, kCasErrArgumentCount);
  // Without a second argument the polynomial is built in the variable x.
  if (a.size() == 1) a.push_back(CasNewVariableX());
  CasNode* x = a[1];
  if (IsList(x)) {
    if (x->count == 0) return CasFailArgs(a, kCasErrWrongArgumentType);
    for (uint32_t i = 0; i < x->count; ++i) {
      // The element is tested on a copy of its own, which is freed whatever the outcome.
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
  // The vector lets go of x here without freeing it. From this point x belongs to the local
  // variable, and a path that does not hand it on has to free it.
  a.clear();
  for (CasNode* e : c)
    if (const uint16_t code = ElementCode(e)) {
      CasFreeTree(x);
      return CasFailArgs(c, code);
    }
  // A constant polynomial does not depend on x, so a scalar x is dropped. For a list x the
  // coefficient and the list go to CasFill, so that no bare scalar is returned.
  if (c.size() == 1) {
    if (!IsList(x)) {
      CasFreeTree(x);
      return c[0];
    }
    CasNode* fill = CasNewNode(kOpFill, 0);
    CasAppendArg(fill, c[0]);
    CasAppendArg(fill, x);
    return CasFill(fill);
  }
  // From the last coefficient backwards: a_n + a_(n-1)·x + a_(n-2)·x² + ...
  const size_t n = c.size();
  CasNode* total = c[n - 1];
  c[n - 1] = nullptr;
  // For {2, 3, 4} at x = 5 the total starts at 4, then adds 3·5 to make 19 and 2·25 to make 69.
  for (size_t k = 1; k < n; ++k) {
    CasBreakCheck();
    // The first power is x itself, so no exponent 1 shows up in a held form. x is copied for each
    // term because the combination consumes its operands.
    CasNode* power = k == 1 ? CasCopyTree(x) : CasMatrixCombine(kOpPower, CasCopyTree(x), CasNewInteger(static_cast<int32_t>(k)));
    CasNode* term = CasMatrixCombine(kOpProduct, c[n - 1 - k], power);
    c[n - 1 - k] = nullptr;
    total = CasMatrixCombine(kOpSum, total, term);
  }
  CasFreeTree(x);
  return CasMatrixFinishAssistant(total);
}
