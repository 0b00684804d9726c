// The wizard's drop-downs: the statistics combo boxes that tell their
// parent (message 4100, the combo as source) just before they open or
// close on their button, so that the panel can scroll the opened list into
// view. Everything else is the combo's own handling.
#pragma once

#include <cstdint>

#include "apps/statistics/calc/calc_text_combo_box.h"
#include "apps/statistics/calc/list_select_combo_box.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/lists/combo_box.h"

inline constexpr uint16_t kSWComboOpening = 4100;

template <class Combo>
class WithOpenNotice : public Combo {
 public:
  using Combo::Combo;
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == kComboToggle && this->parent != nullptr) {
      PegMessage notice = message;
      notice.type = kSWComboOpening;
      notice.source = this;
      this->parent->HandleMessage(notice);
    }
    return Combo::HandleMessage(message);
  }
};

using ComboWithNotify = WithOpenNotice<CalcTextComboBox>;
using ListComboWithNotify = WithOpenNotice<ListSelectComboBox>;
using ListOffComboWithNotify = WithOpenNotice<ListOrOffSelectComboBox>;
