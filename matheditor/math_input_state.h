// The compact editing state of a math editor window that the GUI kit keeps
// through its input-state protocol (message 51): the caret's and the
// selection end's objects by their numbers in the tree, their indices, and
// the text style. Restoring it puts caret and selection back into whatever
// tree the window holds then, as far as the objects still exist.
#pragma once

#include <cstdint>

#include "guikit/widgets/text/input_state.h"

class MathWindowQV;

class MathInputStateQV : public PegInputState {
 public:
  // The state of a window that has the input focus; for any other window
  // the state holds no window and restores nothing.
  explicit MathInputStateQV(MathWindowQV* window);
  void Restore() override;
  PegInputState* Clone() override;

  MathWindowQV* Window = nullptr;
  uint32_t CaretObject = 0;
  uint16_t CaretIndex = 0;
  uint32_t EndObject = 0;
  uint16_t EndIndex = 0;
  uint8_t HasSelection = 0;
  uint8_t TextStyle = 0;

 private:
  MathInputStateQV() = default;
};
