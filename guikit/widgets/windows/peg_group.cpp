/*
 * Draws a labelled frame with its controls and treats those controls as one unit for focus and
 * enabling. The constructor derives the client rectangle from the outer one and the font height,
 * and Draw() works back from it to place the frame line, so these offsets belong together.
 * Enable() changes the group's own bits first, then its buttons, then repaints, as the label
 * colour depends on the new state.
 */
#include "guikit/widgets/windows/peg_group.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/text/widget_text.h"

namespace {


constexpr uint8_t kGroupFontId = 9;
// IsEnabled() in the header tests this same bit as a literal; the two must change together.
constexpr uint16_t kGroupEnabled = 0x8000;
constexpr uint16_t kGroupCopyLabel = 0x2000;

}  // namespace

PegGroup::PegGroup(const PegRect& rect, const char* label, uint16_t style_value)
    : PegThing(rect, 0, style_value), PegTextThing(label, style_value & kGroupCopyLabel, kGroupFontId) {
  type_code = kTypeGroup;
  status |= kStatusWindowMark;
  colors[2] = 0x5ACB;
  client = outer;
  client.Shrink(2);
  // Half a text height puts the top frame line through the middle of the label. With outer.top 100
  // and a text height of 16, client.top is 110 and Draw() puts the line at 108, while the label
  // starts at 100.
  client.top = I16(client.top + WidgetTextHeight("A", font_) / 2);
}

void PegGroup::AddChild(PegThing* child, bool redraw) {
  if (child == nullptr) return;
  child->status &= static_cast<uint16_t>(~kStatusViewportOwner);
  PegThing::AddChild(child, redraw);
}

PegThing* PegGroup::RemoveChild(PegThing* child, bool redraw) {
  // The base call is told not to redraw, since the parent is repainted below, and only if a child
  // was really removed.
  PegThing* removed = PegThing::RemoveChild(child, false);
  // The frame around the gap belongs to the parent's picture.
  if (removed != nullptr && IsVisible() && redraw && parent != nullptr) {
    parent->Invalidate();
    if (PegScreen* screen = PegGetScreen()) {
      screen->BeginDraw(parent);
      parent->Draw();
      screen->EndDraw();
    }
  }
  return removed;
}

void PegGroup::Enable(bool enable) {
  if (enable == IsEnabled()) return;
  if (enable) {
    style |= kGroupEnabled;
    status |= kStatusWindowMark;
  } else {
    style &= static_cast<uint16_t>(~kGroupEnabled);
    status &= static_cast<uint16_t>(~kStatusWindowMark);
  }
  for (PegThing* child = first_child; child != nullptr; child = child->next) {
    // Only direct children of these three types are switched; the cast below relies on their being
    // PegButton objects.
    if (child->type_code != kTypeButton && child->type_code != kTypeRadioButton && child->type_code != kTypeCheckBox)
      continue;
    auto* button = static_cast<PegButton*>(child);
    if (enable)
      button->Enable();
    else
      button->Disable();
  }
  if (IsVisible()) {
    Invalidate();
    if (PegScreen* screen = PegGetScreen()) {
      screen->BeginDraw(this);
      Draw();
      screen->EndDraw();
    }
  }
}

int32_t PegGroup::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgShow) {
    const int32_t result = PegThing::HandleMessage(message);
    if (parent != nullptr) colors[0] = parent->colors[0];
    return result;
  }
  if (message.type == kMsgGainFocus) {
    PegPresentationManager* manager = PegGetPresentationManager();
    // The focus moves on only when the group itself holds it and its first child is not yet
    // current, so a control that already has the focus keeps it.
    if (manager != nullptr && manager->GetFocus() == this && first_child != nullptr &&
        (first_child->status & kStatusCurrent) == 0)
      manager->SetFocus(first_child);
  }
  return PegThing::HandleMessage(message);
}

void PegGroup::DrawField(const PegRect& r) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->Rectangle(this, r, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
  const uint16_t rows[3] = {0xEF3D, 0xEF7D, 0xF7BE};
  for (int i = 0; i < 3; ++i) Line(r.left, I16(r.top + i), r.right, I16(r.top + i), PegColor{rows[i], rows[i], 0}, 1);
  Line(r.left, r.top, r.left, r.bottom, PegColor{0xDEFB, 0xDEFB, 0}, 1);
}

void PegGroup::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  if (parent != nullptr) colors[0] = parent->colors[0];
  screen->BeginDraw(this);
  // One pixel more than the client area on each side, which fills up to the inside of the frame
  // lines.
  DrawField(PegRect::Make(client.left - 1, client.top - 1, client.right + 1, client.bottom + 1));
  const char* label = DataGet();
  const int x0 = outer.left + WidgetTextWidth("E", font_);
  const int w = WidgetTextWidth(label, font_);
  const int h = WidgetTextHeight(label, font_);
  // Painted after the field, so that the label's lower half stands on plain white and not on the
  // shaded rows. The gap leaves two pixels before the text: with outer.left 10, an "E" 8 wide and
  // a label 40 wide, it runs from 18 to 62 and the text starts at 20.
  screen->Rectangle(this, PegRect::Make(x0, outer.top, x0 + w + 4, outer.top + h), PegColor{0xFFFF, 0xFFFF, kColorFill},
                    0);
  const PegColor frame{0x8410, 0x8410, 0};
  const int y0 = client.top - 2;
  Line(outer.left, I16(y0), I16(x0), I16(y0), frame, 1);
  Line(I16(x0 + w + 4), I16(y0), outer.right, I16(y0), frame, 1);
  Line(outer.left, I16(y0), outer.left, outer.bottom, frame, 1);
  Line(outer.left, outer.bottom, outer.right, outer.bottom, frame, 1);
  Line(outer.right, I16(y0), outer.right, outer.bottom, frame, 1);
  if (label != nullptr) {
    const uint16_t colour = IsEnabled() ? colors[2] : 0x8410;
    PegThing::DrawText(PegPackPoint(I16(x0 + 2), outer.top), label, PegColor{colour, colour, 0}, font_, -1);
  }
  DrawChildren();
  screen->EndDraw();
}
