// QVLineEdit: the line edit of the applications' dialogs, a QVPegString in a
// recessed frame with two small picture buttons at its right end that copy
// the selection to the calculator clipboard and paste from it (they act as
// messages 34 and 35 sent to the field and never take the input focus).
// The buttons take the right 66 pixels; the text runs from 4 pixels inside
// the left edge to 67 pixels inside the right one.
#pragma once

#include <cstdint>

#include "framework/controls/qv_peg_string.h"
#include "guikit/widgets/buttons/peg_button.h"

// The buttons' ids: their clicks are the cut/copy/paste click ids.
constexpr uint16_t kLineEditCopyId = 1027;
constexpr uint16_t kLineEditPasteId = 1028;

class QVCopyButton : public PegButton {
 public:
  QVCopyButton();
  void Draw() override;
};

class QVPasteButton : public PegButton {
 public:
  QVPasteButton();
  void Draw() override;
};

class QVLineEdit : public QVPegString {
 public:
  QVLineEdit(const PegRect& rect, const char* text, uint16_t id, uint16_t style,
             uint16_t max_length = kStringNoLimit, uint32_t count_bytes = 0);
  QVLineEdit(int16_t x, int16_t y, int16_t width, const char* text, uint16_t id, uint16_t style,
             uint16_t max_length = kStringNoLimit, uint32_t count_bytes = 0);
  QVLineEdit(int16_t x, int16_t y, const char* text, uint16_t id, uint16_t style,
             uint16_t max_length = kStringNoLimit);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  // Places the buttons and the text area in the outer rectangle.
  void Layout();
  QVCopyButton* CopyButton() const { return copy_; }
  QVPasteButton* PasteButton() const { return paste_; }

 private:
  void AddButtons();
  void DrawContent();

  QVCopyButton* copy_ = nullptr;
  QVPasteButton* paste_ = nullptr;
};
