// The editing state of a math editor window as one record: its interaction
// mode, content, caret and selection. A window keeps one as the snapshot
// that its undo restores; applications may keep more for their own undo.
#pragma once

#include <cstdint>

#include "framework/canvas/tz_window_modes.h"
#include "guikit/widgets/text/input_state.h"
#include "mathobjects/linear_math_object.h"

// StateFlags bits.
enum : uint8_t {
  kStateCaretShown = 0x01,
  kStateSelectionShown = 0x02,
  kStateValid = 0x04,
};

class MathStateQV : public PegInputState {
 public:
  MathStateQV() = default;
  MathStateQV(const MathStateQV& other) : PegInputState() { CopyFrom(other); }
  MathStateQV& operator=(const MathStateQV& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  ~MathStateQV() override = default;

  // Redraws the window of the stored mode from this state (no notification).
  void Restore() override;
  // A copy; the content is shared.
  PegInputState* Clone() override { return new MathStateQV(*this); }

  bool IsValid() const { return (StateFlags & kStateValid) != 0; }
  // Forgets everything; the state is no longer valid.
  void Clear();

  TZWModeRef Mode;
  LMORef Content;
  MathPosition Caret;
  MathRange Selection;
  uint8_t StateFlags = 0;

 private:
  void CopyFrom(const MathStateQV& other) {
    Mode = other.Mode;
    Content = other.Content;
    Caret = other.Caret;
    Selection = other.Selection;
    StateFlags = other.StateFlags;
  }
};
