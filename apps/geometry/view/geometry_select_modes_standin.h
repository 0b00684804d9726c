// Stand-ins for the selection tools' modes of a Geometry drawing window:
// SelectObjectMode (the Select tool) and SelectDeselectMode (select and
// deselect). They hold the pen while a selection tool is current, so that
// a tap neither draws nor zooms, and take no action yet; selecting and
// dragging objects replaces them.
#pragma once

#include "framework/tz_window_modes.h"

namespace geomapp {

class SelectObjectMode : public TZWMode {
 public:
  // keyboardMove: entered after a keyboard move of the selection;
  // keepSelection: a tap adds to the selection.
  SelectObjectMode(TZWindowWithPMode* window, bool keyboardMove, bool keepSelection)
      : TZWMode(window), keyboardMove(keyboardMove), keepSelection(keepSelection) {}
  TZWMode* Clone() override { return new SelectObjectMode(*this); }

  bool keyboardMove;
  bool keepSelection;
};

class SelectDeselectMode : public TZWMode {
 public:
  explicit SelectDeselectMode(TZWindowWithPMode* window) : TZWMode(window) {}
  TZWMode* Clone() override { return new SelectDeselectMode(*this); }
};

}  // namespace geomapp
