/*
 * Draws the status bar's two kinds of field through one shared routine and gives the prompt button
 * its press handling. A press on the button's text sets a bit in style and captures the pointer,
 * moves set or clear that bit, and the release sends the clicked signal if the bit is still set.
 * Colours are read from the parent bar at each draw, so a field without a parent draws nothing.
 */
#include "guikit/widgets/windows/status_bar_fields.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/widget_text.h"

namespace {

// IsPressed in the header tests this bit by its number, so the two must stay equal.
constexpr uint16_t kFieldPressed = 0x0004;

}  // namespace

PegStatusBarPrompt::PegStatusBarPrompt(const PegRect& rect, const char* text, uint16_t id_value,
                                       uint16_t style_value)
    : PegPrompt(rect, text, id_value, style_value, PegPromptLook::Shadowed()) {
  // Both edges move by 2, so the text area sits lower at the same height.
  client.top = I16(client.top + 2);
  client.bottom = I16(client.bottom + 2);
}

void PegStatusBarPrompt::Draw() { DrawStatusBarField(this, false, false); }

PegPromptButton::PegPromptButton(const PegRect& rect, const char* text, uint16_t id_value, uint16_t style_value)
    : PegPrompt(rect, text, id_value, style_value, PegPromptLook::Shadowed()) {
  status |= kStatusSelectable;
  client.top = I16(client.top + 2);
  client.bottom = I16(client.bottom - 2);
  signal_mask = 1u << kSignalClicked;
}

void PegPromptButton::Draw() { DrawStatusBarField(this, true, IsPressed()); }

void PegPromptButton::SetPressed(bool pressed) {
  // Acts only on a change of state, so pointer moves that stay inside or stay outside cause no
  // redraw.
  if (pressed && !IsPressed()) {
    style |= kFieldPressed;
    Invalidate();
    Draw();
  } else if (!pressed && IsPressed()) {
    Invalidate();
    style &= static_cast<uint16_t>(~kFieldPressed);
    Invalidate();
    Draw();
  }
}

int32_t PegPromptButton::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgPointerDown: {
      const char* text = DataGet();
      if (text == nullptr) return 0;
      // A press must land near the text. Left-aligned text 40 wide in a client starting at 100
      // gives w = 47 and a hit range of 100 to 149; the text itself starts at 105 and its
      // highlight spans 100 to 148.
      const int w = WidgetTextWidth(text, font_) + 7;
      PegRect hit = client;
      if (style & kPromptTextLeft) {
        hit.right = I16(hit.left + w + 2);
      } else if (style & kPromptTextRight) {
        hit.left = I16(hit.right - w - 1);
      } else {
        hit.left = I16(hit.left + ((client.Width() - w) >> 1));
      }
      if (hit.ContainsPoint(message.Point())) {
        SetPressed(true);
        CapturePointer();
      }
      return 0;
    }
    case kMsgPointerMove:
      // While captured, the whole outer rectangle counts: dragging off lifts the button, dragging
      // back presses it again.
      if (status & kStatusHasCapture) SetPressed(outer.ContainsPoint(message.Point()));
      return 0;
    case kMsgPointerUp:
      if (status & kStatusHasCapture) ReleasePointer();
      if (IsPressed()) {
        // The released look is drawn before the signal goes out, so the receiver's work starts
        // after it.
        SetPressed(false);
        CheckSendSignal(kSignalClicked);
      }
      return 0;
    case kMsgPointerLeave:
      if (IsPressed()) SetPressed(false);
      return 0;
    case kMsgPointerEnter: return 0;
    default: return PegPrompt::HandleMessage(message);
  }
}

void DrawStatusBarField(PegPrompt* field, bool button, bool pressed) {
  PegScreen* screen = PegGetScreen();
  PegThing* bar = field->parent;
  if (screen == nullptr || bar == nullptr) return;
  screen->BeginDraw(field);
  const uint16_t style = field->style;
  if (button && !((style & kPromptTransparent) && (style & kFrameMask) == kFramePlain))
    field->DrawStandardFrame(bar->colors[0]);
  screen->DrawBarBackground(field, field->outer);
  if (const char* text = field->DataGet()) {
    const PegRect saved = field->clip;
    // Overlong text is cut at the client's edges; the saved clip returns before the children are
    // drawn.
    field->clip.Intersect(field->client);
    const PegRect& c = field->client;
    const int tw = WidgetTextWidth(text, field->GetFont());
    const int th = WidgetTextHeight(text, field->GetFont());
    const int inset = button ? 5 : 1;
    const int y = c.top + ((c.Height() - th) >> 1);
    int x;
    if (style & kPromptTextLeft) {
      x = c.left + inset;
    } else if (style & kPromptTextRight) {
      x = c.right - tw - inset;
    } else {
      x = c.left + (c.Width() - tw) / 2;
    }
    uint16_t colour = bar->colors[2];
    if (button && pressed) {
      screen->DrawHighlightBar(field, PegRect::Make(x - 5, c.top, x + tw + 3, c.bottom));
      colour = bar->colors[3];
      field->text_shadow = 0;
    } else if (button) {
      field->text_shadow = 1;
    }
    field->DrawText(PegPackPoint(I16(x), I16(y)), text, PegColor{colour, bar->colors[0], 0}, field->GetFont(), -1);
    field->clip = saved;
  }
  field->DrawChildren();
  screen->EndDraw();
}
