/*
 * Builds one of two layouts, chosen by listMode, around a box of conventions. Both share the grid
 * of rows, the first field and the box on row 3; only the transform layout has fields 800 and 801.
 * The box starts at the position held in the setup and, once the base has joined the fields,
 * FinishArguments adds the position then selected as a digit. The choice goes into the command
 * alone and is not written back to the setup.
 */
#include "apps/main/interactive_fourier_popup.h"

#include <iterator>
#include <string>

#include "apps/main/generated/interactive_popup_rows.h"
#include "guikit/core/peg_rect.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

constexpr int kFourierRowPitch = 29;
constexpr int32_t kMsgExpression = 1267;
constexpr int32_t kMsgIndependent = 1307;
constexpr int32_t kMsgParameter = 906;
constexpr int32_t kMsgListElements = 2000;
constexpr int32_t kMsgScaling = 1593;
constexpr uint16_t kConventionBoxId = 802;
constexpr uint16_t kConventionItemStyle = 0xA041;
constexpr uint32_t kSetupFftScaling = 36;

}  // namespace

RUNCASIntractiveFourierPopup::RUNCASIntractiveFourierPopup(const char* title, char* selection, bool list)
    : RUNCASIntractive(0, title, selection), listMode(list) {
  const std::string selected = selection != nullptr ? selection : "";
  const int16_t left = fieldArea->client.left;
  auto rowTop = [this](int row) { return I16(fieldArea->client.top + 6 + kFourierRowPitch * row); };
  nextX = I16(left + 6);
  lastPrompt = NewPrompt(listMode ? kMsgListElements : kMsgExpression, rowTop(0));
  fieldArea->AddChild(lastPrompt, false);
  if (listMode) {
    firstField = NewField(kInteractiveFirstField, rowTop(1), 6, 275, selected.c_str());
    fieldArea->AddChild(NewPrompt(kMsgScaling, rowTop(2)), false);
  } else {
    firstField = NewField(kInteractiveFirstField, rowTop(0), 134, 275, selected.c_str());
    fieldArea->AddChild(NewPrompt(kMsgIndependent, rowTop(1)), false);
    fieldArea->AddChild(NewPrompt(kMsgParameter, rowTop(2)), false);
  }
  const int16_t boxTop = rowTop(3);
  conventionBox = new PegComboBox(PegRect::Make(left + 6, boxTop, left + 275, boxTop + 108), kConventionBoxId, 2);
  conventionBox->SetScrollMode(kScrollVAuto);
  // Each item goes to the head of the list: the box shows them in reverse.
  uint16_t itemId = 1;
  if (listMode) {
    for (int32_t message : kFourierFftConventions)
      conventionBox->AddChild(
          new PegComboBoxItemPrompt(0, 0, shell::MessageTextOr(message, ""), itemId++, kConventionItemStyle, nullptr),
          false);
  } else {
    for (int32_t message : kFourierTransformConventions)
      conventionBox->AddChild(
          new PegComboBoxItemPrompt(0, 0, shell::MessageTextOr(message, ""), itemId++, kConventionItemStyle, nullptr),
          false);
  }
  // A setting outside the list (from an older state) selects the first.
  const int count = listMode ? static_cast<int>(std::size(kFourierFftConventions))
                             : static_cast<int>(std::size(kFourierTransformConventions));
  // The two modes keep their conventions in different setup values, and either is used directly as
  // a position in the list.
  int setting = listMode ? shell::GetSetupFlag(kSetupFftScaling) : shell::GetSetupFlag35Part(0);
  if (setting < 0 || setting >= count) setting = 0;
  // Selecting by position is not relied on to fill the box's closed line, so the item's text is
  // copied there.
  if (PegThing* item = conventionBox->SetSelectedIndex(static_cast<int16_t>(setting))) {
    if (auto* text = dynamic_cast<PegTextThing*>(item); text != nullptr && conventionBox->Field() != nullptr)
      conventionBox->Field()->SetText(text->DataGet());
  }
  fieldArea->AddChild(conventionBox, false);
  // Fills the room of the open list below the box's first line.
  fieldArea->AddChild(new PegPrompt(PegRect::Make(left + 6, boxTop + 28, left + 275, boxTop + 108), "", 0, 0x41),
                      false);
  // Added after the box and from last to first, the fields come ahead of it in the child list, in
  // the order 810, 800, 801.
  if (!listMode) {
    fields801to807[0] = NewField(801, rowTop(2), 134, 275, "");
    field800 = NewField(kInteractiveField800, rowTop(1), 134, 275, "");
    fieldArea->AddChild(fields801to807[0], false);
    fieldArea->AddChild(field800, false);
    extraFieldCount = 1;
  }
  fieldArea->AddChild(firstField, false);
  SetFocusTarget(firstField);
}

std::string FourierFinishedArguments(const std::string& arguments, int position) {
  // The last character is dropped unchecked, so the text must end in ")": with position 1,
  // x^2,x,w) becomes x^2,x,w,1). Empty arguments give just the comma, digit and parenthesis.
  std::string out = arguments.empty() ? arguments : arguments.substr(0, arguments.size() - 1);
  out += ",";
  // One character holds the position, so it has to stay within 0 to 9.
  out += static_cast<char>('0' + position);
  out += ")";
  return out;
}

QVString RUNCASIntractiveFourierPopup::FinishArguments(const QVString& arguments) const {
  const int position = static_cast<int>(conventionBox->GetSelectedIndex());
  // A box without a selection counts as position 0.
  return QVString(FourierFinishedArguments(arguments.Text(), position < 0 ? 0 : position).c_str());
}
