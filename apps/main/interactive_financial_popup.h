// RUNCASIntractiveFinancialPopup: the dialog of the 26 financial commands of
// the Interactive menu: a labelled field per argument (dates as month, day
// and year under column headers, cash-flow lists on a row of their own),
// joined by the base's argument builder.
#pragma once

#include <cstdint>

#include "apps/main/interactive_dialog.h"

class RUNCASIntractiveFinancialPopup : public RUNCASIntractive {
 public:
  RUNCASIntractiveFinancialPopup(const char* title, char* selection, uint16_t financialId);

 private:
  uint32_t financialId = 0;
};
