// The kit's multi-line editor: the multi-line text box made editable. A
// caret lives on a (column, line) of the box's line model (column = byte
// offset within the line); typing, Backspace, forward delete and Enter (a CR
// byte) rebuild the text and put the caret back by its text offset; caret
// keys move and scroll; a pointer drag or Shift with the caret keys selects;
// cut, copy and paste go through the presentation manager's clipboard. The
// parent hears signal 8 (a drag left a selection), 9 (edited) and 10 (the
// edit ended). The caret is drawn by the kit's shared text cursor.
#pragma once

#include <cstdint>

#include "guikit/widgets/text/input_state.h"
#include "guikit/widgets/text/text_box.h"

constexpr uint8_t kTypeEditBox = 165;

// Edit flags.
enum : uint16_t {
  kEditCaretShown = 0x0001,
  kEditSelection = 0x0002,
  kEditDragging = 0x0004,
  kEditPointerOver = 0x0008,
};

class PegEditBox : public PegTextBox {
 public:
  PegEditBox(const PegRect& rect, uint16_t id, uint16_t style, const char* text, uint16_t max_length);
  ~PegEditBox() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  void AppendText(const char* text, bool redraw) override;
  void DrawLine(int16_t line, uint32_t point, bool erase) override;
  void SetText(const char* text) override;

  void SetCaretOffset(uint16_t offset);
  void SetCaretFromPoint(uint32_t point, bool beyond_top);
  void UpdateCaretPosition();
  void ShowCaret();
  void HideCaret();
  void SetCaretShown(bool on);
  void EndEdit();
  void MoveCaretColumn(int16_t direction);
  const char* CaretPointer();
  void SelectAll();
  void CopySelection();
  void DeleteSelection();
  void ReplaceSelection(uint16_t key);
  void InsertChar(uint16_t key);
  void DeleteChar(bool backward);
  // The clipboard's text at the caret (over the selection); a text the box
  // cannot hold whole is refused with "Too Long String" and the box stays
  // as it was. True when the text changed hands.
  bool Paste();
  bool HandleKey(uint16_t key);
  bool ExtendSelectionKey(uint16_t key, uint16_t modifiers);
  void ExtendSelectionToCaret();
  bool ScrollCaretIntoViewDown();
  bool ScrollCaretIntoViewUp();
  bool ScrollCaretIntoViewRight();
  bool ScrollCaretIntoViewLeft();
  void RedrawLine(int16_t line);
  void DrawRun(int16_t line, int16_t from, int16_t to, bool highlighted);
  void DrawSelectedLine(int16_t line, uint32_t point);
  // The selection's two points, the earlier first.
  void OrderedSelection(PegPoint& first, PegPoint& last) const;

  // Text offset of a (column, line) point; of the caret.
  uint16_t OffsetOf(PegPoint position);
  uint16_t CaretOffset() { return OffsetOf(caret_); }
  int16_t LineLength(int16_t line);
  int16_t TextLength() const;

  PegPoint Caret() const { return caret_; }
  PegPoint Anchor() const { return anchor_; }
  PegPoint SelectionEnd() const { return sel_end_; }
  PegPoint CaretXY() const { return caret_xy_; }
  uint16_t EditFlags() const { return flags_; }

 private:
  friend class PegEditBoxInputState;

  void AttachCursor();
  void DropSelection();
  void SetWholeText(const char* text);
  void RedrawAll();
  bool ScrollTo(bool vertical, int16_t value);
  bool CharKey(uint16_t key) const;
  void CaretToLineEnd(int16_t line);
  bool CanReachLineAbove() const { return top_line_ > 0 && vscroll_ != nullptr; }

  PegPoint caret_{0, 0};
  PegPoint anchor_{-1, -1};
  PegPoint sel_end_{-1, -1};
  PegPoint caret_xy_{0, 0};
  PegPoint prev_caret_{0, 0};
  PegPoint prev_caret_xy_{0, 0};
  uint16_t flags_ = 0;
};

// A snapshot of an edit box's caret, selection, scrolling and flags, for the
// input-state query; applied back only while the box's text keeps its length.
class PegEditBoxInputState : public PegInputState {
 public:
  explicit PegEditBoxInputState(PegEditBox* box);
  void Restore() override;
  PegInputState* Clone() override;

 private:
  PegEditBoxInputState() = default;

  PegEditBox* box_ = nullptr;
  PegPoint caret_{};
  PegPoint anchor_{};
  PegPoint sel_end_{};
  PegPoint caret_xy_{};
  PegPoint prev_caret_{};
  PegPoint prev_caret_xy_{};
  uint16_t flags_ = 0;
  int16_t top_line_ = 0;
  int16_t highlighted_line_ = -1;
  int16_t h_offset_ = 0;
  int16_t caret_shift_ = 0;
  int16_t text_length_ = 0;
};
