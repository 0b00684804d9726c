/*
 * Sets up a keypad notebook, lets the installed builder fill it, and tells the keyboard owner when
 * the keypad is destroyed.
 */
#include "framework/controls/qv_keypad.h"

#include "framework/controls/qv_keyboard_owner.h"

namespace {

KeypadPageBuilder g_page_builder = nullptr;

constexpr uint16_t kKeypadStyle = 0x0401;  // text tabs, thin frame
constexpr uint8_t kKeypadPages = 9;
constexpr uint8_t kKeypadExtraTabWidth = 14;
constexpr int32_t kKeypadCompactTabs = 1;

}  // namespace

// Affects keypads constructed later; existing ones keep their pages.
void InstallKeypadPageBuilder(KeypadPageBuilder builder) { g_page_builder = builder; }

QVKeypad::QVKeypad(const PegRect& rect, bool portrait)
    : QVKeyboardManager(rect, kKeypadStyle, kKeypadPages, kKeypadExtraTabWidth, kKeypadCompactTabs) {
  // Clears bits 0x02C0 and sets 0x4020, keeping the rest: 0x02C1 becomes 0x4021.
  status = static_cast<uint16_t>((status & ~0x02C0u) | 0x4020u);
  Portrait = portrait ? 1 : 0;
  LayoutTabs();
  if (g_page_builder != nullptr) g_page_builder(*this);
}

QVKeypad::~QVKeypad() { OnKeypadDestroyed(this); }
