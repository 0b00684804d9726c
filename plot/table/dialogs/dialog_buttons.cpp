/*
 * Places text buttons along the bottom edge of a dialog's client area. AddOkCancelButtons works
 * out the two x positions and leaves the rest to AddDialogButton, which measures from
 * client.bottom, so that edge must be final before either is called.
 */
#include "plot/table/dialogs/dialog_buttons.h"

#include <initializer_list>
#include <tuple>

#include "guikit/core/peg_thing.h"
#include "guikit/widgets/buttons/text_button.h"
#include "system/messages.h"

namespace graphtable {

void AddDialogButton(PegThing* dialog, uint16_t id, int32_t message, const char* fallback, int x) {
  constexpr uint16_t kDialogButtonStyle = 0x8080;
  constexpr uint16_t kDialogButtonColour = 0x633F;
  constexpr uint16_t kDialogButtonTakesFocus = 0x40;
  const int y = dialog->client.bottom - 40;
  // Both corners belong to the rectangle, hence 97 and 34 for a width of 98 and a height of 35.
  const PegRect rect = PegRect::Make(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + 97),
                                     static_cast<int16_t>(y + 34));
  auto* button = new PegTextButton(rect, shell::MessageTextOr(message, fallback), id, kDialogButtonStyle,
                                   kDialogButtonColour);
  button->RemoveStatus(kDialogButtonTakesFocus);
  dialog->AddChild(button, false);
}

void AddOkCancelButtons(PegThing* dialog) {
  const PegRect& client = dialog->client;
  // Cancel runs from client.right - 100 to client.right - 3.
  for (auto [id, message, fallback, x] : {std::tuple{kButtonOk, 93, "OK", client.left + 5},
                                          std::tuple{kButtonCancel, 94, "Cancel", client.right - 100}})
    AddDialogButton(dialog, id, message, fallback, x);
}

}  // namespace graphtable
