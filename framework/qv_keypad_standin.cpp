// Stand-in for the soft keypad window of the soft keyboards: a blank panel
// of the keypad's size that remembers which key page it shows. The keyboard owner's bookkeeping (ids, status 0x4000,
// the owner forgetting a destroyed keypad) works on it as on the real one.
#include "framework/qv_keyboard_owner.h"
#include "framework/qv_keypad.h"

QVKeypad::QVKeypad(const PegRect& rect, bool portrait) : PegWindow(rect, kFrameThin), portrait_(portrait) {
  colors[0] = 0xE71C;
}

QVKeypad::~QVKeypad() { OnKeypadDestroyed(this); }

void QVKeypad::Draw() { PegWindow::Draw(); }

// The stand-in has no key pages to draw: it only remembers the page number.
void QVKeypad::ShowPage(uint8_t page) { page_ = page; }
