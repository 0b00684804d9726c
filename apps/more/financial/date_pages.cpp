// Pages 6 and 8: day count (the days between two dates, and a date moved
// by a number of days) and bond calculation (price from yield and yield
// from price, by coupon term or between two dates).
#include "algebra/matrix/financial/bonds.h"
#include "algebra/matrix/financial/day_counts.h"
#include "algebra/matrix/financial/fin_values.h"
#include "apps/more/financial/financial_calendar_page.h"
#include "apps/more/financial/financial_pages.h"

namespace {

constexpr uint32_t kMsg360NotValid = 2136;
constexpr uint32_t kMsgShiftOutOfRange = 2172;
constexpr uint32_t kMsgRdvForPrice = 2151;
constexpr uint32_t kMsgCpnForPrice = 2152;
constexpr uint32_t kMsgYieldWithCoupon = 2153;
constexpr uint32_t kMsgYieldWithoutCoupon = 2154;
constexpr uint8_t kShiftForward = 114;
constexpr uint8_t kShiftBack = 115;
constexpr uint16_t kD1Separators = 2000;
constexpr uint16_t kD2Separators = 2010;

// Day count page. Solving Days reads both dates; each shift button reads one date and Days, and
// writes the other date.
class FinancialDaysCalculationTabPage : public FinancialCalenderTabPage {
 public:
  FinancialDaysCalculationTabPage(FinancialDocument* document, const PegRect& rect)
      : FinancialCalenderTabPage(document, rect, 6) {
    AddDateFields(kFieldD1Month, kFieldD1Day, kFieldD1Year, kD1Separators, false);
    AddDateFields(kFieldD2Month, kFieldD2Day, kFieldD2Year, kD2Separators, false);
    AddField(kFieldDays, true, true);
    SetLayoutPosition(static_cast<uint16_t>(LayoutPosition() + 1));
    AddLabelButton(kFieldShiftForward);
    AddLabelButton(kFieldShiftBack);
  }

  int Solve(SolveStatus& status, uint32_t f, OBCD* result) override {
    const int32_t base = GetFormat(kFormatDaysInYear);
    int m1 = 0, d1 = 0, y1 = 0, m2 = 0, d2 = 0, y2 = 0;
    if (f == kFieldDays) {
      const int have1 = GetDate(status, kFieldD1Month, kFieldD1Day, kFieldD1Year, m1, d1, y1);
      const int have2 = GetDate(status, kFieldD2Month, kFieldD2Day, kFieldD2Year, m2, d2, y2);
      // Both dates are read before either outcome is tested, so trouble with the first does not
      // keep the second from being read.
      if (have1 == 0 || have2 == 0) return 0;
      FinDaysBetween(result, y1, m1, d1, y2, m2, d2, base);
      // The day count hands back no failure code here, so 0 is passed and the result alone is left
      // to judge.
      return FinancialSolved(status, 0, *result);
    }
    if (f != kFieldShiftForward && f != kFieldShiftBack) return 0;
    // Shifts count actual days only: refused before anything is read.
    if (base == 1) {
      status.message = kMsg360NotValid;
      return 0;
    }
    const bool forward = f == kFieldShiftForward;
    // Forward starts from the first date and back from the second. Only the starting date has to
    // be filled in; the other one stays at zero until the shift sets it.
    const int have = forward ? GetDate(status, kFieldD1Month, kFieldD1Day, kFieldD1Year, m1, d1, y1)
                             : GetDate(status, kFieldD2Month, kFieldD2Day, kFieldD2Year, m2, d2, y2);
    const OBCD* days = GetFieldValue(status, kFieldDays);
    if (have == 0 || days == nullptr) return 0;
    // Gets both dates by address and fills in the one that was not read. Nothing is stored until
    // it succeeds, so a failed shift leaves the fields as they were.
    if (FinShiftDate(forward ? kShiftForward : kShiftBack, base, &y1, &m1, &d1, &y2, &m2, &d2, *days) != 0) {
      status.message = kMsgShiftOutOfRange;
      return 0;
    }
    // Only the month's field is chosen; day and year are reached as month + 1 and month + 2. The
    // three field numbers of a date must therefore stay consecutive and in this order.
    const uint32_t month = forward ? kFieldD2Month : kFieldD1Month;
    StoreAndShow(month, fin::Int(forward ? m2 : m1), false);
    StoreAndShow(month + 1, fin::Int(forward ? d2 : d1), false);
    StoreAndShow(month + 2, fin::Int(forward ? y2 : y1), false);
    status.showMessage = 0;
    // The outcome of a shift is the three date fields; result is not written on this path.
    return 1;
  }
};

// Bond page. The interval format decides whether the life of the bond comes from the term N (1) or
// from the two dates (0), and both price and yield use the same inputs after that.
class FinancialBondCalculationTabPage : public FinancialCalenderTabPage {
 public:
  FinancialBondCalculationTabPage(FinancialDocument* document, const PegRect& rect)
      : FinancialCalenderTabPage(document, rect, 8) {
    AddDateFields(kFieldD1Month, kFieldD1Day, kFieldD1Year, kD1Separators, true);
    AddDateFields(kFieldD2Month, kFieldD2Day, kFieldD2Year, kD2Separators, true);
    AddFieldsFromTable();
  }

  int Solve(SolveStatus& status, uint32_t f, OBCD* result) override {
    const int32_t base = GetFormat(kFormatDaysInYear);
    const int32_t compounding = GetFormat(kFormatCompounding);
    const int32_t interval = GetFormat(kFormatBondInterval);
    const OBCD* cpn = GetFieldValue(status, kFieldCpn);
    // N is fetched only in term mode. A null here says nothing in date mode, which is why it is
    // tested inside the term branch below.
    const OBCD* n = interval == 1 ? GetFieldValue(status, kFieldN) : nullptr;
    const OBCD* rdv = GetFieldValue(status, kFieldRdv);
    if (cpn == nullptr || rdv == nullptr) return 0;
    // Whatever the chosen mode does not use reaches the engine as zero: the dates in term mode,
    // the term in date mode.
    int m1 = 0, d1 = 0, y1 = 0, m2 = 0, d2 = 0, y2 = 0;
    OBCD term = fin::Int(0);
    if (interval == 1) {
      if (n == nullptr) return 0;
      term = *n;
    } else if (interval == 0) {
      const int have1 = GetDate(status, kFieldD1Month, kFieldD1Day, kFieldD1Year, m1, d1, y1);
      const int have2 = GetDate(status, kFieldD2Month, kFieldD2Day, kFieldD2Year, m2, d2, y2);
      if (have1 == 0 || have2 == 0) return 0;
    }
    if (f == kFieldBondPrice) {
      const OBCD* yld = GetFieldValue(status, kFieldYield);
      if (yld == nullptr) return 0;
      // Zero is allowed for both RDV and the coupon. RDV is tested first, so its message appears
      // when both are negative.
      if (fin::Negative(*rdv)) {
        status.message = kMsgRdvForPrice;
        return 0;
      }
      if (fin::Negative(*cpn)) {
        status.message = kMsgCpnForPrice;
        return 0;
      }
      // Extra results of the price computation. They stay local until the engine's outcome has
      // been checked.
      OBCD interest{}, cost{};
      const uint16_t failed = FinBondPrice(result, &interest, &cost, *rdv, *cpn, *yld, term, y1, m1, d1, y2, m2, d2,
                                           compounding, interval, base);
      if (FinancialEngineFailed(status, failed, *result)) return 0;
      // INT and Cost are written only with a price.
      StoreAndShow(kFieldInt, interest, false);
      StoreAndShow(kFieldCost, cost, false);
      status.showMessage = 0;
      return 1;
    }
    if (f == kFieldYield) {
      const OBCD* price = GetFieldValue(status, kFieldBondPrice);
      if (price == nullptr) return 0;
      // The price carries the sign of money paid out. With a coupon of 5 and RDV 100, a price of
      // -95 passes and 95 is refused; a price or RDV of zero still passes.
      if (fin::Positive(*cpn) && (fin::Negative(*rdv) || fin::Positive(*price))) {
        status.message = kMsgYieldWithCoupon;
        return 0;
      }
      // Without a coupon the yield comes from price and RDV alone, so neither may be zero: RDV
      // must be above zero and the price below it.
      if (fin::IsZero(*cpn) && (!fin::Positive(*rdv) || !fin::Negative(*price))) {
        status.message = kMsgYieldWithoutCoupon;
        return 0;
      }
      const uint16_t failed = FinBondYield(result, *rdv, *cpn, *price, term, y1, m1, d1, y2, m2, d2, compounding,
                                           interval, base);
      return FinancialSolved(status, failed, *result);
    }
    return 0;
  }
};

}  // namespace

// Null for any number but 6 and 8.
FinancialPage* MakeDatePage(int page, FinancialDocument* document, const PegRect& rect) {
  if (page == 6) return new FinancialDaysCalculationTabPage(document, rect);
  if (page == 8) return new FinancialBondCalculationTabPage(document, rect);
  return nullptr;
}
