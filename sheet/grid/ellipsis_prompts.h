// One line of text cut with an ellipsis where it does not fit: the drawing
// itself (DrawTextWithEllipsis), the prompt through which the sheet's grid
// draws its headers and cells, the status-bar field with the same cutting,
// and the status bar whose text fields are such fields.
#pragma once

#include <cstdint>

#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/status_bar.h"

struct PegColor;
struct PegFont;
class PegThing;

// Draws the text from (x, y). When it does not fit before the right edge of
// the thing's client rectangle, the longest run of whole characters that
// fits together with the ellipsis (0xEE 0x8F) is drawn, the ellipsis ending
// on that edge. A room narrower than the ellipsis draws the whole text and
// leaves it to the clip.
void DrawTextWithEllipsis(PegThing* thing, int16_t x, int16_t y, const char* text, const PegColor& colours,
                          const PegFont* font);

class EllipsisPrompt : public PegPrompt {
 public:
  using PegPrompt::PegPrompt;
  ~EllipsisPrompt() override = default;
  void Draw() override;
};

class EllipsisStatusBarPrompt : public EllipsisPrompt {
 public:
  using EllipsisPrompt::EllipsisPrompt;
  ~EllipsisStatusBarPrompt() override = default;
  // On the bar's background, without the kit's border or a fill.
  void Draw() override;
};

class EllipsisPegStatusBar : public PegStatusBar {
 public:
  EllipsisPegStatusBar() = default;
  ~EllipsisPegStatusBar() override = default;
  // A new EllipsisStatusBarPrompt after the right-most field.
  PegPrompt* AddTextField(uint16_t width, uint16_t id, const char* text) override;
};
