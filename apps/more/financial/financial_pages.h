// The Financial pages by page index: the fifteen calculations and the menu
// page (15), each made with the module window's document on the page
// area's client rectangle.
#pragma once

#include "apps/more/financial/financial_page.h"

// The page of an index 0..15 (null outside).
FinancialPage* MakeFinancialPage(int page, FinancialDocument* document, const PegRect& rect);

// Pages 0 and 1 (interest_pages.cpp).
FinancialPage* MakeSimpleInterestPage(FinancialDocument* document, const PegRect& rect);
FinancialPage* MakeCompoundInterestPage(FinancialDocument* document, const PegRect& rect);
// Pages 2 to 14 (pages_standin.cpp until they are built).
FinancialPage* MakeBusinessPage(int page, FinancialDocument* document, const PegRect& rect);

// The menu page: fifteen buttons, id 2900 + page index.
class FinancialCalculationMenuPage : public FinancialPage {
 public:
  FinancialCalculationMenuPage(FinancialDocument* document, const PegRect& rect);
  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  int Solve(SolveStatus&, uint32_t, OBCD*) override { return 0; }

 private:
  uint32_t reserved_[3] = {0, 0, 0};
};

constexpr uint16_t kMenuChoiceBase = 2900;
