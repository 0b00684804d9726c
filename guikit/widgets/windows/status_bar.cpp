/*
 * Keeps a strip of text fields along the bottom edge of its parent. NextFieldRect finds room for a
 * new field and AttachField records it as last_field_, the one PlaceAtParentBottom stretches to
 * the bar's right end. The bar's own rectangle stops short of the LCD's right edge; Draw widens it
 * just for painting and then puts it back.
 */
#include "guikit/widgets/windows/status_bar.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/artwork/widget_artwork.h"
#include "guikit/widgets/text/widget_text.h"
#include "platform/host_display.h"

namespace {

constexpr uint16_t kFieldStyle = 0x2041;  // text copied, left-aligned, no frame
constexpr int kBarHeight = 28;
constexpr int kStatusAreaWidth = 51;
constexpr int kGripSize = 13;

int LcdWidth() { return platform::LcdWidth(); }

}  // namespace

PegStatusBar::PegStatusBar() : PegThing(0, kFramePlain), font_(PegGetFont(2)) {
  type_code = kTypeStatusBar;
  outer = client = clip = PegRect::Make(0, 0, LcdWidth() - kStatusAreaWidth, kBarHeight - 1);
  colors[0] = 0x0000;
  colors[1] = 0x07FF;
  colors[2] = 0x5ACB;
  colors[3] = 0x0000;
  status |= kStatusNonClient | kStatusSizeable;
}

int32_t PegStatusBar::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgShow || message.type == kMsgParentResized) PlaceAtParentBottom();
  PegThing::HandleMessage(message);
  return 0;
}

void PegStatusBar::PlaceAtParentBottom() {
  if (parent == nullptr) return;
  const PegRect& p = parent->outer;
  // The right end comes from the LCD width, not from the parent. With p.bottom = 527 the bar
  // covers rows 500 to 527.
  SendResizeMessage(PegRect::Make(p.left, p.bottom - (kBarHeight - 1), LcdWidth() - kStatusAreaWidth, p.bottom));
  if (ParentSizeable()) client.right = I16(outer.right - 25);
  if (last_field_ != nullptr) {
    PegRect r = last_field_->outer;
    r.right = I16(ParentSizeable() ? outer.right - 26 : outer.right - 1);
    last_field_->SendResizeMessage(r);
  }
}

// Leaves two free columns between fields: a first field of width 50 at left 0 ends at 49, so the
// next starts at 52. Add fields before the bar is placed, because a last field already stretched
// to the right end pushes the next one past it.
PegRect PegStatusBar::NextFieldRect(uint16_t width) const {
  int left = outer.left;
  for (const PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->outer.right > left) left = c->outer.right + 3;
  }
  return PegRect::Make(left, outer.top, left + width - 1, outer.bottom);
}

void PegStatusBar::AttachField(PegPrompt* field) {
  field->SetFont(font_);
  AddChildToEnd(field, true);
  last_field_ = field;
}

PegPrompt* PegStatusBar::AddTextField(uint16_t width, uint16_t id_value, const char* text) {
  PegStatusBarPrompt* field = new PegStatusBarPrompt(NextFieldRect(width), text, id_value, kFieldStyle);
  AttachField(field);
  return field;
}

PegPrompt* PegButtonStatusBar::AddTextField(uint16_t width, uint16_t id_value, const char* text) {
  PegPromptButton* field = new PegPromptButton(NextFieldRect(width), text, id_value, kFieldStyle);
  AttachField(field);
  return field;
}

void PegStatusBar::SetFont(const PegFont* font) {
  if (font == nullptr) return;
  font_ = font;
  const int16_t old_top = outer.top;
  PegRect r = outer;
  r.top = I16(r.bottom - WidgetTextHeight("A", font));
  SendResizeMessage(r);
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->type_code != kTypePrompt) continue;
    static_cast<PegPrompt*>(c)->SetFont(font);
    c->SendResizeMessage(PegRect::Make(c->outer.left, outer.top + 2, c->outer.right, outer.bottom - 1));
  }
  if (IsVisible() && parent != nullptr) {
    // The parent's client area gives up or regains the rows by which the bar's top moved: from 500
    // to 490 takes 10 off its bottom.
    parent->client.bottom = I16(parent->client.bottom + (outer.top - old_top));
    parent->SendResizeMessage(parent->outer);
    parent->Invalidate();
    parent->Draw();
  }
}

// Answers the first match, so ids have to be unique among the fields for each to be reachable.
PegPrompt* PegStatusBar::FindField(uint16_t wanted) {
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->type_code == kTypePrompt && c->id == wanted) return static_cast<PegPrompt*>(c);
  }
  return nullptr;
}

void PegStatusBar::SetFieldText(uint16_t wanted, const char* text) {
  PegPrompt* field = FindField(wanted);
  PegScreen* screen = PegGetScreen();
  if (field == nullptr || screen == nullptr) return;
  screen->BeginDraw(this);
  field->SetText(text);
  field->Draw();
  // A field reaching into the last 13 columns paints over the grip, which is then drawn again.
  if (field->outer.right >= outer.right - kGripSize) DrawGrip();
  screen->EndDraw();
}

void PegStatusBar::DrawGrip() {
  if (!ParentSizeable()) return;
  Bitmap(PegPoint{I16(outer.right - kGripSize + 1), I16(outer.bottom - kGripSize)}, ResizeGripImage(), false,
         kRopCopy);
}

void PegStatusBar::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || parent == nullptr) return;
  const PegRect saved = outer;
  const PegRect saved_client = client;
  PegRect wide = outer;
  wide.right = I16(LcdWidth() - 1);
  // The background has to cover the full LCD width, including the columns outside the bar's normal
  // rectangle. The grip comes after the children so that they cannot cover it.
  Resize(wide);
  screen->BeginDraw(this);
  screen->DrawBarBackground(this, outer);
  DrawChildren();
  DrawGrip();
  screen->EndDraw();
  Resize(saved);
  // Resizing back need not bring back the narrower client that PlaceAtParentBottom sets for a
  // sizeable parent, so it is restored separately, after the Resize.
  client = saved_client;
}
