/*
 * Assembles the text page of the keypad: the window creates a notebook, fills each tab with a tab
 * window, and each tab window creates the one keyboard it holds. The fixed keys lie below the
 * notebook in portrait and in a column to its left in landscape. A click on the leave key is
 * handed to the parent window, while other messages take the base class's path. Positions are
 * fixed offsets worked out in the constructors, and those of the tab window depend on the cell
 * sizes of the keyboards.
 */
#include "matheditor/keyboards/abc_page.h"

#include <algorithm>

#include "framework/controls/qv_notebooks.h"
#include "guikit/core/kit_globals.h"
#include "guikit/widgets/text/widget_text.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "matheditor/keyboards/abc_keyboards.h"
#include "matheditor/keyboards/soft_keys.h"
#include "platform/host_display.h"

namespace {

constexpr uint16_t kDeleteKeyId = 2264;
constexpr uint16_t kSpaceKeyId = 2251;
constexpr uint16_t kExeKeyId = 2250;
// The notebook's tab texts: "abc", three Greek letters, "Math", "Symbol".
constexpr uint32_t kTabMessages[4] = {318, 335, 2678, 2679};

}  // namespace

QVSoftKeyboad_window::QVSoftKeyboad_window(const PegRect& rect, bool portrait, bool reduced)
    : QVKeyboard(rect, 0x21) {
  if (portrait) {
    client.left = static_cast<int16_t>(client.left + 2);
    client.right = static_cast<int16_t>(client.right - 2);
  }
  const int x0 = client.left, y0 = client.top, x1 = client.right, yb = client.bottom;
  const uint8_t pages = reduced ? 1 : 4;
  if (portrait) {
    // The bottom 42 pixels are left to the fixed keys, which start at yb - 37. x1 was read after
    // the narrowing above, so x1 + 2 is the right edge of the client area before it.
    notebook_ = new QVHNotebook(PegRect::Make(x0 + 2, y0, x1 + 2, yb - 42), 0x501, pages, 0);
    notebook_->id = reduced ? 2003 : 2002;
  } else {
    // The tab column stays left of the status area, which the screen draws
    // over every window in its lower right corner: on the landscape keypad,
    // which spans the screen's width, the battery icon covered the lowest
    // tab's text.
    const int status_left = PegStatusAreaRect(platform::LcdWidth(), platform::LcdHeight()).left;
    const int right = std::min(x1, status_left - 3);
    notebook_ = new QVVRNotebook(PegRect::Make(x0 + 63, y0, right, yb), 0x501, pages, 0);
    notebook_->id = reduced ? 2005 : 2004;
  }
  for (uint8_t page = 0; page < pages; ++page) {
    notebook_->SetTabText(page, WidgetMessageText(static_cast<int32_t>(kTabMessages[page]), ""));
    // The page number doubles as the keyboard kind. Page 0 is the alphabet, so a reduced page with
    // its single tab gets just that.
    notebook_->SetPageClient(page, new QVAbcSoftKeyboad_tabwindow(notebook_->outer, page, portrait, 1));
  }
  AddChild(notebook_, false);

  // On a reduced page leave_ stays null, so users of LeaveKey() must allow for that.
  if (!reduced) {
    leave_ = new QVCKey(PegRect::Make(x0, yb - 35, x0 + 62, yb), "\xee\x9e", kAbcLeaveKeyId, kKeyStyle);
    leave_->SetFont(PegGetFont(3));
    AddChild(leave_, false);
  }
  PegRect del, space, exe;
  if (portrait) {
    del = PegRect::Make(x0 + 66, yb - 37, x0 + 115, yb - 4);
    space = PegRect::Make(x0 + 115, yb - 37, x0 + 262, yb - 4);
    exe = PegRect::Make(x0 + 262, yb - 37, x0 + 311, yb - 4);
  } else {
    // Stacked upwards above the leave key, whose top is at yb - 35: EXE, space, then delete, each
    // 33 high and sharing an edge with the next.
    exe = PegRect::Make(x0 + 4, yb - 70, x0 + 62, yb - 37);
    space = PegRect::Make(x0 + 4, yb - 103, x0 + 62, yb - 70);
    del = PegRect::Make(x0 + 4, yb - 136, x0 + 62, yb - 103);
  }
  delete_ = new QVTextKey(del, "\xee\xa1", "\x08", kDeleteKeyId, kKeyStyle);
  space_ = new QVTextKey(space, WidgetMessageText(2681, ""), " ", kSpaceKeyId, kKeyStyle);
  exe_ = new QVTextKey(exe, WidgetMessageText(2680, ""), "\x0d", kExeKeyId, kKeyStyle);
  space_->SetFont(PegGetFont(3));
  exe_->SetFont(PegGetFont(3));
  AddChild(delete_, false);
  AddChild(space_, false);
  AddChild(exe_, false);
}

int32_t QVSoftKeyboad_window::HandleMessage(const PegMessage& message) {
  // The parent's result is returned and the base class doesn't see this click; without a parent
  // the click goes to the base class like any other message.
  if (message.type == PegSignalType(kAbcLeaveKeyId, kSignalClicked) && parent != nullptr)
    return parent->HandleMessage(message);
  return QVKeyboard::HandleMessage(message);
}

void QVSoftKeyboad_window::Resize(const PegRect& rect) {
  // Holds four margins, not a rectangle. They must be taken before the base class changes the
  // rectangles: with outer.left 0 and client.left 3, a move to outer.left 10 gives client.left 13.
  const PegRect insets = PegRect::Make(client.left - outer.left, client.top - outer.top, outer.right - client.right,
                                       outer.bottom - client.bottom);
  QVKeyboard::Resize(rect);
  client = PegRect::Make(outer.left + insets.left, outer.top + insets.top, outer.right - insets.right,
                         outer.bottom - insets.bottom);
}

void QVSoftKeyboad_window::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  // The frame with the whole window white, then the client area framed.
  DrawFrame(true);
  screen->Rectangle(this, client, PegColor{0x8410, 0xFFFF, 1}, 1);
  DrawChildren();
  screen->EndDraw();
}

QVAbcSoftKeyboad_tabwindow::QVAbcSoftKeyboad_tabwindow(const PegRect& rect, int kind, bool portrait, uint16_t style)
    : QVKeyboard(rect, style) {
  const int x0 = client.left, y0 = client.top;
  // Sized to the keys: 11 cells of 28 fill the 308 from 3 to 311, 11 cells of 30 fill 330 in
  // landscape, and 4 rows of 33 fill 132. A new cell size has to be followed here.
  const PegRect area = PegRect::Make(x0 + 3, y0 + 4, x0 + (portrait ? 311 : 333), y0 + 136);
  switch (kind) {
    case 1:
      keyboard_ = new AbcAbrKeyboard(area, portrait);
      break;
    case 2:
      keyboard_ = new AbcMathKeyboard(area, portrait);
      break;
    case 3:
      keyboard_ = new AbcSymbolKeyboard(area, portrait);
      break;
    default:
      keyboard_ = new AbcKeyboard(area, portrait);
      break;
  }
  AddChild(keyboard_, false);
}

void QVAbcSoftKeyboad_tabwindow::DrawFrame(bool) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->Rectangle(this, outer, PegColor{0x8410, 0xFFFF, 1}, 0);
  const PegColor grey{0x8410, 0x8410, 0};
  // The orientation comes from the platform, as the constructor's portrait flag isn't stored.
  // Landscape gets lines along the top and bottom, portrait along the sides.
  if (platform::IsLandscapeScreen()) {
    Line(outer.left, outer.top, outer.right, outer.top, grey, 1);
    Line(outer.left, outer.bottom, outer.right, outer.bottom, grey, 1);
  } else {
    Line(outer.left, outer.top, outer.left, outer.bottom, grey, 1);
    Line(outer.right, outer.top, outer.right, outer.bottom, grey, 1);
  }
}
