// sortA, sortD, max and min.
#include "algebra/matrix/lists/list_sorting.h"

#include <utility>
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/variables.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/tree_services.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "numbers/engine/engine_dispatch.h"

namespace {

// A null node counts as no list, so callers need no null test of their own.
bool IsList(const CasNode* n) { return n != nullptr && n->opcode == kOpList; }

// An element that is itself a list is refused here along with relations and truth words; sortA,
// sortD, max and min share this test.
bool IsBadElement(const CasNode* e) { return CasIsRelationOrTruthWord(e) || IsList(e); }

bool IsInfinite(const CasNode* k) { return CasIsPlusInfinity(k) || CasIsMinusInfinity(k); }

// The engine's built-in table for as long as the keys are computed; the
// previous mode comes back on every exit, a raise included.
class EngineModeScope {
 public:
  EngineModeScope() : saved_(BcdSetEngineMode(1)) {}
  ~EngineModeScope() { BcdSetEngineMode(saved_); }
  // A copy would restore the saved mode a second time from its own destructor, so copying is ruled
  // out.
  EngineModeScope(const EngineModeScope&) = delete;
  EngineModeScope& operator=(const EngineModeScope&) = delete;

 private:
  uint32_t saved_;
};

// Whether j is to stand before i in an ascending (descending) order, by
// the order code of the compared values and by the keys.
bool Before(int code, const CasNode* ki, const CasNode* kj, bool ascending) {
  // The comparison code that means "i and j stand the wrong way round": 1 when ascending, 2 when
  // descending.
  const int greater = ascending ? 1 : 2;
  if (code == greater) return true;
  // Code 3 is settled by the decimal keys. A key that is an infinity skips this step and is placed
  // by the tests below.
  if (code == 3 && ki->opcode == kOpReal && kj->opcode == kOpReal) {
    const int keys = CasCompareExpressions(ki, kj);
    if (keys == greater) return true;
  }
  // "Far" is the infinity that belongs at the end of the order, "near" the one that belongs at the
  // front. Ascending with keys ∞ and 5, j moves forward; with two infinities of the same sign, or
  // two finite keys, the result is false and the order stays, which keeps ties in place.
  const bool ki_far = ascending ? CasIsPlusInfinity(ki) : CasIsMinusInfinity(ki);
  const bool kj_far = ascending ? CasIsPlusInfinity(kj) : CasIsMinusInfinity(kj);
  if (ki_far && !kj_far) return true;
  const bool kj_near = ascending ? CasIsMinusInfinity(kj) : CasIsPlusInfinity(kj);
  return !IsInfinite(ki) && kj_near;
}

// Moves entry j of both vectors to position i (i < j), the entries between
// shifting up one place.
void MoveTo(std::vector<CasNode*>& x, std::vector<CasNode*>& k, size_t j, size_t i) {
  // Neighbour swaps rather than one exchange of i and j keep the passed entries in their relative
  // order. Both vectors must move together, since x[p] and k[p] describe the same element.
  for (size_t p = j; p > i; --p) {
    std::swap(x[p], x[p - 1]);
    std::swap(k[p], k[p - 1]);
  }
}

// Consumes both lists, which must have equal length. Ascending, {3, 1, 2} becomes {1, 3, 2} in the
// front pass and {1, 2, 3} in the second.
CasNode* Sort(CasNode* list, CasNode* keys, bool ascending) {
  std::vector<CasNode*> x = CasTakeCommandArgs(list);
  std::vector<CasNode*> k = CasTakeCommandArgs(keys);
  // Front: the elements themselves are compared with the first one.
  for (bool moved = true; moved && x.size() > 1;) {
    CasBreakCheck();
    moved = false;
    // After a move the scan starts over, because the new first element has not yet been compared
    // with the whole rest.
    for (size_t j = 1; j < x.size(); ++j)
      if (Before(CasCompareExpressions(x[0], x[j]), k[0], k[j], ascending)) {
        MoveTo(x, k, j, 0);
        moved = true;
        break;
      }
  }
  // Rest: by the keys. After a move the search restarts at the position
  // just filled; the positions before it see the same later elements, so
  // restarting there gives the same order at quadratic cost.
  for (size_t i = 1; i < x.size();) {
    CasBreakCheck();
    bool moved = false;
    for (size_t j = i + 1; j < x.size(); ++j)
      if (Before(CasCompareExpressions(k[i], k[j]), k[i], k[j], ascending)) {
        MoveTo(x, k, j, i);
        moved = true;
        break;
      }
    // The position advances once no later element belongs before it; until then i stays and is
    // filled again.
    if (!moved) ++i;
  }
  // The elements pass into the new list, while the keys served just for ordering and are freed.
  CasNode* out = CasNewNode(kOpList, 0);
  for (CasNode* e : x) CasAppendArg(out, e);
  for (CasNode* e : k) CasFreeTree(e);
  return CasUpdateConstantFlag(out);
}

// The real-mode check runs while the node is still whole; after its arguments are taken, failures
// must release the vector instead.
CasNode* SortCommand(CasNode* node, bool ascending) {
  if (const uint16_t code = CasNonRealCode(node)) return CasFailWith(node, code);
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1) return CasFailArgs(a, kCasErrArgumentCount);
  if (!IsList(a[0]) || CasIsNestedAggregate(a[0]) != 0) return CasFailArgs(a, kCasErrWrongArgumentType);
  CasNode* list = a[0];
  // An empty list is its own sorted result and is handed back before keys are computed.
  if (list->count == 0) return list;
  for (uint32_t i = 0; i < list->count; ++i) {
    CasNode* e = CasCopyArg(list, i);
    const bool bad = IsBadElement(e);
    CasFreeTree(e);
    if (bad) return CasFailArgs(a, kCasErrWrongArgumentType);
  }
  CasNode* keys = CasListApproxKeys(list);
  if (keys->opcode != kOpList) {
    // The list is still owned here, as computing the keys only read it. This call releases it, and
    // the Undefined node or error word in keys becomes the answer.
    CasFailArgs(a, 0);
    return keys;
  }
  return ascending ? CasSortAscending(list, keys) : CasSortDescending(list, keys);
}

// The unsigned infinity in place of an unsigned infinity, result word or
// Undefined node.
CasNode* Settled(CasNode* x) {
  if (CasIsUnsignedInfinity(x) || x->opcode == kOpResultWord || x->opcode == kOpUndefined) {
    CasFreeTree(x);
    return CasUnsignedInfinity();
  }
  return x;
}

CasNode* ExtremeOf2(CasNode* a, CasNode* b, bool larger) {
  // The comparison must come first, since Settled may free a or b and put another node in its
  // place.
  const int c = CasCompareForExtreme(a, b);
  a = Settled(a);
  b = Settled(b);
  if (c == 0) return CasNewBinary(larger ? kOpMax : kOpMin, a, b);
  // For max(2, 5) the difference is negative, so c is -1, first is false and 5 is kept. A
  // difference of 0 gives c = 1, so on a tie max keeps a and min keeps b.
  const bool first = (c == 1) == larger;
  CasFreeTree(first ? b : a);
  return first ? a : b;
}

CasNode* ExtremeCommand(CasNode* node, bool larger) {
  if (const uint16_t code = CasNonRealCode(node)) return CasFailWith(node, code);
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.empty() || a.size() > 2) return CasFailArgs(a, kCasErrArgumentCount);
  for (CasNode* arg : a)
    if (arg->opcode == kOpMatrix || CasIsRelationOrTruthWord(arg)) return CasFailArgs(a, kCasErrWrongArgumentType);
  for (CasNode* arg : a)
    if (IsList(arg)) {
      // Refusing empty lists here guarantees that the one-list case below has a first element to
      // start from.
      if (arg->count == 0 || CasIsNestedAggregate(arg) != 0) return CasFailArgs(a, kCasErrWrongArgumentType);
      for (uint32_t i = 0; i < arg->count; ++i) {
        CasNode* e = CasCopyArg(arg, i);
        const bool bad = IsBadElement(e);
        CasFreeTree(e);
        if (bad) return CasFailArgs(a, kCasErrWrongArgumentType);
      }
    }
  if (a.size() == 1) {
    if (!IsList(a[0])) return a[0];
    std::vector<CasNode*> v = CasTakeCommandArgs(a[0]);
    CasNode* best = v[0];
    for (size_t i = 1; i < v.size(); ++i) {
      CasBreakCheck();
      // An undecided pair leaves a held max or min node, which then is the left operand of the
      // next comparison.
      best = ExtremeOf2(best, v[i], larger);
    }
    return best;
  }
  if (IsList(a[0]) && IsList(a[1]) && a[0]->count != a[1]->count) return CasFailArgs(a, kCasErrInvalidDimension);
  if (!IsList(a[0]) && !IsList(a[1])) return ExtremeOf2(a[0], a[1], larger);
  // With one list and one plain value, the value is paired with each list element: max({1, 5}, 3)
  // gives {3, 5}.
  const uint32_t n = IsList(a[0]) ? a[0]->count : a[1]->count;
  CasNode* out = CasNewNode(kOpList, 0);
  for (uint32_t i = 0; i < n; ++i) {
    CasBreakCheck();
    // ExtremeOf2 consumes its operands, so it gets copies; the plain value is needed again in the
    // next round, and the originals are released after the loop.
    CasNode* x = IsList(a[0]) ? CasCopyArg(a[0], i) : CasCopyTree(a[0]);
    CasNode* y = IsList(a[1]) ? CasCopyArg(a[1], i) : CasCopyTree(a[1]);
    CasAppendArg(out, ExtremeOf2(x, y, larger));
  }
  CasFailArgs(a, 0);
  return CasUpdateConstantFlag(out);
}

}  // namespace

CasNode* CasListApproxKeys(const CasNode* list) {
  EngineModeScope engine;
  CasNode* keys = CasNewNode(kOpList, 0);
  for (uint32_t i = 0; i < list->count; ++i) {
    CasNode* k = CasApproximateTree(CasCopyArg(list, i));
    // This test must precede the one for non-real keys, which would otherwise turn these values
    // into a domain error. The first unsuitable element decides the answer.
    if (CasIsUnsignedInfinity(k) || k->opcode == kOpResultWord || k->opcode == kOpUndefined) {
      CasFreeTree(k);
      CasFreeTree(keys);
      return CasNewNode(kOpUndefined, 0);
    }
    if (k->opcode != kOpReal && !IsInfinite(k)) {
      CasFreeTree(k);
      CasFreeTree(keys);
      return CasNewResultWord(kCasErrDomain);
    }
    CasAppendArg(keys, k);
  }
  return keys;
}

CasNode* CasSortAscending(CasNode* list, CasNode* keys) { return Sort(list, keys, true); }
CasNode* CasSortDescending(CasNode* list, CasNode* keys) { return Sort(list, keys, false); }

int CasCompareForExtreme(const CasNode* a, const CasNode* b) {
  // The subtraction works on copies because a and b remain with the caller, which goes on to use
  // them.
  CasNode* d = CasApproximateTree(CasSub(CasCopyTree(a), CasCopyTree(b)));
  int c = 0;
  // A zero difference counts as 1, not 0, because 0 is reserved for "undecided" and would leave a
  // held max or min for equal values.
  if (d->opcode == kOpReal) c = CasNumberSign(d) < 0 ? -1 : 1;
  else if (CasIsPlusInfinity(d)) c = 1;
  else if (CasIsMinusInfinity(d)) c = -1;
  CasFreeTree(d);
  return c;
}

CasNode* CasMaxOf2(CasNode* a, CasNode* b) { return ExtremeOf2(a, b, true); }
CasNode* CasMinOf2(CasNode* a, CasNode* b) { return ExtremeOf2(a, b, false); }

CasNode* CasSortACommand(CasNode* node) { return SortCommand(node, true); }
CasNode* CasSortDCommand(CasNode* node) { return SortCommand(node, false); }
CasNode* CasMaxCommand(CasNode* node) { return ExtremeCommand(node, true); }
CasNode* CasMinCommand(CasNode* node) { return ExtremeCommand(node, false); }
