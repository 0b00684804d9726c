// PegProgressWindow: a message window with a progress bar (0 to 100, text
// in a band above the bar) under its text, for operations that report their
// progress. It takes no focus; its buttons sit 40 pixels lower than a plain
// message window's to make room for the bar.
#pragma once

#include <cstdint>

#include "guikit/widgets/windows/peg_message_window.h"

class QVProgressBar;

class PegProgressWindow : public PegMessageWindow {
 public:
  PegProgressWindow(const char* title, const char* text, uint16_t style, uint16_t buttons, const PegBitmap* icon,
                    PegThing* owner, uint16_t bar_style);
  ~PegProgressWindow() override;

  QVProgressBar* ProgressBar() const { return bar_; }

 private:
  void AddBar();

  uint16_t bar_style_;
  QVProgressBar* bar_ = nullptr;
};

// Exchanges the kit's swap-mode flag (set around file and clipboard work)
// and answers its previous value.
int32_t PegSwapModeFlag(int32_t value);
