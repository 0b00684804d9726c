// The toolbar buttons of the Program windows: the framework's label buttons
// (framework/controls/label_toolbar.h), appended in order.
#pragma once

#include <cstddef>

#include "framework/controls/label_toolbar.h"

using ProgToolButton = LabelToolButton;

inline void FillProgToolbar(PegThing* toolbar, const ProgToolButton* buttons, size_t count) {
  FillLabelToolbar(toolbar, buttons, count);
}
