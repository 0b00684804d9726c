// mean, median, mode, percentile and the quartiles. Values and frequencies
// are worked on as vectors of element trees; sums and quotients are built
// with CasMatrixCombine, so that Assistant mode gets held forms. Errors are
// returned as error words; Undefined is a value.
#include "algebra/matrix/lists/list_statistics.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/matrix/lists/list_arguments.h"
#include "algebra/matrix/lists/list_sorting.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

using Items = std::vector<CasNode*>;

void FreeAll(Items& v) {
  for (CasNode*& e : v) CasFreeTree(e);
  v.clear();
}

CasNode* Fail2(Items& a, Items& b, uint16_t code) {
  FreeAll(b);
  return CasFailArgs(a, code);
}

void FreeBoth(Items& a, Items& b) {
  FreeAll(a);
  FreeAll(b);
}

CasNode* Undefined() { return CasNewNode(kOpUndefined, 0); }

CasNode* ListOf(Items& items) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (CasNode*& e : items) CasAppendArg(list, e);
  items.clear();
  return CasUpdateConstantFlag(list);
}

CasNode* Plus(CasNode* a, CasNode* b) { return CasMatrixCombine(kOpSum, a, b); }
CasNode* Times(CasNode* a, CasNode* b) { return CasMatrixCombine(kOpProduct, a, b); }
CasNode* Over(CasNode* a, CasNode* b) { return CasMatrixCombine(kOpDivision, a, b); }

// (a + b)/2, held in Assistant mode.
CasNode* MeanOf2(const CasNode* a, const CasNode* b) {
  return CasMatrixFinishAssistant(Over(Plus(Copy(a), Copy(b)), CasIntTwo()));
}

// The sign of a value: -1, 0 or 1, or 2 when it cannot be decided (a value
// that does not approximate to a real or an infinity). Only read.
int SignOf(const CasNode* x) {
  if (CasIsZero(x)) return 0;
  if (CasIsPlusInfinity(x)) return 1;
  if (CasIsMinusInfinity(x)) return -1;
  if (x->opcode == kOpInteger || x->opcode == kOpFraction || x->opcode == kOpReal) return CasNumberSign(x);
  CasNode* a = CasApproximateTree(CasCopyTree(x));
  int sign = 2;
  if (a->opcode == kOpReal) sign = CasNumberSign(a);
  else if (CasIsPlusInfinity(a)) sign = 1;
  else if (CasIsMinusInfinity(a)) sign = -1;
  CasFreeTree(a);
  return sign;
}

// The sign of a − b (both only read).
int CompareValues(const CasNode* a, const CasNode* b) {
  CasNode* d = CasSub(Copy(a), Copy(b));
  const int sign = SignOf(d);
  CasFreeTree(d);
  return sign;
}

// Decimal reals among the frequencies made fractions.
void FrequenciesToFractions(Items& f) {
  for (CasNode*& w : f) w = CasRealsToFractions(w);
}

// The pairs whose frequency is 0 removed.
void DropZeroFrequencies(Items& x, Items& f) {
  Items kx, kf;
  for (size_t i = 0; i < x.size(); ++i) {
    if (CasIsZero(f[i])) {
      CasFreeTree(x[i]);
      CasFreeTree(f[i]);
      continue;
    }
    kx.push_back(x[i]);
    kf.push_back(f[i]);
  }
  x = kx;
  f = kf;
}

// Where a key stands: minus infinity, a real, plus infinity.
int KeyClass(const CasNode* k) { return CasIsMinusInfinity(k) ? 0 : CasIsPlusInfinity(k) ? 2 : 1; }

bool KeyLess(const CasNode* a, const CasNode* b) {
  const int ca = KeyClass(a), cb = KeyClass(b);
  if (ca != cb) return ca < cb;
  return ca == 1 && CasRealLess(CasRealValue(a), CasRealValue(b)) != 0;
}

// The vector form of CasSortByApprox: x sorted by the approximations of
// keys (the keys replaced by them), parallel permuted alike. nullptr when
// sorted, else the Undefined node or the error word, nothing changed.
CasNode* SortItems(Items& keys, Items* parallel) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (CasNode* k : keys) CasAppendArg(list, CasCopyTree(k));
  CasNode* approx = CasListApproxKeys(list);
  CasFreeTree(list);
  if (approx->opcode != kOpList) return approx;
  Items a = CasTakeCommandArgs(approx);
  std::vector<size_t> order(a.size());
  std::iota(order.begin(), order.end(), size_t{0});
  CasBreakCheck();
  std::stable_sort(order.begin(), order.end(), [&a](size_t i, size_t j) { return KeyLess(a[i], a[j]); });
  Items sortedKeys, sortedParallel;
  for (size_t i : order) {
    sortedKeys.push_back(a[i]);
    if (parallel != nullptr) sortedParallel.push_back((*parallel)[i]);
  }
  FreeAll(keys);
  keys = sortedKeys;
  if (parallel != nullptr) *parallel = sortedParallel;
  return nullptr;
}

// x sorted by value (exact values kept): the keys are copies of x.
CasNode* SortData(Items& x, Items& f) {
  Items keys;
  for (CasNode* e : x) keys.push_back(CasCopyTree(e));
  Items tags;
  for (size_t i = 0; i < x.size(); ++i) tags.push_back(CasNewIntegerFromInt32(static_cast<int32_t>(i)));
  if (CasNode* fail = SortItems(keys, &tags)) {
    FreeAll(keys);
    FreeAll(tags);
    return fail;
  }
  FreeAll(keys);
  Items sx, sf;
  for (CasNode* t : tags) {
    const size_t i = static_cast<size_t>(CasNodeToInt16(t));
    sx.push_back(x[i]);
    if (!f.empty()) sf.push_back(f[i]);
  }
  FreeAll(tags);
  x = sx;
  if (!f.empty()) f = sf;
  return nullptr;
}

// The list sorted by sortA (an error word or Undefined comes back as a
// non-list).
CasNode* SortedBySortA(CasNode* list) { return CasSortACommand(CasNewUnary(kOpSortA, list)); }

// The sum of the frequencies, evaluated.
CasNode* Total(const Items& f) {
  CasNode* t = CasIntZero();
  for (const CasNode* w : f) t = CasAdd(t, Copy(w));
  return t;
}

bool IsInfiniteOrWord(const CasNode* x) {
  return CasIsPlusInfinity(x) || CasIsMinusInfinity(x) || CasIsUnsignedInfinity(x) || x->opcode == kOpResultWord ||
         x->opcode == kOpUndefined;
}

// The median of sorted values with frequencies (all kept); *position is
// the 1-based position of the value where it was found. The first
// frequency is valid; the others are checked here (error word 16).
CasNode* MedianByFrequency(const Items& x, const Items& f, size_t* position) {
  *position = 1;
  for (size_t k = 1; k < f.size(); ++k)
    if (CasIsBadFrequency(f[k], nullptr)) return CasNewResultWord(kCasErrDomain);
  CasNode* h = CasDiv(Total(f), CasIntTwo());
  if (IsInfiniteOrWord(h) || CasIsZero(h)) {
    CasFreeTree(h);
    return Undefined();
  }
  CasNode* d = CasSub(h, Copy(f[0]));
  for (size_t k = 0;;) {
    CasBreakCheck();
    const int s = SignOf(d);
    if (s < 0 || s == 2 || k + 1 >= x.size()) {
      CasFreeTree(d);
      *position = k + 1;
      return Copy(x[k]);
    }
    if (s == 0) {
      CasFreeTree(d);
      *position = k + 1;
      return MeanOf2(x[k], x[k + 1]);
    }
    ++k;
    d = CasSub(d, Copy(f[k]));
  }
}

// The lower half for the first quartile (integer frequencies): the values
// up to position with their cumulative frequency capped at floor(T/2),
// zero frequencies dropped; nothing changes when T = 1.
void LowerHalfByFrequency(Items& x, Items& f, size_t position, const std::vector<int32_t>& cumulative) {
  const int32_t total = cumulative.back(), cap = total / 2;
  while (x.size() > position) {
    CasFreeTree(x.back());
    CasFreeTree(f.back());
    x.pop_back();
    f.pop_back();
  }
  if (total == 1) return;
  for (size_t k = 0; k < f.size(); ++k) {
    const int32_t before = k == 0 ? 0 : cumulative[k - 1];
    if (cumulative[k] <= cap) continue;
    CasFreeTree(f[k]);
    f[k] = CasNewIntegerFromInt32(std::max(cap - before, 0));
  }
  DropZeroFrequencies(x, f);
}

// The value at 0-based position q of the expanded data (cumulative
// integer frequencies); the last value beyond the end.
size_t IndexAtPosition(const std::vector<int32_t>& cumulative, int32_t q) {
  for (size_t k = 0; k < cumulative.size(); ++k)
    if (cumulative[k] > q) return k;
  return cumulative.size() - 1;
}

// Integer frequencies as numbers; false when one is no integer or the
// total exceeds 32767 (*overflow then set for the total).
bool IntegerFrequencies(const Items& f, std::vector<int32_t>* cumulative, bool* overflow) {
  int32_t sum = 0;
  *overflow = false;
  for (const CasNode* w : f) {
    if (w->opcode != kOpInteger) return false;
    const int32_t v = CasNodeToInt16(w);
    if (v < 0) return false;
    sum += v;
    if (sum > 32767) {
      *overflow = true;
      return false;
    }
    cumulative->push_back(sum);
  }
  return true;
}

// The arguments of a command with one or two lists: the checks of the
// statistics commands (list arguments, one length, element check over the
// data; with check_frequencies over the frequencies too). 0 when they fit.
uint16_t TakeDataAndFrequencies(std::vector<CasNode*>& a, Items* x, Items* f, bool check_frequencies) {
  if (a.size() != 1 && a.size() != 2) return kCasErrArgumentCount;
  for (CasNode* arg : a)
    if (const uint16_t code = CasListArgumentCode(arg)) return code;
  if (a.size() == 2 && a[0]->count != a[1]->count) return kCasErrInvalidDimension;
  if (const uint16_t code = CasListElementsCode(a[0])) return code;
  if (a.size() == 2 && check_frequencies)
    if (const uint16_t code = CasListElementsCode(a[1])) return code;
  *x = CasTakeCommandArgs(a[0]);
  if (a.size() == 2) *f = CasTakeCommandArgs(a[1]);
  a.clear();
  return 0;
}

}  // namespace

CasNode* CasSortByApprox(CasNode** keys, CasNode** parallel) {
  Items k = CasTakeCommandArgs(CasCopyTree(*keys));
  Items p = CasTakeCommandArgs(CasCopyTree(*parallel));
  if (CasNode* fail = SortItems(k, &p)) {
    FreeAll(k);
    FreeAll(p);
    return fail;
  }
  CasFreeTree(*keys);
  CasFreeTree(*parallel);
  *keys = ListOf(k);
  *parallel = ListOf(p);
  return nullptr;
}

int CasIsBadFrequency(const CasNode* f, bool* integers) {
  if (CasIsZero(f)) return 0;
  CasNode* a = CasApproximateTree(CasCopyTree(f));
  int bad = 1;
  if (a->opcode == kOpReal) {
    OBCD low, high;
    CasRealFromText(&low, "1E-10");
    CasRealFromText(&high, "1E10");
    const OBCD v = CasRealValue(a);
    bad = CasRealGreater(v, low) != 0 && CasRealLess(v, high) != 0 ? 0 : 1;
  }
  CasFreeTree(a);
  if (bad == 0 && integers != nullptr && f->opcode != kOpInteger && !CasIsIntegral(f)) *integers = false;
  return bad;
}

CasNode* CasMeanCommand(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  Items x, f;
  if (const uint16_t code = TakeDataAndFrequencies(a, &x, &f, true)) return CasFailArgs(a, code);
  if (f.empty()) {
    const int32_t n = static_cast<int32_t>(x.size());
    CasNode* sum = nullptr;
    for (CasNode*& e : x) {
      CasBreakCheck();
      sum = sum == nullptr ? e : Plus(sum, e);
      e = nullptr;
    }
    x.clear();
    sum = CasMatrixFinishAssistant(sum);
    return CasMatrixFinishAssistant(Over(sum, CasNewIntegerFromInt32(n)));
  }
  for (CasNode* w : f)
    if (const uint16_t code = CasFrequencyCode(w)) return Fail2(x, f, code);
  CasNode* total = Total(f);
  CasNode* sum = nullptr;
  for (size_t i = 0; i < x.size(); ++i) {
    CasBreakCheck();
    if (CasIsZero(f[i])) continue;
    CasNode* term = Times(x[i], f[i]);
    x[i] = f[i] = nullptr;
    sum = sum == nullptr ? term : Plus(sum, term);
  }
  FreeAll(x);
  FreeAll(f);
  if (sum == nullptr || CasIsZero(total) || IsInfiniteOrWord(total)) {
    CasFreeTree(sum);
    CasFreeTree(total);
    return Undefined();
  }
  return CasMatrixFinishAssistant(Over(sum, total));
}

CasNode* CasMedianCommand(CasNode* node) {
  if (const uint16_t code = CasNonRealCode(node)) return CasFailWith(node, code);
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() == 1) {
    if (const uint16_t code = CasListArgumentCode(a[0])) return CasFailArgs(a, code);
    CasNode* sorted = SortedBySortA(a[0]);
    if (sorted->opcode != kOpList) return sorted;
    const uint32_t n = sorted->count;
    CasNode* out = n % 2 == 1 ? CasCopyTree(CasGetArg(sorted, n / 2))
                              : MeanOf2(CasGetArg(sorted, n / 2 - 1), CasGetArg(sorted, n / 2));
    CasFreeTree(sorted);
    return out;
  }
  Items x, f;
  if (const uint16_t code = TakeDataAndFrequencies(a, &x, &f, true)) return CasFailArgs(a, code);
  if (CasNode* fail = SortData(x, f)) {
    FreeBoth(x, f);
    return fail;
  }
  FrequenciesToFractions(f);
  DropZeroFrequencies(x, f);
  if (x.empty()) return Undefined();
  if (CasIsBadFrequency(f[0], nullptr)) return Fail2(x, f, kCasErrDomain);
  size_t position = 0;
  CasNode* out = MedianByFrequency(x, f, &position);
  FreeAll(x);
  FreeAll(f);
  return out;
}

CasNode* CasModeCommand(CasNode* node) {
  if (const uint16_t code = CasNonRealCode(node)) return CasFailWith(node, code);
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  Items x, f;
  if (const uint16_t code = TakeDataAndFrequencies(a, &x, &f, false)) return CasFailArgs(a, code);
  if (f.empty()) {
    for (size_t i = 0; i < x.size(); ++i) f.push_back(CasIntOne());
  } else {
    for (CasNode* w : f) {
      if (CasListElementCode(w) != 0) return Fail2(x, f, kCasErrWrongArgumentType);
      if (IsInfiniteOrWord(w) || CasFrequencyCode(w) != 0) return Fail2(x, f, kCasErrDomain);
    }
  }
  // Equal values merged into the first, their frequencies added.
  Items mx, mf;
  for (size_t i = 0; i < x.size(); ++i) {
    CasBreakCheck();
    size_t j = 0;
    for (; j < mx.size(); ++j)
      if (CasTreesEqual(mx[j], x[i]) || CompareValues(mx[j], x[i]) == 0) break;
    if (j < mx.size()) {
      mf[j] = CasAdd(mf[j], f[i]);
      CasFreeTree(x[i]);
    } else {
      mx.push_back(x[i]);
      mf.push_back(f[i]);
    }
  }
  x = mx;
  f = mf;
  // Sorted by frequency; the modes are the values of the largest one, in
  // the order they stand.
  if (CasNode* fail = SortItems(f, &x)) {
    FreeBoth(x, f);
    return fail;
  }
  if (CasIsZero(f.back())) return FreeBoth(x, f), Undefined();
  Items modes;
  for (size_t i = 0; i < x.size(); ++i)
    if (CompareValues(f[i], f.back()) == 0) {
      modes.push_back(x[i]);
      x[i] = nullptr;
    }
  FreeAll(x);
  FreeAll(f);
  if (modes.size() == 1) return modes[0];
  return ListOf(modes);
}

namespace {

// The percent argument: 43 unless integral, 16 above 100 (a negative value
// counts as too large).
uint16_t PercentArgument(CasNode** slot, int32_t* p) {
  CasNode* v = *slot;
  if (v->opcode == kOpReal && CasIsIntegral(v)) {
    *slot = CasNewIntegerFromReal(CasRealValue(v));
    CasFreeTree(v);
  }
  if ((*slot)->opcode != kOpInteger) return kCasErrWrongArgumentType;
  const uint16_t value = static_cast<uint16_t>(CasNodeToInt16(*slot));
  if (value > 100) return kCasErrDomain;
  *p = value;
  return 0;
}

// x·(100 − r)/100 + y·r/100.
CasNode* Between(const CasNode* x, const CasNode* y, int32_t r) {
  CasNode* a = Over(Times(Copy(x), CasNewIntegerFromInt32(100 - r)), CasNewIntegerFromInt32(100));
  CasNode* b = Over(Times(Copy(y), CasNewIntegerFromInt32(r)), CasNewIntegerFromInt32(100));
  return CasMatrixFinishAssistant(Plus(a, b));
}

}  // namespace

CasNode* CasPercentileCommand(CasNode* node) {
  if (const uint16_t code = CasNonRealCode(node)) return CasFailWith(node, code);
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 2 && a.size() != 3) return CasFailArgs(a, kCasErrArgumentCount);
  int32_t p = 0;
  if (const uint16_t code = PercentArgument(&a.back(), &p)) return CasFailArgs(a, code);
  CasFreeTree(a.back());
  a.pop_back();
  if (a.size() == 1) {
    if (const uint16_t code = CasListArgumentCode(a[0])) return CasFailArgs(a, code);
    CasNode* sorted = SortedBySortA(a[0]);
    if (sorted->opcode != kOpList) return sorted;
    const int32_t n = sorted->count;
    CasNode* out = nullptr;
    if (n == 1) {
      out = CasCopyTree(CasGetArg(sorted, 0));
    } else {
      const int32_t t = (n - 1) * p, i = t / 100, r = t % 100;
      out = r == 0 ? CasCopyTree(CasGetArg(sorted, i)) : Between(CasGetArg(sorted, i), CasGetArg(sorted, i + 1), r);
    }
    CasFreeTree(sorted);
    return out;
  }
  Items x, f;
  if (const uint16_t code = TakeDataAndFrequencies(a, &x, &f, true)) return CasFailArgs(a, code);
  for (CasNode*& w : f) {
    if (w->opcode == kOpReal && CasIsIntegral(w)) {
      CasNode* integer = CasNewIntegerFromReal(CasRealValue(w));
      CasFreeTree(w);
      w = integer;
    }
    if (w->opcode != kOpInteger || CasNumberSign(w) < 0) return Fail2(x, f, kCasErrDomain);
  }
  std::vector<int32_t> cumulative;
  bool overflow = false;
  if (!IntegerFrequencies(f, &cumulative, &overflow) || overflow) return Fail2(x, f, kCasErrOverflow);
  if (cumulative.back() == 0) return FreeBoth(x, f), Undefined();
  const int32_t total = cumulative.back();
  if (CasNode* fail = SortData(x, f)) {
    FreeBoth(x, f);
    return fail;
  }
  DropZeroFrequencies(x, f);
  if (x.size() == 1) {
    CasNode* out = x[0];
    x[0] = nullptr;
    FreeAll(f);
    return out;
  }
  cumulative.clear();
  IntegerFrequencies(f, &cumulative, &overflow);
  const int32_t t = (total - 1) * p, i = t / 100 + 1, r = t % 100;
  CasNode* out = nullptr;
  for (size_t k = 0; k < x.size() && out == nullptr; ++k) {
    if (i > cumulative[k]) continue;
    if (i == cumulative[k] && r != 0 && k + 1 < x.size()) out = Between(x[k], x[k + 1], r);
    else out = Copy(x[k]);
  }
  if (out == nullptr) out = Copy(x.back());
  FreeAll(x);
  FreeAll(f);
  return out;
}

namespace {

// The quartile of a sorted list of n values (kept) by the rule table;
// third selects the third quartile.
CasNode* QuartileOfList(const CasNode* s, bool third, bool on_data) {
  const int32_t n = s->count;
  auto at = [s](int32_t k) { return CasGetArg(const_cast<CasNode*>(s), static_cast<uint32_t>(k - 1)); };
  if (n == 1) return CasCopyTree(at(1));
  const int32_t h = n / 2, n2 = n + n % 2;
  if (!third) {
    if (h % 2 == 1) return CasCopyTree(at((h + 1) / 2));
    if (!on_data) return MeanOf2(at(h / 2), at(h / 2 + 1));
    return CasCopyTree(at(n % 2 == 1 ? h / 2 + 1 : h / 2));
  }
  if (h % 2 == 1) return CasCopyTree(at(h / 2 + n2 / 2 + 1));
  if (!on_data) return MeanOf2(at(h / 2 + n2 / 2), at(h / 2 + n2 / 2 + 1));
  return CasCopyTree(at(h / 2 + n2 / 2));
}

// The quartile of sorted values with non-zero frequencies by the relative
// frequencies: the first value whose cumulative relative frequency exceeds
// q (on data also one that reaches it; otherwise reaching it gives the mean
// with the next value).
CasNode* QuartileByRelativeFrequency(const Items& x, const Items& f, bool third, bool on_data) {
  CasNode* total = Total(f);
  if (IsInfiniteOrWord(total) || CasIsZero(total)) {
    CasFreeTree(total);
    return CasNewResultWord(kCasErrDomain);
  }
  CasNode* q = CasNewRational(third ? 3 : 1, 4);
  CasNode* cumulative = CasIntZero();
  CasNode* out = nullptr;
  for (size_t k = 0; k < x.size() && out == nullptr; ++k) {
    CasBreakCheck();
    cumulative = CasAdd(cumulative, CasDiv(Copy(f[k]), Copy(total)));
    const int s = CompareValues(cumulative, q);
    if (s == 1 || (s == 0 && on_data)) out = Copy(x[k]);
    else if (s == 0) out = k + 1 < x.size() ? MeanOf2(x[k], x[k + 1]) : Copy(x[k]);
  }
  CasFreeTree(cumulative);
  CasFreeTree(q);
  CasFreeTree(total);
  return out != nullptr ? out : Undefined();
}

CasNode* QuartileCommand(CasNode* node, bool third) {
  if (const uint16_t code = CasNonRealCode(node)) return CasFailWith(node, code);
  const bool on_data = CasShellGetSetupFlag(kSetupQuartileRule) != 0;
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() == 1) {
    if (const uint16_t code = CasListArgumentCode(a[0])) return CasFailArgs(a, code);
    CasNode* sorted = SortedBySortA(a[0]);
    if (sorted->opcode != kOpList) return sorted;
    CasNode* out = QuartileOfList(sorted, third, on_data);
    CasFreeTree(sorted);
    return out;
  }
  Items x, f;
  if (const uint16_t code = TakeDataAndFrequencies(a, &x, &f, true)) return CasFailArgs(a, code);
  FrequenciesToFractions(f);
  bool integers = true;
  for (CasNode* w : f)
    if (CasIsBadFrequency(w, &integers)) return Fail2(x, f, kCasErrDomain);
  if (CasNode* fail = SortData(x, f)) {
    FreeBoth(x, f);
    return fail;
  }
  DropZeroFrequencies(x, f);
  if (x.empty()) return CasNewResultWord(kCasResultUndefined);
  if (x.size() == 1) {
    CasNode* out = x[0];
    x[0] = nullptr;
    FreeAll(f);
    return out;
  }
  std::vector<int32_t> cumulative;
  bool overflow = false;
  const bool whole = integers && IntegerFrequencies(f, &cumulative, &overflow);
  if (overflow && !on_data) return Fail2(x, f, kCasErrOverflow);
  CasNode* out = nullptr;
  if (on_data || !whole) {
    out = QuartileByRelativeFrequency(x, f, third, on_data);
  } else if (!third) {
    size_t position = 0;
    CasNode* median = MedianByFrequency(x, f, &position);
    CasFreeTree(median);
    LowerHalfByFrequency(x, f, position, cumulative);
    if (x.empty()) {
      out = Undefined();
    } else {
      out = MedianByFrequency(x, f, &position);
    }
  } else {
    const int32_t total = cumulative.back(), h = total / 2, n2 = total + total % 2, p = h / 2 + n2 / 2;
    if (h % 2 == 1) {
      out = Copy(x[IndexAtPosition(cumulative, p)]);
    } else {
      const size_t k1 = IndexAtPosition(cumulative, p - 1), k2 = IndexAtPosition(cumulative, p);
      out = k1 == k2 ? Copy(x[k1]) : MeanOf2(x[k1], x[k2]);
    }
  }
  FreeAll(x);
  FreeAll(f);
  return out;
}

}  // namespace

CasNode* CasQ1Command(CasNode* node) { return QuartileCommand(node, false); }
CasNode* CasQ3Command(CasNode* node) { return QuartileCommand(node, true); }
