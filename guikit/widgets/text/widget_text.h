// Small text helpers shared by the widgets: measuring with the screen's
// text measurement (0 without a screen) and message texts by id with the
// caller's own text when the current language has none.
#pragma once

#include <cstdint>

#include "guikit/core/kit_globals.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"

inline int16_t WidgetTextWidth(const char* text, const PegFont* font) {
  PegScreen* screen = PegGetScreen();
  return screen != nullptr && text != nullptr ? screen->TextWidth(text, font, -1) : 0;
}

inline int16_t WidgetTextHeight(const char* text, const PegFont* font) {
  PegScreen* screen = PegGetScreen();
  return screen != nullptr && text != nullptr ? screen->TextHeight(text, font) : 0;
}

inline bool WidgetHasText(const char* text) { return text != nullptr && text[0] != 0; }

// The text of message id in the current language; fallback for id -1 or when
// the language has none.
inline const char* WidgetMessageText(int32_t id, const char* fallback) {
  if (id == -1) return fallback;
  const char* text = kit_shell::GetMessageText(static_cast<uint32_t>(id));
  return text != nullptr ? text : fallback;
}
