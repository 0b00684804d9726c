// PegWindow::AddStandardButtons: the row of standard buttons of message
// windows and dialogs, chosen by style bits and button-flag bits.
#include "guikit/core/peg_window.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/widgets/buttons/text_button.h"

namespace {

struct StandardButton {
  uint8_t from_style;  // 1: the bit is a style bit, 0: a button-flag bit
  uint16_t bit;
  uint16_t id;
  uint16_t text_id;
};

// In the order the buttons are placed.
constexpr StandardButton kStandardButtons[] = {
    {0, 0x01, 1023, 100}, {0, 0x02, 1022, 97}, {0, 0x04, 1025, 102}, {1, 0x0040, 1006, 98},
    {0, 0x08, 1020, 95},  {1, 0x0020, 1002, 93}, {1, 0x0200, 1008, 104}, {0, 0x10, 1024, 101},
    {1, 0x0080, 1007, 99}, {0, 0x20, 1021, 96}, {1, 0x0400, 1003, 94}, {1, 0x0100, 1005, 103},
};

}  // namespace

void PegWindow::AddStandardButtons(uint16_t style_bits, uint16_t flags) {
  const StandardButton* chosen[3] = {};
  int count = 0;
  for (const StandardButton& b : kStandardButtons) {
    if (((b.from_style != 0 ? style_bits : flags) & b.bit) == 0) continue;
    if (count == 3) return;  // more than three: no buttons at all
    chosen[count++] = &b;
  }
  if (count == 0) return;
  const int cl = client.left, cr = client.right, cb = client.bottom, cw = cr - cl + 1;
  const PegRect left = PegRect::Make(cl + 5, cb - 41, cl + 102, cb - 7);
  const PegRect middle = PegRect::Make(cl + cw / 2 - 48, cb - 41, cl + cw / 2 + 49, cb - 7);
  const PegRect right = PegRect::Make(cr - 100, cb - 41, cr - 3, cb - 7);
  const PegRect* slots[3][3] = {{&middle}, {&left, &right}, {&left, &middle, &right}};
  for (int i = 0; i < count; ++i) {
    const char* caption = kit_shell::GetMessageText(chosen[i]->text_id);
    AddChild(new PegTextButton(*slots[count - 1][i], caption != nullptr ? caption : "", chosen[i]->id, 0x8080, 0xFFFF),
             true);
  }
}
