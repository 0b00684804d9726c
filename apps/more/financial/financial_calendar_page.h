// FinancialCalenderTabPage: the base of the pages with dates (day count
// and bonds). A date is three integer edits, laid out from x = 100 in the
// order of the date-format setting (month-day-year, day-month-year or
// year-month-day) with "/" between them; the edits keep their fixed widths
// on resize, and a changed date format re-orders them the next time the
// values are shown.
#pragma once

#include <cstdint>

#include "apps/more/financial/financial_page.h"

class FinancialCalenderTabPage : public FinancialPage {
 public:
  FinancialCalenderTabPage(FinancialDocument* document, const PegRect& rect, int titleIndex);

  void ShowValues() override;

  // The month field's label, then the three edits (day 1..31, month 1..12,
  // year 1901..2099, or 1902..2097 with narrow years) and their separators
  // (ids firstSeparator and firstSeparator + 1).
  void AddDateFields(uint32_t monthId, uint32_t dayId, uint32_t yearId, uint16_t firstSeparator, bool narrowYears);
  // The existing edits and separators placed again in the current order.
  void RelayoutDateFields(uint32_t monthId, uint32_t dayId, uint32_t yearId, uint16_t firstSeparator);

  uint32_t DateOrder() const { return dateOrder_; }

 private:
  // Places the three edits of a date in the order from x = 100 at y.
  void PlaceDate(uint32_t monthId, uint32_t dayId, uint32_t yearId, uint16_t firstSeparator, int16_t y);

  uint32_t dateOrder_ = 0;
};

// The date-format setting's order: 1 day-month-year, 2 year-month-day,
// any other month-day-year.
constexpr int kFormatDateOrder = 7;
