// A scope that brackets drawing on the kit's screen: BeginDraw for the
// caller on entry, EndDraw on the way out (nothing when no screen is set).
#pragma once

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"

struct DrawBracket {
  explicit DrawBracket(PegThing* caller) : screen(PegGetScreen()) {
    if (screen != nullptr) screen->BeginDraw(caller);
  }
  ~DrawBracket() {
    if (screen != nullptr) screen->EndDraw();
  }
  DrawBracket(const DrawBracket&) = delete;
  DrawBracket& operator=(const DrawBracket&) = delete;
  PegScreen* screen;
};
