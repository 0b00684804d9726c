/*
 * Fills a combo box with texts and keeps the signals of its items from reaching a modal loop as a
 * result. The base class handles each message first, so the selection still changes; only the
 * returned code of a child's signal is replaced by 0.
 */
#include "apps/statistics/calc/calc_text_combo_box.h"

#include "guikit/core/peg_message.h"
#include "guikit/widgets/text/peg_prompt.h"

namespace {

constexpr uint16_t kCalcComboItemStyle = 0xA041;

}  // namespace

CalcTextComboBox::CalcTextComboBox(const PegRect& rect, uint16_t id, const std::vector<std::string>& texts,
                                   int selected)
    : PegComboBox(rect, id, 8), texts_(texts) {
  SetScrollMode(kScrollVAuto);
  uint16_t item = 1;
  for (const std::string& text : texts_)
    AddChildToEnd(new PegComboBoxItemPrompt(0, 0, text.c_str(), item++, kCalcComboItemStyle, nullptr), false);
  SelectPosition(selected);
}

CalcTextComboBox::CalcTextComboBox(const PegRect& rect, uint16_t id, uint16_t style) : PegComboBox(rect, id, style) {}

int32_t CalcTextComboBox::HandleMessage(const PegMessage& message) {
  const int32_t result = PegComboBox::HandleMessage(message);
  // The items' own signals (ids 1, 2, ...) would end a modal dialog.
  uint16_t item = 0;
  uint8_t signal = 0;
  if (PegSignalSplit(static_cast<int16_t>(message.type), item, signal) != 0 && message.source != this) return 0;
  return result;
}

// Writes the item's text into the field as well as setting the index; an empty list or a box
// without a field skips that.
void CalcTextComboBox::SelectPosition(int32_t position) {
  SetSelectedIndex(static_cast<int16_t>(position));
  if (Field() != nullptr && GetSelected() != nullptr) {
    Field()->SetText(static_cast<PegPrompt*>(GetSelected())->DataGet());
    Field()->Invalidate();
  }
}
