// The Financial pages by page index: the fifteen calculations and the menu
// page (15), each made with the module window's document on the page
// area's client rectangle.
#pragma once

#include "apps/more/financial/financial_page.h"

// The page of an index 0..15 (null outside).
FinancialPage* MakeFinancialPage(int page, FinancialDocument* document, const PegRect& rect);

// Pages 0, 1, 3 and 4 (interest_pages.cpp).
FinancialPage* MakeSimpleInterestPage(FinancialDocument* document, const PegRect& rect);
FinancialPage* MakeCompoundInterestPage(FinancialDocument* document, const PegRect& rect);
FinancialPage* MakeAmortizationPage(FinancialDocument* document, const PegRect& rect);
FinancialPage* MakeInterestConversionPage(FinancialDocument* document, const PegRect& rect);
// Page 2 (cash_flow_page.cpp).
FinancialPage* MakeCashFlowPage(FinancialDocument* document, const PegRect& rect);
// Pages 6 and 8 (date_pages.cpp), page 7 (depreciation_page.cpp).
FinancialPage* MakeDatePage(int page, FinancialDocument* document, const PegRect& rect);
FinancialPage* MakeDepreciationPage(FinancialDocument* document, const PegRect& rect);
// Pages 5 and 9 to 14 (business_pages.cpp).
FinancialPage* MakeBusinessPage(int page, FinancialDocument* document, const PegRect& rect);

// The menu page: fifteen buttons, id 2900 + page index.
class FinancialCalculationMenuPage : public FinancialPage {
 public:
  FinancialCalculationMenuPage(FinancialDocument* document, const PegRect& rect);
  int32_t HandleMessage(const PegMessage& message) override;
  PegThing* FirstFocus() override;
  void Resize(const PegRect& rect) override;
  int Solve(SolveStatus&, uint32_t, OBCD*) override { return 0; }

 private:
  uint32_t reserved_[3] = {0, 0, 0};
};

constexpr uint16_t kMenuChoiceBase = 2900;
