// The kit's part of the plot framework's floating variable-slider window: a
// window of type code 166, which the rows of sliders it holds recognise as
// their parent and hand their step keys to, and its 16-bit mode field (the
// kind of owner; 2 to 5 are the geometry measurement sliders). The plot
// framework builds the window's rows, menu and records on this class.
#pragma once

#include <cstdint>
#include <cstdio>

#include "guikit/core/peg_window.h"
#include "guikit/widgets/sliders/qv_slider_row.h"

class QVFloatSliderWindowMain : public PegWindow {
 public:
  QVFloatSliderWindowMain(const PegRect& rect, uint16_t style, uint16_t mode) : PegWindow(rect, style), mode_(mode) {
    type_code = kTypeFloatSliderWindow;
  }
  // An owner's pointer to the window is cleared when the window goes, also
  // when the presentation manager deletes it among its children.
  ~QVFloatSliderWindowMain() override {
    if (owner_slot_ != nullptr && *owner_slot_ == this) *owner_slot_ = nullptr;
  }
  void SetOwnerSlot(QVFloatSliderWindowMain** slot) { owner_slot_ = slot; }

  // True when the mode field lies between 2 and 5.
  bool IsModeTwoToFive() const { return mode_ >= 2 && mode_ <= 5; }
  uint16_t Mode() const { return mode_; }

  // What an owner asks of the window the plot framework builds: shown in
  // the presentation manager or hidden, its row and step keys, whether a
  // dialog or an animation of it runs, its rows as text for headless
  // checks (one `slider N NAME VALUE MIN MAX STEP` line a row) and their
  // refresh.
  virtual void SetShown(bool) {}
  virtual bool IsShown() const { return false; }
  virtual bool HandleKey(const PegMessage&) { return false; }
  virtual bool SettingsOpen() const { return false; }
  virtual void DumpRows(std::FILE*) const {}
  // The rows brought up to their variables' current values (what the owner
  // draws with them included), before the owner draws again.
  virtual void RefreshRows() {}

 protected:
  uint16_t mode_;

 private:
  QVFloatSliderWindowMain** owner_slot_ = nullptr;
};
