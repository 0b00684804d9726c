/*
 * Sizes and paints push buttons that carry a label. The constructors run Setup and then fix outer,
 * client and clip, which must agree because Draw places the label by client. Drawing has two
 * looks: a flat button uses the DrawButtonFace of the base, which recomputes client, while the
 * others use DrawFace, which paints nested frames from a colour table picked by colors[0].
 */
#include "guikit/widgets/buttons/text_button.h"

#include <algorithm>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/text/widget_text.h"

namespace {


// DrawFace reads the entries by position: 0 to 3 are frames from the outside in, 4 to 6 the top
// lines laid over frames 1 to 3, and 7 to 10 the first four rows of the middle.
struct Theme {
  uint16_t normal[11];
  uint16_t pressed[11];
};

constexpr Theme kBlue = {{0x1337, 0x857B, 0xCEFD, 0xEF7E, 0x857B, 0xFFDF, 0xDF3D, 0xEF5D, 0xEF7D, 0xF79E, 0xF7BE},
                         {0x1337, 0x5CB5, 0x5DDA, 0x5E5D, 0x84F5, 0xB77F, 0x8EBD, 0x4E7E, 0x56BF, 0x56BF, 0x5EBF}};
constexpr Theme kRed = {{0xB945, 0xDC71, 0xEE79, 0xF75D, 0xDC71, 0xFFDF, 0xEF1C, 0xEF5D, 0xEF7D, 0xF79E, 0xF7BE},
                        {0xB945, 0xABF1, 0x6D79, 0x6E3C, 0xABF1, 0xB77F, 0x8E7E, 0x4E7E, 0x56BF, 0x56BF, 0x5EBF}};
constexpr Theme kGrey = {{0x738E, 0xAD75, 0xDEFB, 0xEF7D, 0xAD75, 0xFFDF, 0xEF3D, 0xEF5D, 0xEF7D, 0xF79E, 0xF7BE},
                         {0x738E, 0x5CB5, 0x5DDA, 0x5E5D, 0x84F5, 0xB77F, 0x8EBD, 0x4E7E, 0x56BF, 0x56BF, 0x5EBF}};

// The face colour acts as a key here and needs an exact match; any other value gives the grey
// table.
const Theme& ThemeOf(uint16_t face) {
  if (face == 0x633F) return kBlue;
  if (face == 0xF986) return kRed;
  return kGrey;
}

int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

// Has the same id, 3, as the constructors pass to PegTextThing, so sizes measured here agree with
// the label's initial font.
const PegFont* LabelFont() { return PegGetFont(3); }

}  // namespace

PegTextButton::PegTextButton(const PegRect& rect, const char* text, uint16_t id_value, uint16_t style_value,
                             uint16_t colour)
    : PegButton(rect, id_value, style_value), PegTextThing(text, style_value & kButtonCopyText, 3) {
  Setup(colour);
  ClientFromOuter();
}

PegTextButton::PegTextButton(int16_t x, int16_t y, int16_t width, const char* text, uint16_t id_value,
                             uint16_t style_value, uint16_t colour)
    : PegButton(id_value, style_value), PegTextThing(text, style_value & kButtonCopyText, 3) {
  Setup(colour);
  const int w = Clamp(width, 6, 300);
  // The 12 matches the margins of ClientFromOuter. Text 14 high gives a bottom of y + 26 and a
  // client from y + 5 to y + 18, exactly 14 rows. In the same way the 11 added to w below leaves a
  // client of w columns.
  const int bottom = WidgetHasText(text) ? y + WidgetTextHeight(text, LabelFont()) + 12 : y + 3;
  outer = PegRect::Make(x, y, x + w + 11, bottom);
  ClientFromOuter();
}

PegTextButton::PegTextButton(int16_t x, int16_t y, const char* text, uint16_t id_value, uint16_t style_value,
                             uint16_t colour)
    : PegButton(id_value, style_value), PegTextThing(text, style_value & kButtonCopyText, 3) {
  Setup(colour);
  if (WidgetHasText(text)) {
    // The 12 leaves six pixels on each side of the label: text 50 wide gives w = 62, unless the
    // limits of 6 and 300 step in.
    const int w = Clamp(WidgetTextWidth(text, LabelFont()) + 12, 6, 300);
    outer = PegRect::Make(x, y, x + w + 11, y + WidgetTextHeight(text, LabelFont()) + 12);
  } else {
    outer = PegRect::Make(x, y, x + 3, y + 3);
  }
  ClientFromOuter();
}

PegTextButton::PegTextButton(PegPoint position, int16_t height, const char* text, uint16_t id_value,
                             uint16_t style_value, uint16_t colour)
    : PegButton(id_value, style_value), PegTextThing(text, style_value & kButtonCopyText, 3) {
  Setup(colour);
  const int x = position.x, y = position.y;
  if (WidgetHasText(text)) {
    const int w = Clamp(WidgetTextWidth(text, LabelFont()) + 12, 6, 300);
    // Here height is that of the whole button, edges included, hence the 1 taken off: 30 covers y
    // to y + 29.
    outer = PegRect::Make(x, y, x + w + 11, y + Clamp(height, 16, 200) - 1);
  } else {
    outer = PegRect::Make(x, y, x + 3, y + 3);
  }
  // Leaves out only the two columns and three rows of the shadow, so the label is centred over the
  // full face and a low button keeps room for it.
  client = PegRect::Make(outer.left, outer.top, outer.right - 2, outer.bottom - 3);
  clip = outer;
}

// Has to run after the PegButton constructor, whose type code and colours it replaces. It sets
// shadowed_ directly because the client margins of the constructors already allow for the shadow.
void PegTextButton::Setup(uint16_t colour) {
  type_code = kTypeTextButton;
  colors[0] = colour;
  colors[1] = 0xFFFF;
  colors[2] = 0x5ACB;
  colors[3] = 0x0000;
  shadowed_ = 1;
}

void PegTextButton::ClientFromOuter() {
  client = PegRect::Make(outer.left + 5, outer.top + 5, outer.right - 7, outer.bottom - 8);
  clip = outer;
}

void PegTextButton::SetShadowed(bool on) {
  // Moves the client edge only on a real change, so repeated calls do not shrink or grow it
  // further. The 2 and 3 are the shadow strips that DrawFace reserves.
  if (on && shadowed_ == 0) {
    client.right = I16(client.right - 2);
    client.bottom = I16(client.bottom - 3);
  } else if (!on && shadowed_ != 0) {
    client.right = I16(client.right + 2);
    client.bottom = I16(client.bottom + 3);
  }
  shadowed_ = on ? 1 : 0;
}

void PegTextButton::SetText(const char* text) {
  PegTextThing::SetText(text);
  if (IsVisible()) {
    // The label lies inside client, so the frame need not be invalidated.
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
  }
}

void PegTextButton::DrawFace(const PegRect& rect, bool pressed) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const Theme& theme = ThemeOf(colors[0]);
  const uint16_t* r = pressed ? theme.pressed : theme.normal;
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  auto line = [&](int x1, int y1, int x2, int y2, uint16_t c) {
    screen->Line(this, I16(x1), I16(y1), I16(x2), I16(y2), PegColor{c, c, 0}, 1);
  };
  screen->Rectangle(this, rect, PegColor{0xFFFF, 0xFFFF, kColorFill}, 1);
  PegRect face = rect;
  if (shadowed_ != 0) {
    // A pressed button has its right shadow lines one pixel shorter.
    const int p = pressed ? 1 : 0;
    line(R - 1, T + 1, R - 1, B - 1 - p, 0xEF5D);
    line(R, T + 2, R, B - 2 - p, 0xF7BE);
    line(L + 1, B - 2, R - 2, B - 2, pressed ? 0xD69A : 0xC618);
    line(L + 2, B - 1, R - 2, B - 1, pressed ? 0xEF5D : 0xD69A);
    line(L + 3, B, R - 2, B, pressed ? 0xF7BE : 0xEF5D);
    face.right = I16(face.right - 2);
    face.bottom = I16(face.bottom - 3);
  }
  const uint16_t inner = pressed ? 0x5EDF : 0xFFFF;
  // Each frame is also filled, covering the middle of the one before, so they must go from large
  // to small, with the top line after its own frame.
  auto frame = [&](const PegRect& f, uint16_t c) { screen->Rectangle(this, f, PegColor{c, inner, kColorFill}, 1); };
  frame(face, 0xB596);
  face.Shrink(1);
  frame(face, r[0]);
  face.Shrink(1);
  frame(face, r[1]);
  line(face.left + 1, face.top, face.right - 1, face.top, r[4]);
  face.Shrink(1);
  frame(face, r[2]);
  line(face.left + 2, face.top, face.right - 2, face.top, r[5]);
  face.Shrink(1);
  frame(face, r[3]);
  line(face.left + 1, face.top, face.right - 1, face.top, r[6]);
  face.Shrink(1);
  // The test against the bottom edge keeps these rows inside the face of a very low button.
  for (int i = 0; i < 4 && face.top + i <= face.bottom; ++i)
    line(face.left, face.top + i, face.right, face.top + i, r[7 + i]);
}

void PegTextButton::Draw() {
  if (style & kButtonNotDrawn) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const bool pressed = (style & (kButtonPressed | kButtonShownPressed)) != 0;
  screen->BeginDraw(this);
  PegColor colour{colors[2], 0, 0};
  if (style & kButtonFlat) {
    DrawButtonFace();
    colour = PegColor{colors[2], colors[0], 0};
    // Only a plain text button swaps its two colours when pressed; a derived button with another
    // type code keeps them.
    if (pressed && type_code == kTypeTextButton) colour = PegColor{colors[0], colors[2], kColorFill};
    if (!IsEnabled()) colour.fore = 0x8410;
  } else {
    DrawFace(outer, pressed);
    colour = PegColor{pressed ? colors[3] : colors[2], 0, 0};
  }
  // Moves the label down with the press. The opposite shift after the text must stay paired with
  // it, or client would creep down a pixel with each pressed draw of a button that is not flat.
  if (pressed) client.Shift(0, 1);
  text_shadow = pressed ? 0 : 1;
  const char* text = DataGet();
  if (text != nullptr) {
    const int16_t tw = WidgetTextWidth(text, font_);
    const int16_t th = WidgetTextHeight(text, font_);
    int x;
    if (style & kButtonTextLeft) {
      x = client.left + 1;
    } else if (style & kButtonTextRight) {
      // The 1 makes the last text column land on client.right: with right at 100 and a width of
      // 40, x is 61 and the text ends at 100.
      x = client.right - tw + 1;
    } else {
      x = client.left + (client.Width() - tw) / 2;
    }
    // Text taller than the client starts at its top, so the overflow goes downwards only.
    const int y = th > client.Height() ? client.top : client.top + (client.Height() - th) / 2;
    PegThing::DrawText(PegPackPoint(I16(x), I16(y)), text, colour, font_, -1);
  }
  if (pressed) client.Shift(0, -1);
  if (style & kButtonFlat) DrawChildren();
  screen->EndDraw();
}
