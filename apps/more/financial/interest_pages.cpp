// Pages 0, 1, 3 and 4: simple interest, compound interest (the time value
// of money solved for any of N, I%, PV, PMT and FV), amortization and
// interest conversion.
#include "algebra/matrix/financial/amortization.h"
#include "algebra/matrix/financial/fin_values.h"
#include "algebra/matrix/financial/time_value.h"
#include "apps/more/financial/financial_pages.h"

namespace {

constexpr uint32_t kMsgRateAboveMinus100 = 2142;
constexpr uint32_t kMsgSameSign = 2143;
constexpr uint32_t kMsgNPositive = 2144;
constexpr uint32_t kMsgRateSolution = 2145;
constexpr uint32_t kMsgPm1BelowPm2 = 2117;

// The limit itself counts: -100 gives true, -99.5 gives false.
bool AtMostMinus100(const OBCD& x) { return !fin::Greater(x, fin::Int(-100)); }

// Zero has a sign of its own, 0, so it matches neither a positive nor a negative amount when signs
// are compared.
int Sign(const OBCD& x) { return fin::Positive(x) ? 1 : fin::Negative(x) ? -1 : 0; }

class FinancialSimpleInterestTabPage : public FinancialPage {
 public:
  FinancialSimpleInterestTabPage(FinancialDocument* document, const PegRect& rect) : FinancialPage(document, rect, 0) {
    AddFieldsFromTable();
  }

  // All inputs are read before the null test, so an invalid text in a later field is still noticed
  // when an earlier field is missing.
  int Solve(SolveStatus& status, uint32_t field, OBCD* result) override {
    const OBCD* days = GetFieldValue(status, kFieldDays);
    const OBCD* rate = GetFieldValue(status, kFieldRate);
    const OBCD* pv = GetFieldValue(status, kFieldPv);
    const int32_t base = GetFormat(kFormatDaysInYear);
    if (days == nullptr || rate == nullptr || pv == nullptr) return 0;
    if (field == kFieldSi) {
      FinSimpleInterest(result, *days, *rate, *pv, base);
    } else if (field == kFieldSfv) {
      FinSimpleFutureValue(result, *days, *rate, *pv, base);
    } else {
      return 0;
    }
    // The arithmetic status is not an error by itself; an error value is.
    return FinancialSolved(status, 0, *result);
  }
};

class FinancialCompoundInterestTabPage : public FinancialPage {
 public:
  FinancialCompoundInterestTabPage(FinancialDocument* document, const PegRect& rect)
      : FinancialPage(document, rect, 1) {
    AddFieldsFromTable();
  }

  // Solves for whichever of the five variables field names, from the other four plus kFieldPy and
  // kFieldCy. A return that sets no message of its own leaves the one the status came with, by
  // default kMsgRequiredFields.
  int Solve(SolveStatus& status, uint32_t field, OBCD* result) override {
    constexpr uint32_t kVariables[5] = {kFieldN, kFieldRate, kFieldPv, kFieldPmt, kFieldFv};
    // The unknown's place in kVariables: kFieldPmt gives 3, and a field outside the five stays -1.
    int target = -1;
    for (int k = 0; k < 5; ++k) {
      if (kVariables[k] == field) target = k;
    }
    const OBCD* read[5] = {};
    for (int k = 0; k < 5; ++k) {
      // The unknown's own edit is not read, so it may be empty or still show an old result.
      if (k != target) read[k] = GetFieldValue(status, kVariables[k]);
    }
    const OBCD* py = GetFieldValue(status, kFieldPy);
    const OBCD* cy = GetFieldValue(status, kFieldCy);
    const int32_t payment = GetFormat(kFormatPaymentDate);
    const int32_t odd = GetFormat(kFormatOddPeriod);
    if (py == nullptr || cy == nullptr) return 0;
    const OBCD* rate = read[1];
    // Tested ahead of the missing values, so a rate of -100 with an empty PV reports the rate and
    // not the required fields.
    if (target != 1 && rate != nullptr && AtMostMinus100(*rate)) {
      status.message = kMsgRateAboveMinus100;
      return 0;
    }
    if (target < 0) return 0;
    OBCD values[5];
    for (int k = 0; k < 5; ++k) {
      if (k == target) {
        // The engine call takes all five variables, so the unknown's slot is filled with 0.
        values[k] = fin::Int(0);
        continue;
      }
      if (read[k] == nullptr) return 0;
      values[k] = *read[k];
    }
    if (target == 1) {
      const int s = Sign(values[2]);
      // Refused only when all three signs agree: PV 500, PMT 20, FV 30 gives 1, 1, 1, and three
      // zeros agree as well. PV -1000, PMT 0, FV 1200 gives -1, 0, 1 and passes.
      if (s == Sign(values[3]) && s == Sign(values[4])) {
        status.message = kMsgSameSign;
        return 0;
      }
      if (!fin::Positive(values[0])) {
        status.message = kMsgNPositive;
        return 0;
      }
    }
    // Relies on the solve codes following the order of kVariables: target 3, the payment, is sent
    // as kFinSolveN + 3.
    const auto code = static_cast<uint8_t>(kFinSolveN + target);
    const uint16_t failed = FinCompoundInterest(code, result, values[0], values[1], values[2], values[3], values[4],
                                                *py, *cy, payment, odd);
    // FinancialSolved does not fit here, because a solved rate has one more check to pass before
    // the show-message flag may be cleared.
    if (FinancialEngineFailed(status, failed, *result)) return 0;
    if (target == 1 && AtMostMinus100(*result)) {
      status.message = kMsgRateSolution;
      return 0;
    }
    status.showMessage = 0;
    return 1;
  }
};

class FinancialAmortizationTabPage : public FinancialPage {
 public:
  FinancialAmortizationTabPage(FinancialDocument* document, const PegRect& rect) : FinancialPage(document, rect, 3) {
    AddFieldsFromTable();
  }

  int Solve(SolveStatus& status, uint32_t field, OBCD* result) override {
    // This order fixes the indexes used below: in[0] is kFieldPm1, in[1] kFieldPm2, in[2] the
    // rate. The engine takes in[5] and in[6], kFieldPy and kFieldCy, ahead of the rate.
    constexpr uint32_t kInputs[7] = {kFieldPm1, kFieldPm2, kFieldRate, kFieldPv, kFieldPmt, kFieldPy, kFieldCy};
    const OBCD* in[7] = {};
    for (int k = 0; k < 7; ++k) in[k] = GetFieldValue(status, kInputs[k]);
    for (const OBCD* v : in) {
      if (v == nullptr) return 0;
    }
    // Equal bounds pass: 3 and 3 goes on, 4 and 3 stops with the message.
    if (fin::Less(*in[1], *in[0])) {
      status.message = kMsgPm1BelowPm2;
      return 0;
    }
    // The results have consecutive ids, 17 to 21, and the engine code is derived from them: 17 +
    // 48 gives 65, 21 + 48 gives 69.
    if (field < kFieldBal || field > kFieldSumPrn) return 0;
    const uint16_t failed = FinAmortization(static_cast<uint8_t>(field + 48), result, *in[0], *in[1], *in[5], *in[6],
                                            GetFormat(kFormatPaymentDate), *in[2], *in[3], *in[4]);
    return FinancialSolved(status, failed, *result);
  }
};

class FinancialInterestConversionTabPage : public FinancialPage {
 public:
  FinancialInterestConversionTabPage(FinancialDocument* document, const PegRect& rect)
      : FinancialPage(document, rect, 4) {
    AddFieldsFromTable();
  }

  int Solve(SolveStatus& status, uint32_t field, OBCD* result) override {
    const OBCD* n = GetFieldValue(status, kFieldN);
    if (n == nullptr || (field != kFieldEff && field != kFieldApr)) return 0;
    // Each rate is computed from the other one, so the field being solved is not read and may be
    // empty.
    const OBCD* other = GetFieldValue(status, field == kFieldEff ? kFieldApr : kFieldEff);
    if (other == nullptr) return 0;
    const uint16_t failed =
        field == kFieldEff ? FinEffectiveRate(result, *other, *n) : FinNominalRate(result, *other, *n);
    return FinancialSolved(status, failed, *result);
  }
};

}  // namespace

// The page classes are local to this file, so other files can make them only through these four
// functions.
FinancialPage* MakeAmortizationPage(FinancialDocument* document, const PegRect& rect) {
  return new FinancialAmortizationTabPage(document, rect);
}

FinancialPage* MakeInterestConversionPage(FinancialDocument* document, const PegRect& rect) {
  return new FinancialInterestConversionTabPage(document, rect);
}

FinancialPage* MakeSimpleInterestPage(FinancialDocument* document, const PegRect& rect) {
  return new FinancialSimpleInterestTabPage(document, rect);
}

FinancialPage* MakeCompoundInterestPage(FinancialDocument* document, const PegRect& rect) {
  return new FinancialCompoundInterestTabPage(document, rect);
}
