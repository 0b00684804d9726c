// The Mark combo box of the statistics graph setup: "square", "cross",
// "large dot" and "dot" (item ids 1 to 4).
#pragma once

#include <cstdint>

#include "apps/statistics/calc/calc_text_combo_box.h"

class MarkSelectComboBox : public CalcTextComboBox {
 public:
  // The item of mark (1 to 4) selected; another mark selects "square".
  MarkSelectComboBox(const PegRect& rect, uint32_t mark, uint16_t id);
  ~MarkSelectComboBox() override;
};
