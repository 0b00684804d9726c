// The cash-flow page (page 2): Cash is a list button that opens the list
// selection; the list's values (at most 80, real numbers only) become the
// field's values.
#pragma once

#include <string>
#include <vector>

#include "apps/more/financial/financial_page.h"

class PegTextButton;

class FinancialCashFlowTabPage : public FinancialPage {
 public:
  FinancialCashFlowTabPage(FinancialDocument* document, const PegRect& rect);

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  int Solve(SolveStatus& status, uint32_t field, OBCD* result) override;
  void ClearFields() override;
  void ShowValues() override;
  PegThing* FieldFocus(uint32_t field) override;

  // Cash takes the list's values; a list that cannot be read whole (an
  // element that is no finite real, a list gone meanwhile) shows "Cash may
  // only contain real numbers" and leaves Cash as it was. False then.
  bool LoadCashList(const char* folder, const char* name);
  PegTextButton* ListButton() const { return button_; }

 private:
  void SetButtonText(const char* text);

  PegTextButton* button_ = nullptr;
};

// The first 80 values of a list variable, each a real number or an element
// whose value is a finite real; false when the item is no list or an
// element is anything else.
bool ReadCashList(const char* folder, const char* name, std::vector<OBCD>* values);
