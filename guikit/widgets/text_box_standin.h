// PegMessageTextBox stands in for the kit's multi-line text box (PegTextBox),
// which is being built separately: a read-only window (type code 154) that
// breaks its text at line feeds and, with style 0x0400, wraps it at word
// boundaries to the client width, and draws the lines from its top. Message
// windows use it for their header and body texts; replace it with PegTextBox
// when that lands.
#pragma once

#include <cstdint>

#include "guikit/core/peg_window.h"
#include "guikit/screen/peg_text_thing.h"

class PegMessageTextBox : public PegWindow, public PegTextThing {
 public:
  PegMessageTextBox(const PegRect& rect, uint16_t id, uint16_t style, const char* text, uint16_t max_length);
  ~PegMessageTextBox() override;

  void Draw() override;
  // Number of lines the text takes at the current client width.
  int LineCount();
};
