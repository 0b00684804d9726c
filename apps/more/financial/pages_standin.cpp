// Stands in for the cash-flow, amortisation, conversion, business and date
// pages (page indexes 2 to 14) until they are built: each shows its title,
// has no fields, and computes nothing.
#include "apps/more/financial/financial_pages.h"

namespace {

class FinancialTitleOnlyPage : public FinancialPage {
 public:
  FinancialTitleOnlyPage(FinancialDocument* document, const PegRect& rect, int page)
      : FinancialPage(document, rect, page) {}
  int Solve(SolveStatus&, uint32_t, OBCD*) override { return 0; }
};

}  // namespace

FinancialPage* MakeBusinessPage(int page, FinancialDocument* document, const PegRect& rect) {
  return new FinancialTitleOnlyPage(document, rect, page);
}
