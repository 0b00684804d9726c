// The screen's begin-draw / end-draw bracket, as code outside the kit sees it.
//
// The kit's screen (PegGetScreen) with its draw-nesting count, EndDraw and
// BeginDraw, installed by the host at start with SetScreenDrawBracket;
// without hooks there is no open bracket.
#pragma once

struct ScreenDrawBracket {
  int (*nestingCount)() = nullptr;  // non-zero while inside begin-draw / end-draw
  void (*endDraw)() = nullptr;
  void (*beginDraw)(int argument) = nullptr;
};

inline ScreenDrawBracket& ScreenDrawBracketHooks() {
  static ScreenDrawBracket hooks;
  return hooks;
}

inline void SetScreenDrawBracket(const ScreenDrawBracket& hooks) { ScreenDrawBracketHooks() = hooks; }

inline int ScreenDrawNestingCount() {
  return ScreenDrawBracketHooks().nestingCount != nullptr ? ScreenDrawBracketHooks().nestingCount() : 0;
}
inline void ScreenEndDraw() {
  if (ScreenDrawBracketHooks().endDraw != nullptr) ScreenDrawBracketHooks().endDraw();
}
inline void ScreenBeginDraw(int argument) {
  if (ScreenDrawBracketHooks().beginDraw != nullptr) ScreenDrawBracketHooks().beginDraw(argument);
}
