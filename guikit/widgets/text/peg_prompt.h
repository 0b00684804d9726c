// The kit's static text label: a rectangle with an optional frame and one
// line of text, left-aligned, right-aligned or centred. A selectable prompt
// (style 0x8000) takes the focus and is then drawn in its selected colours,
// which is how list items show the selection.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"
#include "guikit/screen/peg_text_thing.h"

// Prompt style bits beside the frame style (style & 0x1F).
enum : uint16_t {
  kPromptTextRight = 0x0020,
  kPromptTextLeft = 0x0040,
  kPromptCopyText = 0x2000,
  kPromptTransparent = 0x4000,
  kPromptSelectable = 0x8000,
};

constexpr uint8_t kTypePrompt = 17;

// Colours and text shadow of a prompt; null colour pairs take the defaults
// {text 0x5ACB, background 0xFFFF} and {selected text 0xFFFF, selected
// background 0x45BC}.
struct PegPromptLook {
  const uint16_t* colours = nullptr;
  const uint16_t* selected_colours = nullptr;
  int32_t shadow = 0;
  uint16_t shadow_colour = 0xE71C;
  int32_t shadow_mode = 1;

  // Default colours with the text shadow on, in 0xE71C, drawn 2 pixels lower.
  static PegPromptLook Shadowed() {
    PegPromptLook look;
    look.shadow = 1;
    return look;
  }
};

class PegPrompt : public PegThing, public PegTextThing {
 public:
  PegPrompt(const PegRect& rect, const char* text, uint16_t id, uint16_t style, const PegPromptLook& look = {});
  // (x, y, x + width): the height of "A" in the font plus the allowances.
  PegPrompt(int16_t x, int16_t y, int16_t width, const char* text, uint16_t id, uint16_t style,
            const PegFont* font, const PegPromptLook& look = {});
  // Sized to the text.
  PegPrompt(int16_t x, int16_t y, const char* text, uint16_t id, uint16_t style, const PegFont* font,
            const PegPromptLook& look = {});
  ~PegPrompt() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void SetText(const char* text) override;
  void SetFont(const PegFont* font) override;
  // Stores the font without invalidating (drawing code that picks its font).
  void SetFontQuietly(const PegFont* font) { font_ = font; }

  // Pixels the text shadow adds below the text: 2 for mode 1, else 1; 0 off.
  int ShadowAllowance() const;
  // Pixels the frame style adds to the height.
  static int FrameAllowance(uint16_t style);

 private:
  void Setup(uint16_t style, const PegPromptLook& look);
};
