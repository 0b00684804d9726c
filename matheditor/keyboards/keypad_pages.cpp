/*
 * Fills a keypad with its pages and lays out what each page holds. Once installed as the
 * framework's builder, the code walks the page table for the keypad's orientation, makes a window
 * for each row and hands it over with its tab text. A tab window picks its keyboard by kind and
 * places it relative to its own client corner.
 */
#include "matheditor/keyboards/keypad_pages.h"

#include "framework/controls/qv_keypad.h"
#include "guikit/core/kit_globals.h"
#include "guikit/widgets/text/widget_text.h"
#include "guikit/screen/peg_screen.h"
#include "matheditor/keyboards/abc_page.h"
#include "matheditor/keyboards/catalog_keyboard.h"
#include "matheditor/keyboards/generated/keypad_page_tables.h"
#include "matheditor/keyboards/grid_keyboards.h"
#include "matheditor/keyboards/keypad_edit_keys.h"

namespace {

constexpr uint16_t kPageStyle = 1;
constexpr uint16_t kFrameGrey = 0x8410;

PegRect Area(int left, int top, int right, int bottom) { return PegRect::Make(left, top, right, bottom); }

}  // namespace

const KeypadPageEntry* KeypadPageTable(bool portrait) { return portrait ? kPortraitPages : kLandscapePages; }

QVSoftKeyboad_tabwindow::QVSoftKeyboad_tabwindow(const PegRect& rect, uint8_t kind, bool portrait, uint16_t style_value)
    : QVKeyboard(rect, style_value) {
  const int x0 = client.left, y0 = client.top, y1 = client.bottom;
  if (kind == kKeyboardCatalog) {
    PageKeyboard = NewCatalogKeyboard(portrait ? Area(x0 + 3, y0 + 4, x0 + 250, y0 + 206)
                                               : Area(x0 + 3, y0 + 4, x0 + 397, y0 + 136),
                                      portrait);
  } else if (portrait) {
    // The Var grid starts one pixel further left but ends at the same x0 + 248, so it is one pixel
    // wider.
    const int left = kind == kKeyboardVar ? x0 + 2 : x0 + 3;
    PageKeyboard = MakeGridKeyboard(kind, true, Area(left, y0 + 4, x0 + 248, y0 + 169));
  } else {
    PageKeyboard = MakeGridKeyboard(kind, false, Area(x0 + 3, y0 + 4, x0 + 395, y0 + 136));
  }
  AddChild(PageKeyboard, true);
  // The portrait catalog reaches down to y0 + 206, where the grids stop at y0 + 169, and gets no
  // edit keys.
  if (!portrait || kind == kKeyboardCatalog) return;
  PegThing* keys[kEditKeyCount] = {};
  // Tops at y1 - 37 put the key bottoms at y1 - 4; the fifth key runs from x0 + 3 + 4 * 49 = x0 +
  // 199 to x0 + 248, the grid's right edge.
  MakeKeypadEditKeys(static_cast<int16_t>(x0 + 3), static_cast<int16_t>(y1 - 37), keys);
  for (PegThing* key : keys) AddChild(key, true);
}

void QVSoftKeyboad_tabwindow::DrawFrame(bool) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->Rectangle(this, outer, PegColor{kFrameGrey, 0xFFFF, 1}, 0);
  const PegColor grey{kFrameGrey, kFrameGrey, 0};
  Line(outer.left, outer.top, outer.right, outer.top, grey, 1);
  Line(outer.right, outer.top, outer.right, outer.bottom, grey, 1);
  Line(outer.left, outer.bottom, outer.right, outer.bottom, grey, 1);
}

void BuildKeypadPages(QVKeypad& keypad) {
  LineModeFlag = 0;
  const bool portrait = keypad.IsPortrait();
  const KeypadPageEntry* pages = KeypadPageTable(portrait);
  for (uint8_t page = 0; page < kKeypadPageCount; ++page) {
    const KeypadPageEntry& entry = pages[page];
    PegThing* window = nullptr;
    if (entry.kind == kKeyboardAbc) {
      // The abc window gets the keypad's whole outer rectangle, not the page area.
      window = new QVSoftKeyboad_window(keypad.outer, portrait, false);
    } else {
      window = new QVSoftKeyboad_tabwindow(keypad.PageArea(), entry.kind, portrait, kPageStyle);
    }
    keypad.SetPageClient(page, window);
    keypad.SetTabText(page, WidgetMessageText(static_cast<int32_t>(entry.message), entry.english));
  }
}

void InstallKeypadPages() { InstallKeypadPageBuilder(BuildKeypadPages); }
