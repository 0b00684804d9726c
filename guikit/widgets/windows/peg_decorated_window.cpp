/*
 * Keeps room inside a window for its bars and passes focus changes and the menu key on to them.
 * Adding or removing a child finds a slot by the child's type code, sets or clears the pointer
 * there and moves one client edge by the bar's height. UpdateClientRect() does the same sums from
 * the stored slots, so the two routes must stay in step. The frame function uses none of this
 * state and works only on the rectangles it is given.
 */
#include "guikit/widgets/windows/peg_decorated_window.h"

#include <initializer_list>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/windows/status_bar.h"
#include "guikit/widgets/windows/title_bar.h"

// Entry 0 fills the outer rectangle and entries 1 to 11 are picked by index for single lines, so
// the order of the entries matters.
const uint16_t kDialogFramePalette[12] = {0xFFFF, 0x5ACB, 0xBDD7, 0xDEDB, 0xEF5D, 0xF79E,
                                          0xB596, 0x9492, 0xA514, 0xAD55, 0xCE59, 0xE71C};

namespace {


}  // namespace

void PegDrawDialogFrame(PegThing* thing, const PegRect& outer, const PegRect& frame) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const uint16_t* p = kDialogFramePalette;
  screen->Rectangle(thing, outer, PegColor{p[0], p[0], 1}, 0);
  const int l = frame.left, t = frame.top, r = frame.right, b = frame.bottom;
  auto line = [&](int x1, int y1, int x2, int y2, int index) {
    thing->Line(I16(x1), I16(y1), I16(x2), I16(y2), PegColor{p[index], p[index], 0}, 1);
  };
  static const int kColumns[5] = {1, 2, 3, 4, 5};
  // The right side mirrors the left: i = 0 draws the outermost columns l and r in entry 1, i = 4
  // draws l + 4 and r - 4 in entry 5. The rows drawn afterwards overwrite the column ends and so
  // decide how the corners look.
  for (int i = 0; i < 5; ++i) {
    line(l + i, t, l + i, b, kColumns[i]);
    line(r - i, t, r - i, b, kColumns[i]);
  }
  line(l + 1, t, r - 1, t, 2);
  line(l + 1, t + 1, r - 1, t + 1, 9);
  line(l + 2, t + 2, r - 2, t + 2, 10);
  line(l + 3, t + 3, r - 3, t + 3, 11);
  line(l + 4, t + 4, r - 4, t + 4, 5);
  line(l + 1, b - 6, r - 1, b - 6, 6);
  line(l + 1, b - 5, r - 1, b - 5, 1);
  static const int kBottom[5] = {7, 8, 2, 3, 5};
  for (int i = 0; i < 5; ++i) line(l, b - 4 + i, r, b - 4 + i, kBottom[i]);
}

PegDecoratedWindow::PegDecoratedWindow(const PegRect& rect, uint16_t style_value) : PegWindow(rect, style_value) {
  type_code = kTypeDecoratedWindow;
}

PegDecoratedWindow::PegDecoratedWindow(uint16_t style_value) : PegWindow(style_value) {
  type_code = kTypeDecoratedWindow;
}

PegDecoratedWindow::~PegDecoratedWindow() = default;

PegThing** PegDecoratedWindow::SlotFor(uint8_t code) {
  if (code == kTypeTitle) return &title_bar_;
  if (IsMenuBarType(code)) return &menu_bar_;
  if (code == kTypeToolBar) return &tool_bar_;
  if (code == kTypeStatusBar) return &status_bar_;
  return nullptr;
}

void PegDecoratedWindow::AddChild(PegThing* child, bool redraw) {
  if (child == nullptr) return;
  if (PegThing** slot = SlotFor(child->type_code)) {
    *slot = child;
    // Only a child without a parent takes room, so adding one again that already sits in the
    // window does not shrink the client area twice. Bounds are inclusive: a bar from 5 to 24 is 20
    // high.
    if (child->parent == nullptr) {
      const int height = child->outer.bottom - child->outer.top + 1;
      if (slot == &status_bar_) {
        client.bottom = I16(client.bottom - height);
      } else {
        client.top = I16(client.top + height);
      }
    }
  }
  PegWindow::AddChild(child, redraw);
}

PegThing* PegDecoratedWindow::RemoveChild(PegThing* child, bool redraw) {
  if (child != nullptr) {
    PegThing** slot = SlotFor(child->type_code);
    // A child of a bar type that is not the one in the slot leaves the client area as it is.
    if (slot != nullptr && *slot == child) {
      *slot = nullptr;
      const int height = child->outer.bottom - child->outer.top + 1;
      if (slot == &status_bar_) {
        client.bottom = I16(client.bottom + height);
      } else {
        client.top = I16(client.top - height);
      }
    }
  }
  return PegThing::RemoveChild(child, redraw);
}

void PegDecoratedWindow::UpdateClientRect() {
  // The base call has to come first: the bar heights are taken off the rectangle it leaves behind.
  PegWindow::UpdateClientRect();
  for (PegThing* bar : {title_bar_, menu_bar_, tool_bar_}) {
    if (bar != nullptr) client.top = I16(client.top + bar->outer.bottom - bar->outer.top + 1);
  }
  if (status_bar_ != nullptr) client.bottom = I16(client.bottom - (status_bar_->outer.bottom - status_bar_->outer.top + 1));
}

int32_t PegDecoratedWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgGainFocus:
    case kMsgLoseFocus:
      PegWindow::HandleMessage(message);
      if (title_bar_ != nullptr) {
        title_bar_->Invalidate();
        title_bar_->Draw();
      }
      return 0;
    case kMsgKey2:
      if (message.iData == kKeyMenuBar && menu_bar_ != nullptr) {
        PegMessage key(kMsgKey, menu_bar_);
        key.iData = kKeyMenuBar;
        menu_bar_->HandleMessage(key);
        return 0;
      }
      return PegWindow::HandleMessage(message);
    default: return PegWindow::HandleMessage(message);
  }
}
