/*
 * Builds, lays out and paints a window's title bar, and turns its input into requests that the
 * parent window answers. The constructor creates the menu and buttons with provisional rectangles;
 * showing the bar or resizing its parent runs FitToParent, whose resize message brings
 * PlaceButtons to set the real positions and the right limit of the title text. Buttons and menu
 * items share ids, so one case in HandleMessage serves both. The bar itself neither moves nor
 * closes anything: without a parent, a request does nothing and answers 0.
 */
#include "guikit/widgets/windows/title_bar.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/menus/peg_menu.h"
#include "guikit/widgets/buttons/title_buttons.h"
#include "guikit/widgets/artwork/widget_artwork.h"
#include "guikit/widgets/text/widget_text.h"

namespace {


// These texts serve as search keys for menu items, so each number and fallback must agree with the
// item's entry in kSystemMenu.
const char* CloseText() { return WidgetMessageText(40, "Close"); }
const char* MinimizeText() { return WidgetMessageText(170, "Minimize"); }
const char* MaximizeText() { return WidgetMessageText(171, "Maximize"); }
const char* RestoreText() { return WidgetMessageText(172, "Restore"); }

// The entry with no text and no flags ends the table, while a separator, also without text, is
// told apart by its flag. There is no Restore entry; FitToParent turns an item showing that text
// back into Maximize.
const PegMenuDescription kSystemMenu[] = {
    {"Close", 40, kTitleCloseId, kMenuEnabled, nullptr},
    {nullptr, -1, 0, kMenuSeparator, nullptr},
    {"Minimize", 170, kTitleMinimizeId, kMenuEnabled, nullptr},
    {"Maximize", 171, kTitleMaximizeId, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};

// Takes a null menu, so the constructor can call it whether or not the style asked for a system
// menu.
void DisableItem(PegMenu* menu, const char* text) {
  if (menu == nullptr) return;
  if (PegMenuButton* item = menu->FindItemByText(text)) item->SetEnabled(false);
}

}  // namespace

PegTitle::PegTitle(const char* text, uint16_t style_value)
    : PegThing(PegRect::Make(0, 0, 100, 31), 0, style_value), PegTextThing(text, style_value & kTitleCopyText, 1) {
  type_code = kTypeTitle;
  colors[2] = 0xFFFF;
  colors[3] = 0xFFFF;
  status |= kStatusNonClient | kStatusSizeable;
  // A press on the bar moves its window: without a system menu to pop up,
  // the keys stay with the field or button that had them.
  if ((style & kTitleSystemMenu) == 0) status |= kStatusPressKeepsFocus;
  if (style & kTitleSystemMenu) {
    // Accepts the focus so that the temporary focus, keys and the later
    // focus loss reach the pop-up.
    system_menu_ = new PegMenu(kSystemMenu, true, false);
    // The menu is given the address of this member, so the destructor must withdraw it before the
    // title's storage goes.
    system_menu_->SetKeeper(nullptr, &system_menu_);
    system_menu_->SetOwner(this);
    system_button_ = new PegSystemButton(PegRect::Make(2, 2, 24, 24), SystemMenuImage(), kTitleSystemId);
    AddButton(system_button_);
  }
  if (style & kTitleCloseButton) {
    close_button_ = new PegDialogCloseButton(PegRect::Make(2, 2, 24, 24), kTitleCloseId, kButtonEnabled);
    AddButton(close_button_);
  } else {
    // The menu must exist by now: its items are switched off to match the buttons the style leaves
    // out.
    DisableItem(system_menu_, CloseText());
  }
  if (style & kTitleMinMax) {
    maximize_button_ = new PegBitmapButton(PegRect::Make(0, 0, 25, 25), MaximizeImage(), kTitleMaximizeId,
                                           kButtonEnabled, kTypeBitmapButton, true);
    minimize_button_ = new PegBitmapButton(PegRect::Make(0, 0, 25, 25), MinimizeImage(), kTitleMinimizeId,
                                           kButtonEnabled, kTypeBitmapButton, true);
    AddButton(maximize_button_);
    AddButton(minimize_button_);
  } else {
    DisableItem(system_menu_, MinimizeText());
    DisableItem(system_menu_, MaximizeText());
  }
}

PegTitle::~PegTitle() {
  if (system_menu_ != nullptr) {
    PegMenu* menu = system_menu_;
    menu->SetKeeper(nullptr, nullptr);
    // Cleared before the menu is destroyed, so nothing reached from Destroy finds a dying menu
    // through this title.
    system_menu_ = nullptr;
    Destroy(menu);
  }
}

void PegTitle::AddButton(PegThing* button) {
  button->status |= kStatusNonClient;
  // Without this bit a click on a title button does not make that button the focus holder.
  button->status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  AddChild(button, true);
}

void PegTitle::CloseSystemMenu() {
  // Only a popped-up menu has a parent, so the call does nothing while the menu is down.
  if (system_menu_ != nullptr && system_menu_->parent != nullptr) system_menu_->RemoveFromParent(true);
}

int32_t PegTitle::Request(uint16_t type, uint16_t data, uint32_t point) {
  if (parent == nullptr) return 0;
  PegMessage m(type, parent, this);
  m.iData = data;
  m.SetPoint(point);
  // The handler is called directly, not through the message queue, so its answer is available at
  // once.
  return parent->HandleMessage(m);
}

// Works from the right edge inward, each button reading the placed rectangle of the one before, so
// the order matters. With R = 300 and all three buttons, close spans 273 to 296, maximize 247 to
// 271 and minimize 222 to 246, and client.right becomes 218. Without a close button maximize
// starts from R - 2 and spans 274 to 298. With no buttons client.right is 296.
void PegTitle::PlaceButtons() {
  const int R = outer.right, T = outer.top;
  int leftmost = R;
  bool placed = false;
  if (close_button_ != nullptr) {
    close_button_->SendResizeMessage(PegRect::Make(R - 27, T + 4, R - 4, T + 27));
    leftmost = R - 27;
    placed = true;
  }
  if (maximize_button_ != nullptr) {
    const int right = close_button_ != nullptr ? close_button_->outer.left - 2 : R - 2;
    const int top = close_button_ != nullptr ? close_button_->outer.top : T;
    const int bottom = close_button_ != nullptr ? close_button_->outer.bottom : T + 24;
    maximize_button_->SendResizeMessage(PegRect::Make(right - 24, top, right, bottom));
    const int min_right = maximize_button_->outer.left - 1;
    if (minimize_button_ != nullptr)
      minimize_button_->SendResizeMessage(PegRect::Make(min_right - 24, top, min_right, bottom));
    leftmost = minimize_button_ != nullptr ? minimize_button_->outer.left : maximize_button_->outer.left;
    placed = true;
  }
  client.right = I16(placed ? leftmost - 4 : R - 4);
}

void PegTitle::FitToParent() {
  if (parent == nullptr) return;
  if (maximize_button_ != nullptr) {
    maximize_button_->SetBitmap(MaximizeImage());
    // The id changes along with the picture, because the id decides whether a click asks for
    // maximize or restore.
    maximize_button_->id = kTitleMaximizeId;
  }
  if (system_menu_ != nullptr) {
    if (PegMenuButton* item = system_menu_->FindItemByText(RestoreText())) {
      item->SetText(MaximizeText());
      item->id = kTitleMaximizeId;
    }
  }
  PegRect r = parent->outer;
  if (parent->style & 0x0010) {
    r.left = I16(r.left + 4);
    r.top = I16(r.top + 4);
    r.right = I16(r.right - 3);
  }
  // Rectangles include their last row, hence the - 1: a top of 14 gives a bottom of 44, which is
  // 31 rows.
  r.bottom = I16(r.top + title_height_ - 1);
  SendResizeMessage(r);
}

void PegTitle::RemoveCloseButton() {
  if (close_button_ == nullptr) return;
  PegDialogCloseButton* button = close_button_;
  // Cleared first, so a later PlaceButtons no longer counts the button, and a second call returns
  // at once.
  close_button_ = nullptr;
  RemoveChild(button, true);
  Destroy(button, false);
  Invalidate();
  Draw();
}

int32_t PegTitle::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgResize:
      // The base handler goes first because PlaceButtons reads the new outer rectangle.
      PegThing::HandleMessage(message);
      PlaceButtons();
      return 0;
    case kMsgShow:
    case kMsgParentResized:
      // Fitted before the base handler runs, so the bar already has its size when that handler
      // does its part.
      FitToParent();
      PegThing::HandleMessage(message);
      return 0;
    case kMsgPointerDown:
      CloseSystemMenu();
      Request(kMsgStartMoveResize, 0x80, message.Point());
      return 0;
    case kMsgLoseFocus:
      CloseSystemMenu();
      PegThing::HandleMessage(message);
      return 0;
    // The window's answer to the close (1000, Closed) ends a modal run of
    // it, as a closing button's signal does.
    case PegSignalType(kTitleCloseId, kSignalClicked): return Request(kMsgClose);
    case PegSignalType(kTitleSystemId, kSignalClicked):
      // The menu opens at the bar's left edge, two pixels below its bottom row.
      if (system_menu_ != nullptr) system_menu_->PopupAt(outer.left, I16(outer.bottom + 2));
      return 0;
    case PegSignalType(kTitleMaximizeId, kSignalClicked):
      // The click may have come from the pop-up itself, so it is taken down before the parent
      // changes the window.
      CloseSystemMenu();
      Request(26);
      return 0;
    case PegSignalType(kTitleMinimizeId, kSignalClicked):
      CloseSystemMenu();
      Request(27);
      return 0;
    case PegSignalType(kTitleRestoreId, kSignalClicked):
      CloseSystemMenu();
      Request(28);
      return 0;
    default: return PegThing::HandleMessage(message);
  }
}

void PegTitle::DrawBackground(const PegRect& rect) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  // The fill comes first and the shading lines go over it. In a bar with rows 0 to 30, the top
  // shades cover rows 2 to 9 and the bottom shades rows 26 to 30, leaving the plain fill between
  // them.
  screen->Rectangle(this, outer, PegColor{0x6B4D, 0x6B4D, kColorFill}, 1);
  auto line = [&](int x1, int y1, int x2, int y2, uint16_t c, int width = 1) {
    screen->Line(this, I16(x1), I16(y1), I16(x2), I16(y2), PegColor{c, 0x0000, 0}, I16(width));
  };
  line(L, T, R, T, 0x0841, 2);
  line(L + 2, T + 1, R - 3, T + 1, 0xA514);
  const uint16_t top_rows[] = {0x18C3, 0x2104, 0x2945, 0x3186, 0x39C7, 0x4A49, 0x528A, 0x5ACB};
  for (int i = 0; i < 8; ++i) line(L, T + 2 + i, R, T + 2 + i, top_rows[i]);
  const uint16_t bottom_rows[] = {0x5ACB, 0x528A, 0x4A49, 0x2945, 0x18C3};
  for (int i = 0; i < 5; ++i) line(L, B - 4 + i, R, B - 4 + i, bottom_rows[i]);
  // The side columns come last, over the ends of the rows. Four on each side mirror each other and
  // lighten inward, the inner ones starting lower and ending higher, which rounds the shading at
  // the corners.
  line(L, T + 1, L, B - 1, 0x1082);
  line(L + 1, T + 6, L + 1, B - 2, 0x3186);
  line(L + 2, T + 8, L + 2, B - 3, 0x4A49);
  line(L + 3, T + 10, L + 3, B - 4, 0x5ACB);
  line(R - 3, T + 10, R - 3, B - 4, 0x5ACB);
  line(R - 2, T + 8, R - 2, B - 3, 0x4A49);
  line(R - 1, T + 6, R - 1, B - 2, 0x3186);
  line(R, T + 1, R, B - 1, 0x1082);
}

void PegTitle::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  DrawBackground(outer);
  if (const char* text = DataGet()) {
    const int16_t saved_right = clip.right;
    // Keeps a long title from running under the right-hand buttons. The old limit is put back
    // before DrawChildren, since those buttons lie beyond client.right.
    if (clip.right > client.right) clip.right = client.right;
    const bool parent_current = parent != nullptr && parent->IsCurrent();
    // The constructor sets both colours to white, so a current window's title looks different only
    // once one of them is changed.
    const uint16_t colour = parent_current ? colors[3] : colors[2];
    SetTextShadow(1);
    SetTextShadowColor(0x0000);
    const int th = WidgetTextHeight(text, font_);
    // Centres the text in the 31 rows, one pixel low: a text height of 15 gives an offset of 9.
    PegThing::DrawText(PegPackPoint(I16(outer.left + 13), I16(outer.top + 1 + (31 - th) / 2)), text,
                       PegColor{colour, 0x0000, 0}, font_, -1);
    clip.right = saved_right;
  }
  DrawChildren();
  screen->EndDraw();
}
