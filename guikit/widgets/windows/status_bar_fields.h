// The text fields of the status bar: the plain field, and the prompt button,
// a field that presses like a button and sends signal 8 when released over
// it. Both draw on the status bar's background in the bar's colours.
#pragma once

#include <cstdint>

#include "guikit/widgets/text/peg_prompt.h"

class PegStatusBarPrompt : public PegPrompt {
 public:
  PegStatusBarPrompt(const PegRect& rect, const char* text, uint16_t id, uint16_t style);
  ~PegStatusBarPrompt() override = default;
  void Draw() override;
};

class PegPromptButton : public PegPrompt {
 public:
  PegPromptButton(const PegRect& rect, const char* text, uint16_t id, uint16_t style);
  ~PegPromptButton() override = default;
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void SetPressed(bool pressed);
  bool IsPressed() const { return (style & 0x0004) != 0; }
};

// The drawing both fields share; `button` selects the prompt button's frame,
// text inset and pressed look.
void DrawStatusBarField(PegPrompt* field, bool button, bool pressed);
