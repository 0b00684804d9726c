// The labelled push button of dialogs and tool panels: a rounded gradient
// face with an optional drop shadow in one of three colour themes chosen by
// its face colour (blue 0x633F, red 0xF986, grey for any other), or a flat
// face, and a centred or aligned label with a text shadow.
#pragma once

#include <cstdint>

#include "guikit/screen/peg_text_thing.h"
#include "guikit/widgets/buttons/peg_button.h"

class PegTextButton : public PegButton, public PegTextThing {
 public:
  // Client: the rectangle less 5 pixels left and top, 7 right and 8 bottom.
  PegTextButton(const PegRect& rect, const char* text, uint16_t id, uint16_t style, uint16_t colour);
  // Width limited to 6 .. 300; (x, y, x + width + 11, y + text height + 12).
  PegTextButton(int16_t x, int16_t y, int16_t width, const char* text, uint16_t id, uint16_t style,
                uint16_t colour);
  // Width = text width + 12, limited to 6 .. 300.
  PegTextButton(int16_t x, int16_t y, const char* text, uint16_t id, uint16_t style, uint16_t colour);
  // Height limited to 16 .. 200; client less 2 pixels right and 3 bottom.
  PegTextButton(PegPoint position, int16_t height, const char* text, uint16_t id, uint16_t style,
                uint16_t colour);
  ~PegTextButton() override = default;

  void Draw() override;
  void SetText(const char* text) override;
  virtual void SetShadowed(bool on);
  virtual bool IsShadowed() { return shadowed_ != 0; }

  // The rounded gradient face over rect (pressed or normal ramp).
  void DrawFace(const PegRect& rect, bool pressed);

 private:
  void Setup(uint16_t colour);
  void ClientFromOuter();
  uint32_t shadowed_ = 1;
};
