/*
 * Builds a combo box of the four marks, whose names lie in consecutive messages and whose item ids
 * equal the mark numbers.
 */
#include "apps/statistics/graphs/mark_select_combo_box.h"

#include "system/messages.h"

namespace {

constexpr uint16_t kMarkItemStyle = 0xA041;
constexpr int32_t kFirstMarkMessage = 649;  // "square", "cross", "large dot", "dot"
constexpr uint32_t kMarkCount = 4;

}  // namespace

MarkSelectComboBox::MarkSelectComboBox(const PegRect& rect, uint32_t mark, uint16_t id)
    : CalcTextComboBox(rect, id, 2) {
  for (uint16_t item = 1; item <= kMarkCount; ++item)
    AddChildToEnd(new PegComboBoxItemPrompt(0, 0, shell::MessageTextOr(kFirstMarkMessage + item - 1), item,
                                            kMarkItemStyle, nullptr),
                  false);
  SetScrollMode(kScrollVAuto);
  // Positions count from 0 and marks from 1: mark 3 selects position 2, while 0 or 5 falls back to
  // position 0.
  SelectPosition(mark >= 1 && mark <= kMarkCount ? static_cast<int32_t>(mark - 1) : 0);
}

MarkSelectComboBox::~MarkSelectComboBox() = default;
