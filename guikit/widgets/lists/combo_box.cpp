#include "guikit/widgets/lists/combo_box.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/artwork/widget_artwork.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "guikit/widgets/text/widget_text.h"
#include "platform/host_display.h"

namespace {


void FillLine(PegThing* caller, int x1, int y1, int x2, int y2, uint16_t colour, int width = 1) {
  if (PegScreen* screen = PegGetScreen())
    screen->Line(caller, I16(x1), I16(y1), I16(x2), I16(y2), PegColor{colour, colour, 0}, I16(width));
}

void SetPixel(PegThing* caller, int x, int y, uint16_t colour) {
  if (PegScreen* screen = PegGetScreen()) screen->PutPixel(caller, I16(x), I16(y), colour);
}

void Box(PegThing* caller, const PegRect& r, uint16_t outline, uint16_t fill, int width = 1) {
  if (PegScreen* screen = PegGetScreen()) screen->Rectangle(caller, r, PegColor{outline, fill, kColorFill}, I16(width));
}

// Both combo prompts draw in 0x5ACB (0x0000 highlighted) in font 3.
void SetComboPromptLook(PegPrompt* prompt) {
  prompt->colors[2] = 0x5ACB;
  prompt->colors[3] = 0x0000;
  prompt->SetFontQuietly(PegGetFont(3));
}

// Text of a prompt: clipped to the client, vertically centred, aligned by style.
void DrawPromptText(PegPrompt* prompt, uint16_t colour, bool shadow) {
  const char* text = prompt->DataGet();
  if (text == nullptr) return;
  const PegRect saved = prompt->clip;
  prompt->clip.Intersect(prompt->client);
  const PegRect& c = prompt->client;
  const int tw = WidgetTextWidth(text, prompt->GetFont());
  const int th = WidgetTextHeight(text, prompt->GetFont());
  int x;
  if (prompt->style & kPromptTextLeft) {
    x = c.left + 1;
  } else if (prompt->style & kPromptTextRight) {
    x = c.right - tw - 1;
  } else {
    x = c.left + (c.Width() - tw) / 2;
  }
  const int y = c.top + (c.Height() - th) / 2;
  prompt->text_shadow = shadow ? 1 : 0;
  prompt->DrawText(PegPackPoint(I16(x), I16(y)), text, PegColor{colour, 0xFFFF, 0}, prompt->GetFont(), -1);
  prompt->clip = saved;
}

}  // namespace

// ---- items and field -------------------------------------------------------------------------

PegComboBoxItemPrompt::PegComboBoxItemPrompt(int16_t x, int16_t y, const char* text, uint16_t id_value,
                                             uint16_t style_value, const PegFont* font)
    : PegPrompt(x, y, text, id_value, style_value, font, PegPromptLook::Shadowed()) {
  outer.bottom = I16(outer.top + 23);
  clip = outer;
  client = outer;
  client.left = I16(client.left + 10);
}

void PegComboBoxItemPrompt::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || parent == nullptr) return;
  SetComboPromptLook(this);
  screen->BeginDraw(this);
  const bool highlighted = IsCurrent();
  if (highlighted) {
    screen->DrawHighlightBar(this, outer);
  } else {
    Box(this, outer, 0xFFFF, 0xFFFF, 0);
    FillLine(this, outer.left, outer.top, outer.left, outer.bottom, 0xF79E);
    FillLine(this, outer.right, outer.top, outer.right, outer.bottom, 0xF79E);
  }
  DrawPromptText(this, highlighted ? colors[3] : colors[2], !highlighted);
  DrawChildren();
  screen->EndDraw();
}

PegComboBoxPrompt::PegComboBoxPrompt(const PegRect& rect, const char* text, uint16_t id_value, uint16_t style_value)
    : PegPrompt(rect, text, id_value, style_value, PegPromptLook::Shadowed()) {
  client.left = I16(client.left + 11);
}

void PegComboBoxPrompt::DrawNormalBackground() {
  const int L = outer.left, T = outer.top, R = outer.right, B = outer.bottom;
  const int l = L + 1, t = T + 1, r = R - 1, b = B - 1;
  Box(this, outer, 0xFFFF, 0xFFFF);
  Box(this, outer, 0x8410, 0xFFFF);
  SetPixel(this, L, T, 0xFFFF);
  SetPixel(this, L, B, 0xFFFF);
  for (auto [x, y] : {std::pair{L + 1, T}, {L, T + 1}, {L + 1, B}, {L, B - 1}}) SetPixel(this, x, y, 0xC618);
  FillLine(this, l, t, l, b, 0xE73C);
  FillLine(this, l, b, r, b, 0xEF7D);
  FillLine(this, r, t, r, b, 0xDEFB);
  FillLine(this, l, t, r, t, 0xDEDB, 3);
  FillLine(this, l + 3, t + 1, r - 3, t + 1, 0xFFFF);
  const uint16_t rows[] = {0xF7BE, 0xEF7D, 0xF79E, 0xF7BE};
  for (int i = 0; i < 4; ++i) FillLine(this, l + 1, t + 2 + i, r - 1, t + 2 + i, rows[i]);
  FillLine(this, l + 1, t + 6, l + 1, b - 1, 0xF7BE);
  FillLine(this, r - 1, t + 6, r - 1, b - 1, 0xF7BE);
  SetPixel(this, l + 1, t + 1, 0xEF5D);
  SetPixel(this, l + 2, t + 1, 0xEF5D);
  SetPixel(this, l, t, 0x8410);
  SetPixel(this, l, b, 0x8410);
  for (auto [x, y] : {std::pair{l + 1, t}, {l, t + 1}, {l + 1, b}, {l, b - 1}}) SetPixel(this, x, y, 0xD69A);
}

void PegComboBoxPrompt::DrawFocusedBackground() {
  const int L = outer.left, T = outer.top, R = outer.right, B = outer.bottom;
  const int l = L + 1, t = T + 1, r = R - 1, b = B - 1;
  Box(this, outer, 0x2C15, 0x2C15);
  FillLine(this, L, B, R, B, 0xBDB7);
  SetPixel(this, L, T, 0xFFFF);
  SetPixel(this, L, B, 0xFFFF);
  SetPixel(this, L + 1, T, 0x9E5C);
  SetPixel(this, L, T + 1, 0x9E5C);
  SetPixel(this, L + 1, B, 0x6DDB);
  SetPixel(this, L, B - 1, 0x6DDB);
  FillLine(this, l + 1, t, r - 1, t, 0x66FF);
  PegRect n = PegRect::Make(l, t + 1, r, b - 1);
  Box(this, n, 0x34D9, 0x2C15);
  SetPixel(this, n.left, n.bottom, 0x2C15);
  n.Shrink(1);
  Box(this, n, 0x3D7B, 0x2C15);
  n.Shrink(1);
  Box(this, n, 0x4E3D, 0x2C15);
  n.Shrink(1);
  Box(this, n, 0x5EBF, 0x5EBF);
  n.Shrink(1);
  n.top = I16(n.top + 2);
  n.bottom = I16(n.bottom - 2);
  if (!n.IsEmpty()) Box(this, n, 0x66FF, 0x66FF);
}

void PegComboBoxPrompt::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || parent == nullptr) return;
  SetComboPromptLook(this);
  screen->BeginDraw(this);
  if (focus_look_ != 0) {
    DrawFocusedBackground();
  } else {
    DrawNormalBackground();
  }
  DrawPromptText(this, focus_look_ != 0 ? colors[3] : colors[2], focus_look_ == 0);
  DrawChildren();
  screen->EndDraw();
}

PegComboBoxOpenButton::PegComboBoxOpenButton(const PegRect& rect, PegBitmap* bitmap, uint16_t id_value,
                                             uint16_t style_value, uint8_t type, bool flag)
    : PegBitmapButton(rect, bitmap, id_value, style_value, type, flag) {}

void PegComboBoxOpenButton::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  if (IsLatched()) style |= kButtonPressed;
  const bool pressed = (style & (kButtonPressed | kButtonShownPressed)) != 0;
  Box(this, outer, 0xFFFF, 0xFFFF, 0);
  Bitmap(PegPoint{outer.left, outer.top}, ComboButtonImage(pressed), false, kRopCopy);
  if (bitmap_ != nullptr) {
    const int x = client.left + ((client.Width() - bitmap_->width) >> 1);
    const int y = client.top + ((client.Height() - bitmap_->height) >> 1);
    if (!pressed) {
      bitmap_->transparent = 0xE71C;
      Bitmap(PegPoint{I16(x), I16(y + 2)}, bitmap_, false, kRopCopy);
    }
    bitmap_->transparent = pressed ? 0x0000 : 0x5ACB;
    Bitmap(PegPoint{I16(x), I16(y)}, bitmap_, false, kRopCopy);
  }
  screen->EndDraw();
}

// ---- the box ----------------------------------------------------------------------------------

PegComboBox::PegComboBox(const PegRect& rect, uint16_t id_value, uint16_t style_value)
    : PegVertList(rect, id_value, style_value) {
  type_code = kTypeComboBox;
  open_height_ = static_cast<uint16_t>(rect.Height());
  button_ = new PegComboBoxOpenButton(PegRect{}, ScrollArrowGlyph(901),
                                      id_value == 0 ? 1000 : static_cast<uint16_t>(id_value + 87), 0x8010,
                                      kTypeBitmapButton, true);
  button_->status |= kStatusNonClient;
  button_->status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  PegWindow::AddChild(button_, true);
  field_ = new PegComboBoxPrompt(PegRect{}, nullptr, 0, 0x2041);
  field_->status |= kStatusNonClient;
  PegWindow::AddChild(field_, true);
  ClosedLayout();
  client.left = I16(outer.left + 1);
  client.right = I16(outer.right - 3);
}

void PegComboBox::ClosedLayout() {
  closed_height_ = 26;
  if (open_ == 0) outer.bottom = I16(outer.top + 25);
  client.top = I16(outer.top + 31);
  client.bottom = I16(outer.top + open_height_ - 6);
  button_->Resize(PegRect::Make(outer.right - 26, outer.top, outer.right, outer.top + 25));
  field_->Resize(PegRect::Make(outer.left, outer.top, button_->outer.left - 1, outer.top + 25));
  field_->client = field_->outer;
  field_->client.left = I16(field_->client.left + 11);
}

template <typename F>
void PegComboBox::WithoutAutoBarWhileClosed(F f) {
  const uint8_t saved = scroll_mode_;
  if (open_ == 0) scroll_mode_ = static_cast<uint8_t>(scroll_mode_ & ~kScrollVAuto);
  f();
  scroll_mode_ = static_cast<uint8_t>((scroll_mode_ & ~kScrollVAuto) | (saved & kScrollVAuto));
}

void PegComboBox::AddChild(PegThing* child, bool redraw) {
  WithoutAutoBarWhileClosed([&] { PegVertList::AddChild(child, redraw); });
}

void PegComboBox::AddChildToEnd(PegThing* child, bool redraw) {
  WithoutAutoBarWhileClosed([&] { PegVertList::AddChildToEnd(child, redraw); });
}

void PegComboBox::Resize(const PegRect& rect) {
  if (rect.left != outer.left || rect.right != outer.right) {
    PegVertList::Resize(rect);
    if (button_ != nullptr && field_ != nullptr) {
      button_->Resize(PegRect::Make(outer.right - 26, button_->outer.top, outer.right, button_->outer.bottom));
      field_->Resize(PegRect::Make(outer.left, button_->outer.top, button_->outer.left - 1, button_->outer.bottom));
    }
    PositionItems();
    return;
  }
  WithoutAutoBarWhileClosed([&] { PegVertList::Resize(rect); });
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->type_code == kTypePrompt && IsItem(c) && c->outer.right != client.right) {
      PegRect r = c->outer;
      r.right = client.right;
      c->Resize(r);
    }
  }
}

uint16_t PegComboBox::Clear() {
  if (field_ != nullptr) {
    field_->SetText("");
    field_->Invalidate();
    field_->Draw();
  }
  return PegVertList::Clear();
}

void PegComboBox::FitDropHeight(bool extra_line) {
  int height = 36 + (extra_line ? PegFontHeight(7) : 0);
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->type_code == kTypePrompt && c != field_) height += c->outer.Height();
  }
  open_height_ = static_cast<uint16_t>(height);
  SendResizeMessage(PegRect::Make(outer.left, outer.top, outer.right, outer.top + open_height_));
}

void PegComboBox::ResizeClosed() {
  if (upwards_ == 0) {
    open_height_ = static_cast<uint16_t>(outer.Height());
    Resize(PegRect::Make(outer.left, outer.top, outer.right, outer.top + closed_height_ - 1));
    return;
  }
  // The downward height stays for the next opening.
  upwards_ = 0;
  const int top = button_->outer.top;
  // Resize shifts every part by the change of the top; the closed layout
  // puts the field, the button and the list area back under the new top.
  Resize(PegRect::Make(outer.left, top, outer.right, top + closed_height_ - 1));
  ClosedLayout();
  PositionItems();
  if (vscroll_ != nullptr) vscroll_->HandleMessage(PegMessage(kMsgParentResized, vscroll_));
}

void PegComboBox::CloseQuietly() {
  open_ = 0;
  ResizeClosed();
}

void PegComboBox::Close() {
  ReleasePointer();
  open_ = 0;
  ResizeClosed();
  if (parent != nullptr) {
    parent->Invalidate();
    parent->Draw();
  }
}

namespace {

// The window under the presentation manager that holds the thing.
const PegThing* TopWindowOf(const PegThing* thing) {
  PegPresentationManager* manager = PegGetPresentationManager();
  const PegThing* window = thing;
  while (window != nullptr && window->parent != nullptr && window->parent != manager) window = window->parent;
  return window == manager ? nullptr : window;
}

// A scrolling area between the box and its window (a dialog's field area)
// cuts what the box draws to its client rectangle: the nearest client
// edges of the box's containers below the window.
PegRect InnerClientOf(const PegThing* box, const PegThing* window) {
  PegRect r = PegRect::Make(-32768, -32768, 32767, 32767);
  for (const PegThing* p = box->parent; p != nullptr && p != window; p = p->parent) r.Intersect(p->client);
  return r;
}

}  // namespace

int PegComboBox::OpenLimit() const {
  const int screen_bottom = platform::LcdHeight() - 1;
  const PegThing* window = TopWindowOf(parent);
  if (window == nullptr) return screen_bottom;
  // Inside a scrolling area the list ends at the area's edge: drawn past
  // it, its entries would be cut away.
  const int inner = InnerClientOf(this, window).bottom;
  if (inner < window->client.bottom) return inner;
  if (window->client.bottom >= screen_bottom) return screen_bottom;
  // A window too short below the box for one whole entry (the list's frame
  // above and below it counted) leaves the list to the screen.
  const int one_entry = outer.top + 31 + 24 + 5 - 1;
  return window->client.bottom >= one_entry ? window->client.bottom : screen_bottom;
}

int PegComboBox::OpenTopLimit() const {
  const PegThing* window = TopWindowOf(parent);
  if (window == nullptr) return 0;
  const int inner = InnerClientOf(this, window).top;
  if (inner > window->client.top) return inner;
  if (window->client.top <= 0) return 0;
  return window->client.top;
}

void PegComboBox::OpenUpwards(int top) {
  const PegRect field = field_->outer;
  const PegRect button = button_->outer;
  upwards_ = 1;
  Resize(PegRect::Make(outer.left, top, outer.right, field.bottom));
  // The field and its button stay where the closed box shows them; the
  // list takes the rows above them: its frame's band at the top, its
  // shadow just above the field.
  field_->Resize(field);
  button_->Resize(button);
  client.top = I16(outer.top + 7);
  client.bottom = I16(field.top - 6);
  PositionItems();
  if (vscroll_ != nullptr) vscroll_->HandleMessage(PegMessage(kMsgParentResized, vscroll_));
}

void PegComboBox::Toggle() {
  if (open_ != 0) {
    Close();
    return;
  }
  ReleasePointer();
  // A box half scrolled out of its area comes into view whole first.
  if (auto* area = dynamic_cast<PegWindow*>(parent); area != nullptr && area->VScrollBar() != nullptr)
    area->ScrollIntoView(PegRect::Make(outer.left, outer.top, outer.right, outer.top + closed_height_ - 1));
  open_ = 1;
  if (parent != nullptr) parent->AddChild(this, true);
  client.bottom = I16(outer.bottom - 5);
  // A list taller than the room below the box's top ends at the bottom of
  // the window that shows it (a dialog's client area, never past the
  // screen) and scrolls for the rest: entries drawn past a dialog's edge
  // lay over whatever is below it, and past the screen out of the pen's
  // reach.
  int bottom = outer.top + open_height_ - 1;
  const int limit = OpenLimit();
  if (bottom > limit && outer.top + closed_height_ - 1 <= limit) {
    // Where the window leaves more room above the field than below it,
    // the list opens upwards (a box near a dialog's bottom edge keeps
    // whole entries and both scroll arrows in view).
    const int below = limit - (outer.top + closed_height_ - 1);
    const int top_limit = OpenTopLimit();
    const int above = outer.top - top_limit;
    const int wanted = open_height_ - 36 + 12;
    if (above > below) {
      scroll_mode_ = static_cast<uint8_t>(scroll_mode_ | kScrollVAuto);
      OpenUpwards(outer.top - std::min(wanted, above));
    } else {
      bottom = limit;
      scroll_mode_ = static_cast<uint8_t>(scroll_mode_ | kScrollVAuto);
    }
  }
  if (upwards_ == 0) Resize(PegRect::Make(outer.left, outer.top, outer.right, bottom));
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
  CheckAutoScroll();
  ScrollToSelected(false);
  CapturePointer();
  Invalidate();
  Draw();
}

void PegComboBox::TakeSelectionIntoField() {
  if (field_ == nullptr || selected_ == nullptr || selected_->type_code != kTypePrompt) return;
  PegPrompt* item = static_cast<PegPrompt*>(selected_);
  field_->SetText(item->DataGet());
  field_->SetFont(item->GetFont());
  field_->Invalidate();
  field_->Draw();
}

int32_t PegComboBox::HandleMessage(const PegMessage& message) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (id != 0 && message.type == PegSignalType(static_cast<uint16_t>(id + 87), kSignalClicked))
    return HandleMessage(PegMessage(kComboToggle, this));
  switch (message.type) {
    case kComboToggle: Toggle(); return 0;
    case kMsgShow:
      ClosedLayout();
      Resize(PegRect::Make(outer.left, outer.top, outer.right, outer.top + closed_height_ - 1));
      open_ = 0;
      if (selected_ == nullptr) SetSelectedIndex(0);
      if (selected_ != nullptr && selected_->type_code == kTypePrompt) {
        field_->SetText(static_cast<PegPrompt*>(selected_)->DataGet());
        field_->SetFont(static_cast<PegPrompt*>(selected_)->GetFont());
      }
      return PegVertList::HandleMessage(message);
    case kMsgPointerDown:
      if (manager != nullptr && manager->CaptureTop() == this) {
        if (open_ != 0 && !outer.ContainsPoint(message.Point())) Close();
        manager->ClearPrimaryPressed();
        PegMessage again = message;
        again.target = nullptr;
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(again);
        ReleasePointer();
        return 0;
      }
      // The box holds the pen until it is lifted, wherever that is (off the
      // box, outside the screen): the release ends the press, so a row's
      // focus put off while the pen is down is never left waiting, the
      // hidden row holding the focus while the field shows another.
      pressed_ = 1;
      if ((status & kStatusHasCapture) == 0) CapturePointer();
      return 0;
    case kMsgPointerUp: {
      ReleasePointer();
      pressed_ = 0;
      if (pending_id_ != 0) {
        PegThing* item = FindChildById(static_cast<uint16_t>(pending_id_), true);
        pending_id_ = 0;
        if (item != nullptr) {
          PegVertList::HandleMessage(PegMessage(PegSignalType(item->id, kSignalFocusGained), this, item));
          TakeSelectionIntoField();
          if (open_ != 0) Close();
        }
        return PegVertList::HandleMessage(message);
      }
      // Only a drawn row closes the list it is in; the closed box's rows
      // wait hidden below its field.
      if (open_ != 0 && selected_ != nullptr && selected_->outer.ContainsPoint(message.Point()))
        return HandleMessage(PegMessage(kComboToggle, this));
      return PegVertList::HandleMessage(message);
    }
    case kMsgGainFocus:
      PegVertList::HandleMessage(message);
      Invalidate();
      Draw();
      return 0;
    case kMsgLoseFocus:
      ReleasePointer();
      PegVertList::HandleMessage(message);
      if (open_ != 0) {
        Close();
      } else {
        Invalidate();
        Draw();
      }
      return 0;
    case kMsgKey:
      // Escape while the list is open closes the list only; the dialog
      // holding the box stays.
      if (open_ != 0 && message.iData == kKeyEsc) {
        Close();
        return 0;
      }
      // Enter while the list is open takes the highlighted row and closes
      // the list, the focus staying on the box; passed on, it would reach
      // the dialog's OK with the list still holding the pointer capture.
      if (open_ != 0 && message.iData == kKeyEnter) {
        TakeSelectionIntoField();
        Close();
        return 0;
      }
      if (message.iData >= 604 && message.iData <= 607) ReleasePointer();
      // A closed box the user scrolled out of its area (a press on the
      // area's scroll bar leaves the focus on it) comes back into view with
      // the key: an arrow's new value is seen, and where the keys go.
      if (PegThing* focus = manager != nullptr ? manager->PeekFocus() : nullptr;
          open_ == 0 && focus != nullptr && (focus == this || focus->parent == this))
        PegScrollAreaToShow(this, PegRect::Make(outer.left, outer.top, outer.right, outer.top + closed_height_ - 1));
      break;
    default: break;
  }
  if (pressed_ != 0) {
    uint16_t from = 0;
    uint8_t signal = 0;
    if (message.type >= kMsgFirstSignal && message.type < kMsgFirstCommand &&
        PegSignalSplit(static_cast<int16_t>(message.type), from, signal) != 0 && signal == kSignalFocusGained) {
      if (message.source != nullptr) pending_id_ = message.source->id;
      return 0;
    }
    return PegVertList::HandleMessage(message);
  }
  const int32_t result = PegVertList::HandleMessage(message);
  if (result == 1) {
    // An item took the selection. Handled: a queued item signal that a
    // modal loop (a dialog's) dispatches must not end the loop.
    TakeSelectionIntoField();
    if (open_ != 0) Close();
    return 0;
  }
  return result;
}

void PegComboBox::DrawFrame(bool fill) {
  (void)fill;
  // Opened upwards, the frame holds the list alone, above the field.
  const int L = outer.left, T = outer.top, R = outer.right;
  const int B = upwards_ != 0 ? field_->outer.top - 1 : outer.bottom;
  FillLine(this, L + 1, B - 3, R, B - 3, 0x7BCF);
  FillLine(this, L + 2, B - 2, R, B - 2, 0x9CD3);
  FillLine(this, L + 3, B - 1, R, B - 1, 0xCE79);
  FillLine(this, L + 4, B, R, B, 0xEF7D);
  FillLine(this, R - 1, T + 1, R - 1, B - 1, 0xCE79);
  FillLine(this, R, T + 2, R, B, 0xEF7D);
  const PegRect box = PegRect::Make(L, T, R - 2, B - 4);
  if (PegScreen* screen = PegGetScreen()) screen->Rectangle(this, box, PegColor{0x7BEF, 0xFFFF, 0}, 1);
  const int y0 = client.top - 6;
  FillLine(this, L + 1, y0, R - 3, y0, 0xE71C, 3);
  FillLine(this, L + 3, y0 + 1, R - 5, y0 + 1, 0xFFFF);
  FillLine(this, L + 2, y0 + 2, R - 4, y0 + 2, 0xF79E);
  FillLine(this, L + 1, y0 + 3, R - 3, y0 + 3, 0xEF7D);
  FillLine(this, L + 1, y0 + 4, R - 3, y0 + 4, 0xF7BE);
}

void PegComboBox::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  if (!client.IsEmpty()) Box(this, client, colors[0], colors[0], 0);
  if (open_ != 0) {
    if (selected_ != nullptr) field_->SetFocusLook(false);
    Box(this, outer, 0xFFFF, 0xFFFF, 0);
    DrawChildren();
    DrawFrame(true);
  } else {
    button_->Draw();
    if (selected_ != nullptr) field_->SetFocusLook(IsCurrent());
    field_->Draw();
  }
  screen->EndDraw();
}
