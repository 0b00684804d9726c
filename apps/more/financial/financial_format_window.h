// The Format page's contents for the page in use: one drop-down list per
// format setting of the page's format table, showing the calculation's
// choice. Choosing changes the setting for the calculation and globally,
// and the page's status field follows.
#pragma once

#include <cstdint>

#include "apps/more/financial/financial_tables.h"
#include "guikit/core/peg_window.h"

class FinancialCalculation;
class PegComboBox;

constexpr uint16_t kFormatPromptBase = 2000;
constexpr uint16_t kFormatListBase = 2100;

class FinancialFormatWindow : public PegWindow {
 public:
  FinancialFormatWindow(const PegRect& rect, FinancialCalculation* calculation, const FinancialFormatRow* rows);

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;

  PegComboBox* List(uint32_t format);
  // The choice index of the calculation's value of a format.
  int ChoiceOf(uint32_t format) const;

 private:
  void AddRow(const FinancialFormatRow& row);

  uint16_t layout_;
  FinancialCalculation* calculation_;
  PegRect built_;
};
