// Our own pictures of the Main toolbar: its four action buttons and the
// items of the Base-N and window drop-downs, each a short label in the
// framework's block font.
#pragma once

#include "framework/toolbar_label_picture.h"

inline PegBitmap* MainToolbarPicture(const char* label) { return ToolbarLabelPicture(label); }
