/*
 * Builds, sizes and draws a one-line label. The constructors share Setup, which turns style and
 * look into status bits, colours and shadow; two of them then compute the outer rectangle from the
 * font and the frame and shadow allowances, so font and shadow must be set before measuring. Draw
 * uses the same shadow allowance to centre the text, and a focus change redraws a prompt that is
 * not transparent.
 */
#include "guikit/widgets/text/peg_prompt.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/widget_text.h"

namespace {


}  // namespace

PegPrompt::PegPrompt(const PegRect& rect, const char* text, uint16_t id_value, uint16_t style_value,
                     const PegPromptLook& look)
    : PegThing(rect, id_value, style_value), PegTextThing(text, style_value & kPromptCopyText, 6) {
  Setup(style_value, look);
  UpdateClientRect();
}

PegPrompt::PegPrompt(int16_t x, int16_t y, int16_t width, const char* text, uint16_t id_value, uint16_t style_value,
                     const PegFont* font, const PegPromptLook& look)
    : PegThing(id_value, style_value), PegTextThing(text, style_value & kPromptCopyText, 6) {
  if (font != nullptr) font_ = font;
  Setup(style_value, look);
  const int height = WidgetTextHeight("A", font_);
  // The rectangle includes its bottom row, hence the -1: with y 10, a text height of 16, no shadow
  // and a thin frame, bottom is 10 + 16 - 1 + 0 + 2 = 27.
  outer = PegRect::Make(x, y, x + width, y + height - 1 + ShadowAllowance() + FrameAllowance(style_value));
  clip = outer;
  UpdateClientRect();
}

PegPrompt::PegPrompt(int16_t x, int16_t y, const char* text, uint16_t id_value, uint16_t style_value,
                     const PegFont* font, const PegPromptLook& look)
    : PegThing(id_value, style_value), PegTextThing(text, style_value & kPromptCopyText, 6) {
  if (font != nullptr) font_ = font;
  Setup(style_value, look);
  outer = PegRect::Make(x, y, 0, 0);
  if (text != nullptr) {
    outer.right = I16(x + WidgetTextWidth(text, font_) + 2);
    outer.bottom = I16(y + WidgetTextHeight(text, font_) - 1 + ShadowAllowance());
  }
  outer.bottom = I16(outer.bottom + FrameAllowance(style_value));
  clip = outer;
  UpdateClientRect();
}

void PegPrompt::Setup(uint16_t style_value, const PegPromptLook& look) {
  type_code = kTypePrompt;
  if (style_value & kPromptSelectable) {
    status |= kStatusWindowMark;
    signal_mask = 1u << kSignalFocusGained;
  } else {
    status &= static_cast<uint16_t>(~(kStatusSelectable | kStatusAcceptsFocus));
  }
  // The caller's pairs hold the text colour first and the background second, while colors keeps
  // the backgrounds at 0 and 1 and the text colours at 2 and 3.
  colors[2] = look.colours != nullptr ? look.colours[0] : 0x5ACB;
  colors[0] = look.colours != nullptr ? look.colours[1] : 0xFFFF;
  colors[3] = look.selected_colours != nullptr ? look.selected_colours[0] : 0xFFFF;
  colors[1] = look.selected_colours != nullptr ? look.selected_colours[1] : 0x45BC;
  text_shadow = look.shadow;
  text_shadow_color = look.shadow_colour;
  text_shadow_mode = look.shadow_mode;
}

int PegPrompt::ShadowAllowance() const {
  if (text_shadow == 0) return 0;
  return text_shadow_mode == 1 ? 2 : 1;
}

int PegPrompt::FrameAllowance(uint16_t style_value) {
  switch (style_value & kFrameMask) {
    case kFrameThin: return 2;
    case kFrameRaised:
    case kFrameRecessed: return 4;
    case kFrameThick: return 10;
    default: return 0;
  }
}

void PegPrompt::SetText(const char* text) {
  PegTextThing::SetText(text);
  if (IsVisible()) {
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
  }
}

void PegPrompt::SetFont(const PegFont* font) {
  font_ = font;
  if (IsVisible()) {
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
  }
}

int32_t PegPrompt::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgGainFocus || message.type == kMsgLoseFocus) {
    PegThing::HandleMessage(message);
    // A transparent prompt shows its parent behind the text, so it does not repaint itself on a
    // focus change.
    if ((style & kPromptTransparent) == 0) {
      Invalidate();
      Draw();
    }
    return 0;
  }
  return PegThing::HandleMessage(message);
}

void PegPrompt::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || parent == nullptr) return;
  screen->BeginDraw(this);
  const bool transparent = (style & kPromptTransparent) != 0;
  const PegThing* source = transparent ? parent : this;
  const uint16_t background = IsCurrent() ? source->colors[2] : source->colors[0];
  // With a plain frame a transparent prompt skips this step, so what the parent drew stays behind
  // the text.
  if (!(transparent && (style & kFrameMask) == kFramePlain)) DrawStandardFrame(background);
  const uint16_t text_colour = IsCurrent() ? colors[3] : colors[2];
  if (const char* text = DataGet()) {
    const PegRect saved = clip;
    clip.Intersect(client);
    const int tw = WidgetTextWidth(text, font_);
    const int th = WidgetTextHeight(text, font_);
    // The shadow counts as part of the text's height: in a client height of 24, a text of 14 with
    // a shadow of 2 starts (24 - 14 - 2) / 2 = 4 pixels down.
    const int y = client.top + (client.Height() - th - ShadowAllowance()) / 2;
    int x;
    if (style & kPromptTextLeft) {
      x = client.left + 1;
    } else if (style & kPromptTextRight) {
      x = client.right - tw - 1;
    } else {
      x = client.left + (client.Width() - tw) / 2;
    }
    PegThing::DrawText(PegPackPoint(I16(x), I16(y)), text, PegColor{text_colour, background, 0}, font_, -1);
    // The narrowed clip is for the text alone; the children drawn next need the full one.
    clip = saved;
  }
  DrawChildren();
  screen->EndDraw();
}
