// finCalc: reading the kind, the variable, the values and the settings,
// element-wise application over list-valued values, and the calls into the
// engine by kind.
#include "algebra/matrix/financial/fin_calc_command.h"

#include <cstring>
#include <vector>

#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/matrix/financial/amortization.h"
#include "algebra/matrix/financial/bonds.h"
#include "algebra/matrix/financial/break_even.h"
#include "algebra/matrix/financial/cash_flow.h"
#include "algebra/matrix/financial/day_counts.h"
#include "algebra/matrix/financial/depreciation.h"
#include "algebra/matrix/financial/fin_calc_distributions.h"
#include "algebra/matrix/financial/fin_calc_names.h"
#include "algebra/matrix/financial/fin_conventions.h"
#include "algebra/matrix/financial/fin_values.h"
#include "algebra/matrix/financial/financial_format.h"
#include "algebra/matrix/financial/prices.h"
#include "algebra/matrix/financial/time_value.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"

using namespace fin;

namespace {

constexpr int kMaxValues = 10;
// Cash flows past the 80th are dropped without an error and are not checked for type.
constexpr int kMaxFlows = 80;
constexpr uint16_t kDimension = 9;
constexpr uint16_t kOverflow = 15;
constexpr uint16_t kDomain = 16;
constexpr uint16_t kCantSolve = 27;
constexpr uint16_t kWrongType = 43;
constexpr uint16_t kArgumentCount = 45;
constexpr uint16_t kUndefinedWord = 251;

// Values each kind takes (-1: no calculation).
constexpr int kValueCounts[17] = {3, 7, 1, 7, 2, 3, 3, 6, 7, 7, 3, 4, 3, 5, -1, 6, 10};

// In this mode a failed calculation mostly answers word 251 in place of its own code, and a call
// that still holds a variable is kept as it stands.
bool AppMode() { return CasInAppEvaluation() != 0; }

// The first argument is stored apart from the others, so index 3 means the cell list is advanced
// twice. The result is null past the end, and the node returned still belongs to the tree.
CasNode* Arg(const CasNode* node, int index) {
  if (index == 0) return CasFirstArg(node);
  const CasArgCell* c = CasRestCells(node);
  for (int i = 1; i < index && c != nullptr; ++i) c = CasCellNext(c);
  return c != nullptr ? CasCellItem(c) : nullptr;
}

// The pointers are borrowed from the list and become invalid once it is freed.
std::vector<CasNode*> Elements(const CasNode* list) {
  std::vector<CasNode*> out;
  for (int i = 0; i < list->count; ++i) out.push_back(Arg(list, i));
  return out;
}

// Used for calls that cannot be calculated yet because a variable remains in them; the same node
// goes back to the evaluator.
CasNode* Final(CasNode* node) {
  node->flags |= kCasFinal;
  return node;
}

CasNode* Word(CasNode* node, uint16_t code) {
  CasFreeTree(node);
  return CasNewResultWord(code);
}

// The settings a calculation reads.
struct Settings {
  // These initial values stay in force for each field that neither the format settings nor a
  // settings list fills in.
  int32_t base = 0, payment = 0, odd = 2, comp = 0, interval = 1, profit = 0, breakEven = 0;
};

// Loads just the fields that the kind passes on to the engine. Dispatch calls it when no settings
// list was given, and for kinds 15 and 16 in any case.
void DefaultSettings(int kind, int var, Settings* s) {
  switch (kind) {
    case 0:
    case 6:
    case 15:
      s->base = FinancialFormatGet(1);
      break;
    case 1:
      s->payment = FinancialFormatGet(0);
      s->odd = FinancialFormatGet(2);
      break;
    case 3:
      s->payment = FinancialFormatGet(0);
      break;
    case 8:
      s->base = FinancialFormatGet(1);
      s->comp = FinancialFormatGet(3);
      s->interval = FinancialFormatGet(4);
      break;
    case 9:
      s->profit = FinancialFormatGet(5);
      s->breakEven = FinancialFormatGet(6);
      break;
    case 16:
      s->base = FinancialFormatGet(1);
      s->comp = FinancialFormatGet(3);
      // For kind 16 the variable itself picks the interval, so format setting 4 is not consulted:
      // variables 0 and 1 use 0, higher ones use 1.
      s->interval = var >= 2 ? 1 : 0;
      break;
    default:
      break;
  }
}

// The settings list of kinds 0, 1, 3, 6, 8 and 9: 0 or the error.
uint16_t ReadSettings(int kind, int var, const CasNode* list, Settings* s) {
  // The list is positional: entry i is parsed as the i-th setting here and stored in the field
  // beside it, so this order is part of the command's syntax.
  std::vector<std::pair<CasFinSetting, int32_t*>> want;
  switch (kind) {
    case 0:
    case 6:
      want = {{kCasFinDayBase, &s->base}};
      break;
    case 1:
      want = {{kCasFinPayment, &s->payment}, {kCasFinOddPeriod, &s->odd}};
      break;
    case 3:
      want = {{kCasFinPayment, &s->payment}};
      break;
    case 8:
      want = {{kCasFinDayBase, &s->base}, {kCasFinCompounding, &s->comp}, {kCasFinBondInterval, &s->interval}};
      break;
    case 9:
      // The settings wanted match what Calculate passes on: variables 3 and 6 use no profit mode,
      // variables 4 and 5 no break-even mode. Supplying an unused one gives error 45.
      if (var <= 2) {
        want = {{kCasFinProfitMode, &s->profit}, {kCasFinBreakEvenMode, &s->breakEven}};
      } else if (var == 3 || var == 6) {
        want = {{kCasFinBreakEvenMode, &s->breakEven}};
      } else {
        want = {{kCasFinProfitMode, &s->profit}};
      }
      break;
    default:
      return 0;
  }
  if (list->count != static_cast<int>(want.size())) return kArgumentCount;
  for (size_t i = 0; i < want.size(); ++i) {
    if (uint16_t e = CasFinParseSetting(want[i].first, Arg(list, static_cast<int>(i)), want[i].second)) return e;
  }
  return 0;
}

// 16 when a month is outside 1..12, a year outside lo..hi or a day outside
// its month (February has 29 days in a year divisible by 4); else 0.
uint16_t CheckDate(int32_t y, int32_t m, int32_t d, int32_t lo, int32_t hi) {
  // The month must be tested before the length lookup, since FinDaysInMonth answers 31 for a month
  // such as 13. For 29 February, 2023 % 4 is 3, so the length stays 28 and the result is 16, while
  // 2024 passes.
  if (m < 1 || m > 12 || y < lo || y > hi || d < 1) return kDomain;
  int32_t length = 0;
  FinDaysInMonth(m, &length);
  if (m == 2 && y % 4 == 0) length = 29;
  return d > length ? kDomain : 0;
}

// Tests each date by itself; the second may be earlier than the first.
uint16_t CasFinCheckDatePair(int32_t y1, int32_t m1, int32_t d1, int32_t y2, int32_t m2, int32_t d2) {
  if (uint16_t e = CheckDate(y1, m1, d1, 1901, 2099)) return e;
  return CheckDate(y2, m2, d2, 1901, 2099);
}

// The bond dates: years 1902..2097.
uint16_t CasFinCheckBondDatePair(int32_t y1, int32_t m1, int32_t d1, int32_t y2, int32_t m2, int32_t d2) {
  if (uint16_t e = CheckDate(y1, m1, d1, 1902, 2097)) return e;
  return CheckDate(y2, m2, d2, 1902, 2097);
}

// A date given as the number YYYYMMDD: the year is the integer part of the
// number / 10000, month and day come from the rest by the same rule with
// 100. 16 unless it is a positive whole number.
uint16_t CasFinSplitDate(const OBCD& number, int32_t* y, int32_t* m, int32_t* d) {
  // 20240315 splits into 2024, 3 and 15. Ranges are not tested here, so 20241399 yields month 13
  // and the caller has to run CheckDate or a pair check next.
  int32_t n = 0;
  if (!IsZero(FracPart(number)) || BcdToInt32(&number, &n) != 0 || n <= 0) return kDomain;
  *y = n / 10000;
  *m = n / 100 % 100;
  *d = n % 100;
  return 0;
}

// The reverse of CasFinSplitDate: 2024, 3, 15 becomes 20240000 + 300 + 15 = 20240315. Years up to
// 2099 keep the number well inside 32 bits.
OBCD CasFinJoinDate(int32_t y, int32_t m, int32_t d) { return Int(y * 10000 + m * 100 + d); }

// A whole positive value: 0, its own error, 16 when not positive, 43 when
// not an integer.
uint16_t CasFinCheckPositiveInteger(const OBCD& x, int32_t* out) {
  // The order of the tests decides which error is reported: -1.5 gives 16 because the sign is
  // tested first, and 1.5 gives 43.
  if (uint16_t code = BcdErrorCode(&x)) return code;
  if (!Positive(x)) return kDomain;
  if (!IsZero(FracPart(x))) return kWrongType;
  if (BcdToInt32(&x, out) != 0) return kDomain;
  return 0;
}

// The six date values of kinds 15 and 16 (m1 d1 y1 m2 d2 y2) as y m d y m
// d: positive integers, then the pair check. 0 or the error.
uint16_t ReadDatePair(const OBCD* v, bool bond, int32_t date[6]) {
  // Maps each input position to its slot in date, so the inputs 3, 15, 2024 land as 2024, 3, 15,
  // the order the pair checks and the engine calls take.
  const int order[6] = {1, 2, 0, 4, 5, 3};
  for (int i = 0; i < 6; ++i) {
    if (uint16_t e = CasFinCheckPositiveInteger(v[i], &date[order[i]])) return e;
  }
  return (bond ? CasFinCheckBondDatePair : CasFinCheckDatePair)(date[0], date[1], date[2], date[3], date[4], date[5]);
}

// What a calculation answers: one value, three, or a failure status.
struct Answer {
  // The values count as a result only while status is 0; count then tells how many of them are
  // filled.
  uint16_t status = 0;
  OBCD values[3];
  int count = 1;
};

// Expects v to hold exactly the number of values listed for the kind, in input order. In kinds 5
// and 9 to 13 the slot of the variable being solved for is not read: kind 5 variable 0 uses v[1]
// and v[2] and skips v[0]. That slot must still be filled with a real number, because dispatch
// checks the count and type of the whole list.
Answer Calculate(int kind, int var, const OBCD* v, const Settings& s, const std::vector<OBCD>& flows) {
  Answer a;
  OBCD* r = a.values;
  switch (kind) {
    case 0:
      a.status = (var == 0 ? FinSimpleInterest : FinSimpleFutureValue)(r, v[0], v[1], v[2], s.base);
      break;
    case 1:
      // The engine's codes for a kind follow each other from a fixed base, so variable 2 of kind 1
      // becomes code 35. Kinds 2, 3 and 7 work the same way from 49, 65 and 129.
      a.status = FinCompoundInterest(static_cast<uint8_t>(var + 33), r, v[0], v[1], v[2], v[3], v[4], v[5], v[6],
                                     s.payment, s.odd);
      break;
    case 2:
      a.status = FinCashFlow(static_cast<uint8_t>(var + 49), r, v[0], static_cast<uint16_t>(flows.size()),
                             flows.data());
      break;
    case 3:
      a.status = FinAmortization(static_cast<uint8_t>(var + 65), r, v[0], v[1], v[5], v[6], s.payment, v[2], v[3],
                                 v[4]);
      break;
    case 4:
      a.status = (var == 0 ? FinEffectiveRate : FinNominalRate)(r, v[1], v[0]);
      break;
    case 5:
      if (var == 0) {
        a.status = FinCost(r, v[2], v[1]);
      } else if (var == 1) {
        a.status = FinSell(r, v[0], v[2]);
      } else {
        a.status = FinMargin(r, v[0], v[1]);
      }
      break;
    case 6: {
      // Only the dates read are split and checked (d2 is found for
      // variable 1, d1 for variable 2).
      int32_t d1[3] = {}, d2[3] = {};
      // A date to be found keeps its zeros and its input slot is ignored, so any real number may
      // stand there.
      if (var != 2 && (CasFinSplitDate(v[0], &d1[0], &d1[1], &d1[2]) != 0 ||
                       CheckDate(d1[0], d1[1], d1[2], 1901, 2099) != 0)) {
        // The comma operator stores the status first and then returns the whole answer.
        return a.status = kDomain, a;
      }
      if (var != 1 && (CasFinSplitDate(v[1], &d2[0], &d2[1], &d2[2]) != 0 ||
                       CheckDate(d2[0], d2[1], d2[2], 1901, 2099) != 0)) {
        return a.status = kDomain, a;
      }
      if (var == 0) {
        // This call returns no status. Both dates have passed CheckDate, so its own error for a
        // bad month or day cannot arise here.
        FinDaysBetween(r, d1[0], d1[1], d1[2], d2[0], d2[1], d2[2], s.base);
        break;
      }
      const uint8_t code = var == 1 ? kFinShiftForward : kFinShiftBackward;
      // On failure the dates stay unchanged, so the number joined below is meaningless; the
      // nonzero status keeps it from being shown.
      a.status = FinShiftDate(code, s.base, &d1[0], &d1[1], &d1[2], &d2[0], &d2[1], &d2[2], v[2]);
      *r = var == 1 ? CasFinJoinDate(d2[0], d2[1], d2[2]) : CasFinJoinDate(d1[0], d1[1], d1[2]);
      break;
    }
    case 7:
      // Variables 0 to 3 become codes 129 to 132, the four methods. The engine fills three
      // results, hence the count of 3.
      a.status = FinDepreciation(static_cast<uint8_t>(var + 129), &r[0], &r[1], &r[2], v[0], v[1], v[2], v[3], v[4],
                                 v[5]);
      a.count = 3;
      break;
    case 8: {
      int32_t d1[3] = {}, d2[3] = {};
      if (CasFinSplitDate(v[0], &d1[0], &d1[1], &d1[2]) != 0 || CasFinSplitDate(v[1], &d2[0], &d2[1], &d2[2]) != 0 ||
          CasFinCheckBondDatePair(d1[0], d1[1], d1[2], d2[0], d2[1], d2[2]) != 0) {
        return a.status = kDomain, a;
      }
      OBCD interest, cost;
      if (var == 0) {
        // Kind 8 answers one value, so interest and cost go into locals and are dropped; kind 16
        // returns all three. The price is worked out from v[6], the yield from v[5].
        FinBondPrice(r, &interest, &cost, v[3], v[4], v[6], v[2], d1[0], d1[1], d1[2], d2[0], d2[1], d2[2], s.comp,
                     s.interval, s.base);
      } else {
        FinBondYield(r, v[3], v[4], v[5], v[2], d1[0], d1[1], d1[2], d2[0], d2[1], d2[2], s.comp, s.interval, s.base);
      }
      break;
    }
    case 9: {
      // Names the inputs by position, since the engine functions below take them in differing
      // orders.
      const OBCD &prc = v[0], &vcu = v[1], &fc = v[2], &prf = v[3], &qbe = v[4], &sbe = v[5], &ratio = v[6];
      const int32_t bm = s.breakEven, pm = s.profit;
      switch (var) {
        case 0:
          a.status = FinBreakEvenPrice(r, fc, prf, qbe, ratio, sbe, vcu, bm, pm);
          break;
        case 1:
          a.status = FinBreakEvenUnitCost(r, fc, prc, prf, qbe, ratio, sbe, bm, pm);
          break;
        case 2:
          a.status = FinBreakEvenFixedCost(r, prc, prf, qbe, ratio, sbe, vcu, bm, pm);
          break;
        case 3:
          a.status = FinBreakEvenProfit(r, fc, prc, qbe, sbe, vcu, bm);
          break;
        case 4:
          a.status = FinBreakEvenQuantity(r, fc, prc, prf, ratio, vcu, pm);
          break;
        case 5:
          a.status = FinBreakEvenSales(r, fc, prc, prf, ratio, vcu, pm);
          break;
        default:
          a.status = FinBreakEvenRatio(r, fc, prc, qbe, sbe, vcu, bm);
          break;
      }
      break;
    }
    case 10:
      a.status = var == 0 ? FinMosSales(r, v[2], v[1]) : var == 1 ? FinMosBreakEven(r, v[0], v[2])
                                                                  : FinMarginOfSafety(r, v[0], v[1]);
      break;
    case 11:
      a.status = var == 0   ? FinDolSales(r, v[3], v[2], v[1])
                 : var == 1 ? FinDolVariableCost(r, v[3], v[2], v[0])
                 : var == 2 ? FinDolFixedCost(r, v[3], v[1], v[0])
                            : FinDol(r, v[2], v[1], v[0]);
      break;
    case 12:
      a.status = var == 0 ? FinDflEbit(r, v[2], v[1]) : var == 1 ? FinDflInterest(r, v[2], v[0]) : FinDfl(r, v[1], v[0]);
      break;
    case 13:
      a.status = var == 0   ? FinDclSales(r, v[4], v[2], v[3], v[1])
                 : var == 1 ? FinDclVariableCost(r, v[4], v[2], v[3], v[0])
                 : var == 2 ? FinDclFixedCost(r, v[4], v[3], v[0], v[1])
                 : var == 3 ? FinDclInterest(r, v[4], v[2], v[1], v[0])
                            : FinDcl(r, v[0], v[2], v[3], v[1]);
      break;
    case 15: {
      // Holds y m d y m d after ReadDatePair, which is the order of the arguments below.
      int32_t date[6] = {};
      if (uint16_t e = ReadDatePair(v, false, date)) return a.status = e, a;
      FinDaysBetween(r, date[0], date[1], date[2], date[3], date[4], date[5], s.base);
      break;
    }
    default: {  // 16: bonds by dates or by term
      int32_t date[6] = {};
      if (uint16_t e = ReadDatePair(v, true, date)) return a.status = e, a;
      // Even variables ask for a price with its two companion values, odd ones for a yield. The
      // two pairs differ in the interval that DefaultSettings chose.
      if (var == 0 || var == 2) {
        FinBondPrice(&r[0], &r[1], &r[2], v[7], v[8], v[9], v[6], date[0], date[1], date[2], date[3], date[4],
                     date[5], s.comp, s.interval, s.base);
        a.count = 3;
      } else {
        FinBondYield(r, v[7], v[8], v[9], v[6], date[0], date[1], date[2], date[3], date[4], date[5], s.comp,
                     s.interval, s.base);
      }
      break;
    }
  }
  return a;
}

// Reads the lists and calls the engine; consumes node.
CasNode* CasFinCalcDispatch(CasNode* node, int kind, int var) {
  const bool distribution = kind == 98 || kind == 99;
  if (!distribution && (var < 0 || var >= CasFinVariableCount(kind))) return CasFailWith(node, kDomain);
  // Values, approximated; kind 99 variable 6 may start with the tail.
  CasNode* values = CasApproximateTree(CasCopyTree(Arg(node, 2)));
  std::vector<CasNode*> elements = Elements(values);
  int32_t tail = -1;
  size_t first = 0;
  if (kind == 99 && var == 6 && !elements.empty()) {
    CasNode* t = elements[0];
    uint16_t error = 0;
    if (t->opcode == kOpString) {
      CasFinLowerCase(t);
      const char* text = CasStringText(t) != nullptr ? CasStringText(t) : "";
      // The strings l, c and r become -1, 0 and 1; 2 marks any other text and leads to error 43.
      tail = std::strcmp(text, "l") == 0 ? -1 : std::strcmp(text, "c") == 0 ? 0 : std::strcmp(text, "r") == 0 ? 1 : 2;
      if (tail == 2) error = kWrongType;
      first = 1;
    } else if (elements.size() == 4 && t->opcode == kOpReal) {
      const OBCD x = CasRealValue(t);
      int32_t n = 0;
      // A tail of 0.5 fails here as a wrong type, while 2 passes this test and fails the next one
      // with 16.
      if (!IsZero(FracPart(x)) || BcdClassify(&x) != kBcdClassFinite) {
        error = AppMode() ? kUndefinedWord : kWrongType;
      } else if (BcdToInt32(&x, &n) != 0 || n < -1 || n > 1) {
        error = kDomain;
      }
      tail = n;
      first = 1;
    } else if (elements.size() != 3 && t->opcode == kOpReal) {
      error = kArgumentCount;
    }
    if (error != 0) {
      CasFreeTree(values);
      return CasFailWith(node, error);
    }
  }
  OBCD v[kMaxValues];
  int count = 0;
  for (size_t i = first; i < elements.size(); ++i) {
    CasNode* e = elements[i];
    uint16_t error = 0;
    // Tested before anything is stored, so an eleventh value cannot be written past the end of v.
    if (count == kMaxValues) {
      error = kArgumentCount;
    } else if (e->opcode == kOpUndefined) {
      CasFreeTree(values);
      CasFreeTree(node);
      return CasNewNode(kOpUndefined, 0);
    } else if (kind == 98 && e->opcode == kOpInfinity && CasHasArgs(e) && CasFirstArg(e)->opcode == kOpInteger &&
               CasNodeToInt16(CasFirstArg(e)) != 0) {
      if (CasNodeToInt16(CasFirstArg(e)) > 0) {
        BcdSetPlusInfinity(&v[count++]);
      } else {
        BcdSetMinusInfinity(&v[count++]);
      }
      continue;
    } else if (e->opcode != kOpReal || (count == 7 && kind != 16)) {
      error = kWrongType;
    }
    if (error != 0) {
      CasFreeTree(values);
      return CasFailWith(node, error);
    }
    v[count++] = CasRealValue(e);
  }
  CasFreeTree(values);
  if (distribution) {
    CasFreeTree(node);
    return CasFinCalcDistribution(kind, var, v, count, tail);
  }

  Settings settings;
  // Three arguments mean that no list followed the values. Kinds 15 and 16 ignore a fourth
  // argument, so they always load the format settings.
  if ((node->count == 3 && kind <= 16) || kind == 15 || kind == 16) DefaultSettings(kind, var, &settings);
  std::vector<OBCD> flows;
  bool flowsGiven = false;
  if (node->count == 4 && kind != 15 && kind != 16) {
    CasNode* list = Arg(node, 3);
    if (list->opcode != kOpList) return CasFailWith(node, kWrongType);
    // For kind 2 the fourth argument is the list of cash flows, not settings. It is approximated
    // on a copy, which must also be freed when an entry is not a real number.
    if (kind == 2) {
      CasNode* copy = CasApproximateTree(CasCopyTree(list));
      for (CasNode* e : Elements(copy)) {
        if (static_cast<int>(flows.size()) == kMaxFlows) break;
        if (e->opcode != kOpReal) {
          CasFreeTree(copy);
          return CasFailWith(node, kWrongType);
        }
        flows.push_back(CasRealValue(e));
      }
      CasFreeTree(copy);
      flowsGiven = true;
    } else if (uint16_t e = ReadSettings(kind, var, list, &settings)) {
      return CasFailWith(node, e);
    }
  }
  // Everything needed is now in v, flows and settings, so later failures build a new word instead
  // of reusing node.
  CasFreeTree(node);
  // Must come before the table lookup, which has entries for kinds 0 to 16 only. Kind 14 has no
  // calculation.
  if (kind == 14 || kind > 16) return CasNewResultWord(kDomain);
  // Cash flows have to be given explicitly; an empty list passes this test, a missing one does
  // not.
  if (count != kValueCounts[kind] || (kind == 2 && !flowsGiven)) return CasNewResultWord(kArgumentCount);

  const Answer a = Calculate(kind, var, v, settings, flows);
  // Outside app mode, status 15 from kind 7 is shown as 27, while the same status from kind 6
  // stays 15.
  if (a.status != 0) {
    if (AppMode()) return CasNewResultWord(kUndefinedWord);
    // Engine status 15 is "Can't Solve!", except for the shifted date,
    // whose status is shown as it is.
    return CasNewResultWord(a.status == kOverflow && kind != 6 ? kCantSolve : a.status);
  }
  if (a.count == 1) return CasNewReal(a.values[0]);
  CasNode* list = CasNewNode(kOpList, 0);
  for (int i = 0; i < a.count; ++i) CasAppendArg(list, CasNewReal(a.values[i]));
  return list;
}

// Element-wise application over list-valued values; consumes node.
CasNode* CasFinCalcMap(CasNode* node, int kind, int var) {
  const CasNode* values = Arg(node, 2);
  int length = -1;
  for (const CasNode* e : Elements(values)) {
    if (e->opcode != kOpList) continue;
    // A length of -1 means that no list has been seen yet, so even an empty list fixes the length
    // for those after it.
    if (length >= 0 && e->count != length) return CasFailWith(node, kDimension);
    length = e->count;
  }
  if (length < 0) {
    if (AppMode() && CasTreeHasOpcode(node, kOpVariable)) return Final(node);
    CasNode* result = CasFinCalcDispatch(node, kind, var);
    if (AppMode() && result->opcode == kOpResultWord) return Word(result, kUndefinedWord);
    return result;
  }
  if (length == 0) return CasFailWith(node, kDimension);
  CasNode* result = CasNewNode(kOpList, 0);
  for (int k = 0; k < length; ++k) {
    CasNode* row = CasNewNode(kOpList, 0);
    // Single values are repeated in each row: values 1, {5, 6}, 2 give the rows 1, 5, 2 and 1, 6,
    // 2.
    for (const CasNode* e : Elements(values)) CasAppendArg(row, CasCopyTree(e->opcode == kOpList ? Arg(e, k) : e));
    CasNode* call = CasNewNode(kOpFinCalc, 0);
    CasAppendArg(call, CasCopyTree(Arg(node, 0)));
    CasAppendArg(call, CasCopyTree(Arg(node, 1)));
    CasAppendArg(call, row);
    // Decided row by row, so one row may stay symbolic while the others are calculated. A row that
    // fails puts its error word in its own place and does not stop the rest.
    if (AppMode() && CasTreeHasOpcode(call, kOpVariable)) {
      CasAppendArg(result, Final(call));
    } else {
      CasAppendArg(result, CasFinCalcDispatch(call, kind, var));
    }
  }
  CasFreeTree(node);
  return result;
}

}  // namespace

// Resolves kind and variable, each given as a number or a name, then checks the values list and
// passes node on. The number -1 serves as the mark for a name throughout.
CasNode* CasEvalFinCalc(CasNode* node) {
  if (node->count < 3) return CasFailWith(node, kArgumentCount);
  int number[2] = {0, 0};
  const char* names[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    // The conversion comes before the argument is fetched, because it may replace that argument in
    // the tree.
    CasElementToInteger(node, k);
    CasNode* a = Arg(node, k);
    if (a->opcode == kOpInteger) {
      number[k] = CasNodeToInt16(a);
      // A typed -1 would look like a name, so it is moved to -2, which the later range checks
      // reject with 16.
      if (number[k] == -1) number[k] = -2;
    } else if (a->opcode == kOpString) {
      CasFinLowerCase(a);
      names[k] = CasStringText(a) != nullptr ? CasStringText(a) : "";
      number[k] = -1;
    } else {
      return CasFailWith(node, kWrongType);
    }
  }
  int kind = number[0], var = number[1];
  // One given name is enough to start the lookup; the other entry may be null. A kind still at -1
  // afterwards fails the range test below.
  if (kind == -1 || var == -1) CasFinLookupNames(names[0], names[1], &kind, &var);
  if (kind != 98 && kind != 99 && (kind < 0 || kind > 16)) return CasFailWith(node, kDomain);
  if (Arg(node, 2)->opcode != kOpList) return CasFailWith(node, kWrongType);
  // Kind 2 bypasses the element-wise step, so a list among its values ends as a wrong type in
  // dispatch. The variable and undefined tests look at the whole node and thus cover the cash
  // flows too.
  if (kind == 2) {
    if (AppMode() && CasTreeHasOpcode(node, kOpVariable)) return Final(node);
    if (CasTreeHasOpcode(node, kOpUndefined)) return Word(node, kUndefinedWord);
    CasNode* result = CasFinCalcDispatch(node, kind, var);
    if (AppMode() && result->opcode == kOpResultWord) return Word(result, kUndefinedWord);
    return result;
  }
  return CasFinCalcMap(node, kind, var);
}
