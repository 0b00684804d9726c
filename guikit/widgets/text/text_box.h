// The kit's multi-line text box: a read-only window that shows a long
// calculator text as lines broken at CR, LF and CR LF and, by style, wrapped
// at spaces, commas and hyphens or at any character to the client width. It
// scrolls by whole lines vertically and by pixels horizontally through the
// window's scroll bars, draws only the lines in the screen's invalid area,
// and can append text like a log, dropping the oldest characters beyond its
// maximum length. Only a window of up to 100 line starts around the top line
// is cached; lines outside it are found by walking from the text's start.
#pragma once

#include <cstdint>

#include "guikit/core/peg_window.h"
#include "guikit/screen/peg_text_thing.h"

constexpr uint8_t kTypeTextBox = 154;

// Style bits of a text box beside the window's.
enum : uint16_t {
  kTextBoxAlignRight = 0x0020,
  kTextBoxAlignCentre = 0x0080,
  kTextBoxAlignMask = 0x00E0,
  kTextBoxEditable = 0x0100,
  kTextBoxWordWrap = 0x0400,
  kTextBoxCharWrap = 0x1000,
  kTextBoxCopyText = 0x2000,
  kTextBoxEditableAlt = 0x8000,
};

constexpr uint16_t kTextBoxNoLimit = 0xFFFF;
constexpr uint16_t kTextBoxLongest = 61440;
constexpr int kTextBoxCachedLines = 100;
constexpr uint16_t kTextBoxNoLine = 0xFFFF;

class PegTextBox : public PegWindow, public PegTextThing {
 public:
  PegTextBox(const PegRect& rect, uint16_t id, uint16_t style, const char* text, uint16_t max_length);
  ~PegTextBox() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  void SetScrollMode(uint8_t mode) override;
  void GetVScrollInfo(PegScrollInfo& info) override;
  void GetHScrollInfo(PegScrollInfo& info) override;
  // Cut to the maximum length (whole characters), then laid out again.
  void SetText(const char* text) override;
  void SetFont(const PegFont* font) override;

  virtual void AppendText(const char* text, bool redraw);
  // Draws one line at point (x low, y high half); erase paints its band first.
  virtual void DrawLine(int16_t line, uint32_t point, bool erase);

  void Relayout();
  void SetTopLine(int16_t line);
  void ScrollToEnd() { SetTopLine(total_lines_); }
  // The line's start (null when there is none); length without its line break.
  const char* GetLineText(int16_t line, int16_t* length);
  // Byte offset of the line's start, kTextBoxNoLine when there is no such line.
  uint16_t LineOffset(int16_t line);
  // Start of the line after the one beginning at start (null: none).
  const char* NextLineStart(const char* start, int16_t width, int16_t step);
  const char* SkipLines(int16_t n);
  void BuildLineTable(int16_t first, bool count_all);
  void BeginTextClip();
  void EndTextClip();
  bool LineUp();
  bool LineDown();

  int16_t TopLine() const { return top_line_; }
  int16_t TotalLines() const { return total_lines_; }
  int16_t VisibleLines() const { return visible_lines_; }
  int16_t WidestLine() const { return widest_line_; }
  int16_t HOffset() const { return h_offset_; }
  uint16_t LineHeight() const { return line_height_; }
  // The pitch from one drawn line to the next: the line height, 2 pixels
  // more for shadowed text of more than one line (its shadow lies below
  // it). Drawing, the caret, the visible-line count and scrolling all use it.
  uint16_t RowHeight();
  uint16_t MaxLength() const { return max_length_; }
  int16_t HighlightedLine() const { return highlighted_line_; }
  void SetHighlightedLine(int16_t line) { highlighted_line_ = line; }
  int16_t CaretShift() const { return caret_shift_; }
  void SetCaretShift(int16_t shift) { caret_shift_ = shift; }
  // Width the lines are wrapped to: client width minus the 2-pixel margins.
  int16_t WrapWidth() const { return static_cast<int16_t>(client.right - client.left - 4); }

 protected:
  // Relayout, and with an automatic scroll mode the bar check and, when a
  // bar came or went, one more relayout.
  void RelayoutAndCheckBars();
  void DrawLines();
  void InvalidateClient();
  // The lines the client area shows whole at the row height.
  void CountVisibleLines();

  PegRect saved_clip_{};
  uint16_t clip_nesting_ = 0;
  int16_t widest_line_ = 0;
  int16_t h_offset_ = 0;
  int16_t total_lines_ = 0;
  int16_t visible_lines_ = 0;
  int16_t first_cached_ = 0;
  int16_t last_cached_ = 0;
  uint16_t line_height_ = 0;
  int16_t caret_shift_ = 0;
  uint16_t max_length_ = kTextBoxNoLimit;
  uint16_t* line_starts_ = nullptr;
  int16_t top_line_ = 0;
  int16_t highlighted_line_ = -1;
};
