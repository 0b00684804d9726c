/*
 * Gives the base bar a fixed shading and, for kinds 1 and 2, moves the text out of the bar; the
 * value, range and edge arithmetic stay in the base class. The constructor keeps the kind in id
 * and adjusts outer or client to suit, and Draw picks background, bar height and text position
 * from the same id, so the two must agree.
 */
#include "guikit/widgets/windows/qv_progress_bar.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/text/widget_text.h"

namespace {


}  // namespace

QVProgressBar::QVProgressBar(const PegRect& rect, uint16_t kind, uint16_t style_value, int16_t minimum,
                             int16_t maximum, uint16_t value)
    : PegProgressBar(rect, style_value, minimum, maximum, value) {
  id = kind;
  colors[1] = 0x5ACB;
  colors[2] = 0x5ACB;
  if (kind == 1) {
    // Only outer grows, so client and bar_ stay put and the added rows above them are free for the
    // text.
    outer.top = I16(outer.top - 24);
  } else if (kind == 2) {
    client.Shrink(4);
    client.right = I16(client.right - 38);
    // The base constructor worked out bar_ from the wider client, so it is computed again after
    // the 38 columns for the text are taken off.
    ComputeBar();
  }
}

void QVProgressBar::DrawField(const PegRect& rect) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->Rectangle(this, rect, PegColor{0x8410, 0xFFFF, kColorFill}, 1);
  const PegRect in = PegRect::Make(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
  const uint16_t rows[3] = {0xEF3D, 0xEF7D, 0xF7BE};
  for (int i = 0; i < 3; ++i) Line(in.left, I16(in.top + i), in.right, I16(in.top + i), PegColor{rows[i], rows[i], 0}, 1);
  Line(in.left, in.top, in.left, in.bottom, PegColor{0xDEFB, 0xDEFB, 0}, 1);
}

void QVProgressBar::DrawShadedBar(const PegRect& r) {
  const int L = r.left, T = r.top, R = r.right, B = r.bottom;
  auto line = [&](int x1, int y1, int x2, int y2, uint16_t c, int width = 1) {
    Line(I16(x1), I16(y1), I16(x2), I16(y2), PegColor{c, c, 0}, I16(width));
  };
  const uint16_t rows[8] = {0x2393, 0x95FA, 0x2BF5, 0x2C56, 0x3CD8, 0x4D7B, 0x4E1D, 0x5E7E};
  for (int i = 0; i < 8; ++i) line(L, T + i, R, T + i, rows[i]);
  // One wide line grows downwards over rows T + 8 to B - 3.
  if (B - T - 10 > 0) line(L, T + 8, R, T + 8, 0x5EDF, B - T - 10);
  line(L, B - 2, R, B - 2, 0x5E7E);
  line(L, B - 1, R, B - 1, 0x565D);
  line(L, B, R, B, 0x4D9A);
  line(L, T + 1, L, B, 0x2BF5);
  // Overpaints the line before it from T + 4 down, so the darker end shows only in rows T + 1 to T
  // + 3. The order of these lines matters.
  line(L, T + 4, L, B, 0x2C56);
  line(L + 1, T + 5, L + 1, B - 1, 0x4D9A);
  line(L + 2, T + 6, L + 2, B - 2, 0x565D);
  line(L + 3, T + 7, L + 3, B - 3, 0x5E7E);
  line(R - 3, T + 7, R - 3, B - 3, 0x5E7E);
  line(R - 2, T + 6, R - 2, B - 2, 0x565D);
  line(R - 1, T + 5, R - 1, B - 1, 0x4D9A);
  line(R, T + 1, R, B, 0x2BF5);
  line(R, T + 4, R, B, 0x2C56);
  line(L + 1, T + 1, L + 1, T + 1, 0x5496);
  line(R - 1, T + 1, R - 1, T + 1, 0x5496);
  line(L + 1, B, L + 1, B, 0x3CD8);
  line(R - 1, B, R - 1, B, 0x3CD8);
}

void QVProgressBar::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  if (id == 2) {
    screen->DrawBarBackground(this, PegRect::Make(outer.left, outer.top - 1, outer.right, outer.bottom));
  } else {
    screen->Rectangle(this, outer, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
  }
  DrawField(PegRect::Make(client.left - 1, client.top - 1, client.right + 1, client.bottom + 1));
  if (id == 1 || id == 2) {
    // bar_ is several pixels wide even at the minimum, so a value of 0 needs this test to show an
    // empty field.
    if (value_ > 0) {
      const int height = id == 1 ? 24 : 19;
      DrawShadedBar(PegRect::Make(client.left, client.top, client.left + (bar_.right - bar_.left),
                                  client.top + height - 1));
    }
  } else if (button_ != nullptr) {
    button_->colors[0] = colors[1];
    button_->Draw();
  }
  if (style & kProgressShowValue) {
    char text[16];
    FormatText(text, sizeof text);
    const int width = WidgetTextWidth(text, font_), height = WidgetTextHeight(text, font_);
    int x, y;
    if (id == 1) {
      x = (client.left + client.right) / 2 - width / 2;
      y = outer.top;
    } else if (id == 2) {
      x = outer.right - 1 - width;
      y = (outer.top + outer.bottom) / 2 - height / 2;
    } else {
      x = (client.left + client.right) / 2 - width / 2;
      y = (client.top + client.bottom) / 2 - height / 2;
    }
    // One colour is enough for kinds 1 and 2, whose text lies outside the bar.
    PegThing::DrawText(PegPackPoint(I16(x), I16(y)), text, PegColor{colors[2], colors[0], 0}, font_, -1);
  }
  screen->EndDraw();
}
