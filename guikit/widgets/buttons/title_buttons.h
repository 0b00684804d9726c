// Three small buttons with fixed looks: the close button of title bars, the
// system-menu button of title bars (which answers at once when pressed), and
// the tab button at the right end of the framework's tabbed tool bar, drawn
// on the tool-bar face.
#pragma once

#include <cstdint>

#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/buttons/peg_button.h"

class PegDialogCloseButton : public PegButton {
 public:
  PegDialogCloseButton(const PegRect& rect, uint16_t id, uint16_t style);
  ~PegDialogCloseButton() override = default;
  void Draw() override;
};

class PegSystemButton : public PegBitmapButton {
 public:
  PegSystemButton(const PegRect& rect, PegBitmap* bitmap, uint16_t id);
  ~PegSystemButton() override = default;
  int32_t HandleMessage(const PegMessage& message) override;
};

class PegToolbarTabButton : public PegBitmapButton {
 public:
  PegToolbarTabButton(const PegRect& rect, PegBitmap* icon, uint16_t id, uint16_t style);
  ~PegToolbarTabButton() override = default;
  void Draw() override;
  void SetGreyed(bool on) { greyed_ = on ? 1 : 0; }
  bool IsGreyed() const { return greyed_ != 0; }

 private:
  uint32_t greyed_ = 0;
};
