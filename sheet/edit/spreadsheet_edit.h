// Folder sheet/edit: the editing windows around the sheet's grid — the
// entry line below the grid, the alpha toolbar with its character strip,
// the cell viewer — and the sheet dialogs (go to a cell, column width,
// select and fill a range, fill a sequence, search, sort, number format,
// options, chart style and colour) with their checking fields. They call
// the sheet model and grid, the framework, the math editor, the kit and
// the shell's messages.
//
// The entry line: QVSpreadString, the one-line field in which a cell's
// content is typed (its up and down keys move the caret like left and
// right, ESC asks the owner to cancel), and QVSpreadSheetEdit, the window
// that holds it with an OK and a Cancel button, tells its owner when the
// field takes and loses the focus, and decides whether moving to the grid
// may point at cells (CanPoint).
#pragma once

#include <cstdint>
#include <string>

#include "framework/controls/qv_peg_string.h"
#include "framework/qv_window.h"

class PegBitmapButton;

// The field's id and the two buttons' (their clicks are commands 1002, 1003).
inline constexpr uint16_t kEntryFieldId = 101;
inline constexpr uint16_t kEntryOkId = 1002;
inline constexpr uint16_t kEntryCancelId = 1003;
// The longest text a cell takes.
inline constexpr uint16_t kEntryMaxLength = 1365;
// The notices the entry line sends its owner: the field took the focus,
// the field lost it.
inline constexpr uint16_t kEntryFocusGained = 2801;
inline constexpr uint16_t kEntryFocusLost = 2802;
// The field's EXE (its signal 13) and the Cancel click, as message types.
inline constexpr uint16_t kEntryConfirmMessage = 1757;
inline constexpr uint16_t kEntryOkClick = 16168;
inline constexpr uint16_t kEntryCancelClick = 16184;
// The height of the entry line below the grid.
inline constexpr int16_t kEntryLineHeight = 25;

class QVSpreadString : public QVPegString {
 public:
  QVSpreadString(const PegRect& rect, uint16_t id);
  int32_t HandleMessage(const PegMessage& message) override;
};

class QVSpreadSheetEdit : public QVWindow {
 public:
  QVSpreadSheetEdit(const PegRect& rect, uint16_t id);
  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;

  // The window that receives the notices (the module window).
  void SetOwner(PegThing* owner) { owner_ = owner; }
  PegThing* Owner() const { return owner_; }
  QVSpreadString* Field() const { return field_; }
  void SetText(const std::string& text);
  std::string Text() const;
  void FocusField();
  void SetCaret(uint16_t index);
  // Whether moving from the field to the grid may insert cell references:
  // not when the whole text is selected; yes when it starts with "="; a
  // text ending in "(" gets "=" in front (the caret stays behind the same
  // character) and may point too.
  bool CanPoint();

 private:
  void Layout(const PegRect& rect);

  PegThing* owner_ = nullptr;
  QVSpreadString* field_ = nullptr;
  PegBitmapButton* ok_ = nullptr;
  PegBitmapButton* cancel_ = nullptr;
};

// The formula-prefix rule the entry line and the grid's echo share: a text
// of at least two characters that ends with "(" and does not start with "="
// gets "=" in front. True when it applied.
bool ApplyFormulaPrefix(std::string& text);
