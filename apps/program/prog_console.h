// ProgTxtWindow (window id 215): the output console of running programs.
// Print appends a line below the last (the lines scroll up past 600
// pixels), Locate places a text at a point, Clear empties it. Its lines are
// kept in "@APLWORK"/"PrgWiWk2" while it is closed and come back when it
// opens again.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/qv_module_window.h"

class PegPrompt;

inline constexpr uint8_t kProgConsoleWindowId = 215;
inline constexpr const char* kProgConsoleRecord = "PrgWiWk2";
// The kind bytes of the console's lines.
inline constexpr uint8_t kConsolePrintKind = 17;
inline constexpr uint8_t kConsoleLocateKind = 81;

class ProgTxtWindow : public QVModuleWindow {
 public:
  ProgTxtWindow(const PegRect& rect, QVMainFrame* frame);
  // Leaves the lines in "PrgWiWk2".
  ~ProgTxtWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  void Scroll(int16_t dx, int16_t dy, bool redraw) override;
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  void Print(const char* text, uint16_t colour);
  void Locate(const char* text, int32_t x, int32_t y, uint16_t colour);
  void Clear();

  // The content's top-left corner on the screen (it moves as the window
  // scrolls), and the offset of the last printed line below its top.
  int16_t ContentLeft() const { return static_cast<int16_t>(client.left + scrolledX_); }
  int16_t ContentTop() const { return static_cast<int16_t>(client.top + scrolledY_); }
  int32_t PrintY() const { return printY_; }
  // "console", then "P X Y COLOR TEXT" for a Print line and "L X Y COLOR
  // TEXT" for a Locate text, top to bottom, then left to right.
  void Dump(std::FILE* out) const;

 private:
  PegPrompt* AddLine(const char* text, int32_t x, int32_t y, uint16_t alignment, uint8_t kind, uint16_t colour);
  void Restore();
  void Save();
  void UpdateScrollBars();

  int32_t printY_ = -19;
  int32_t scrolledX_ = 0;
  int32_t scrolledY_ = 0;
};

// The console the frame shows, built when none is (0 always): ProgConsoleShow
// brings it up, ProgConsoleClear clears it, ProgConsolePrint appends a line,
// ProgConsoleLocate places a text (8 when x or y is above 580).
uint16_t ProgConsoleShow();
uint16_t ProgConsoleClear();
uint16_t ProgConsolePrint(const char* text, uint16_t colour);
uint16_t ProgConsoleLocate(int32_t x, int32_t y, const char* text, uint16_t colour);
