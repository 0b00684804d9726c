/*
 * Maps a value in a range to a filled rectangle inside the client area and paints it as one button
 * face or a row of blocks. ComputeBar caches that rectangle in bar_, so a change to client or
 * value_ needs another ComputeBar before drawing. SetValue does this and repaints only when the
 * moving edge shifts; Draw puts the text on last, over the bar.
 */
#include "guikit/widgets/windows/peg_progress_bar.h"

#include <cstdio>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/text/widget_text.h"

namespace {


constexpr uint8_t kProgressFontId = 17;

}  // namespace

PegProgressBar::PegProgressBar(const PegRect& rect, uint16_t style_value, int16_t minimum, int16_t maximum,
                               uint16_t value)
    : PegThing(rect, 0, style_value), minimum_(minimum), maximum_(maximum), value_(value) {
  colors[0] = 0xFFFF;
  colors[1] = 0x633F;
  colors[2] = 0x8410;
  colors[3] = 0xFFFF;
  PegThing::UpdateClientRect();
  ComputeBar();
  if ((style & kProgressBlocks) == 0) {
    button_ = new PegButton(bar_, 0, (style & kProgressButtonStyle4) != 0 ? 4 : 0);
    AddChild(button_, false);
  }
  font_ = PegGetFont(kProgressFontId);
}

// An empty range leaves the whole client as the bar and avoids dividing by zero. A horizontal bar
// starts 7 pixels along and scales the rest: width 108, range 0 to 100 and value 50 give left + 7
// + 100 * 50 / 100 = left + 57.
void PegProgressBar::ComputeBar() {
  bar_ = client;
  if (maximum_ <= minimum_) return;
  const int span = maximum_ - minimum_, done = static_cast<int>(value_) - minimum_;
  if (style & kProgressVertical)
    bar_.top = I16(client.bottom - client.Height() * done / span);
  else
    bar_.right = I16(client.left + 7 + (client.Width() - 8) * done / span);
}

void PegProgressBar::SetValue(uint16_t value, bool redraw) {
  if (value == value_) return;
  const bool vertical = (style & kProgressVertical) != 0;
  const int16_t edge = vertical ? bar_.top : bar_.right;
  value_ = value;
  ComputeBar();
  // Rounding can leave the edge in place: with 100 pixels of travel and a range of 0 to 1000,
  // values 500 and 505 both move it 50.
  if ((vertical ? bar_.top : bar_.right) == edge) return;
  Invalidate();
  if (button_ != nullptr) button_->Resize(bar_);
  if (redraw) Draw();
}

void PegProgressBar::FormatText(char* out, int size) const {
  if ((style & kProgressPercent) != 0) {
    const int span = maximum_ - minimum_;
    // Multiplying before dividing keeps the precision: 100 in 0 to 300 gives 10000 / 300 = 33. An
    // empty range reads 100, matching ComputeBar's full bar.
    const int percent = span > 0 ? (static_cast<int>(value_) - minimum_) * 100 / span : 100;
    std::snprintf(out, static_cast<size_t>(size), "%d%%", percent);
  } else {
    std::snprintf(out, static_cast<size_t>(size), "%u", static_cast<unsigned>(value_));
  }
}

// Prints the text twice at one position, with the member clip narrowed to each side of the edge in
// turn, so a glyph crossing the edge changes colour midway. clip must be restored afterwards or
// later drawing stays cut off.
void PegProgressBar::DrawSplitText(const char* text) {
  const int width = WidgetTextWidth(text, font_), height = WidgetTextHeight(text, font_);
  const int x = (client.left + client.right) / 2 - width / 2;
  const int y = (client.top + client.bottom) / 2 - height / 2;
  const uint32_t at = PegPackPoint(I16(x), I16(y));
  const PegColor beside{colors[2], colors[0], 0}, over{colors[3], colors[0], 0};
  if (colors[2] == colors[3]) {
    PegThing::DrawText(at, text, beside, font_, -1);
    return;
  }
  const PegRect saved = clip;
  PegRect over_part = clip, beside_part = clip;
  if (style & kProgressVertical) {
    // The bar fills from the bottom up to its top edge.
    over_part.top = bar_.top;
    beside_part.bottom = I16(bar_.top - 1);
  } else {
    over_part.right = bar_.right;
    beside_part.left = I16(bar_.right + 1);
  }
  if (over_part.top <= over_part.bottom && over_part.left <= over_part.right) {
    clip = over_part;
    PegThing::DrawText(at, text, over, font_, -1);
  }
  if (beside_part.top <= beside_part.bottom && beside_part.left <= beside_part.right) {
    clip = beside_part;
    PegThing::DrawText(at, text, beside, font_, -1);
  }
  clip = saved;
}

void PegProgressBar::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  if ((style & kProgressNoFrame) == 0) DrawStandardFrame(colors[0]);
  const PegColor block_colour{colors[1], colors[1], kColorFill};
  if (style & kProgressBlocks) {
    if (style & kProgressVertical) {
      int h = client.Height() / 10;
      if (h < 5) h = 5;
      PegRect block = PegRect::Make(client.left + 1, client.bottom - h + 1, client.right - 1, client.bottom - 1);
      while (block.top > bar_.top) {
        screen->Rectangle(this, block, block_colour, 0);
        block.top = I16(block.top - h);
        block.bottom = I16(block.bottom - h);
      }
    } else {
      int w = client.Width() / 10;
      // The minimum also keeps the step above zero, without which the loop could not advance.
      if (w < 5) w = 5;
      PegRect block = PegRect::Make(client.left + 1, client.top + 1, client.left + w - 1, client.bottom - 1);
      // Only blocks ending before the edge are drawn: with w = 10 and the edge at left + 57, those
      // ending at left + 9, 19, 29, 39 and 49 appear.
      while (block.right < bar_.right) {
        screen->Rectangle(this, block, block_colour, 0);
        block.left = I16(block.left + w);
        block.right = I16(block.right + w);
      }
    }
  } else if (button_ != nullptr) {
    button_->colors[0] = colors[1];
    button_->Draw();
  }
  if (style & kProgressShowValue) {
    char text[16];
    FormatText(text, sizeof text);
    DrawSplitText(text);
  }
  screen->EndDraw();
}
