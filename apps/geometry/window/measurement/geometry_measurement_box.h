// Folder apps/geometry/window/measurement: the Geometry window's
// measurement box with its lock toggle, the selection's kind drop-down and
// the text keys over measurement values, and the host through which the
// selections call back into the window. It calls the window
// (apps/geometry/window), the drawing, the selections and the framework.
//
// GMExpressionString: the Geometry toolbar's measurement box, a one-line
// field that shows the selection's value for its current code and takes a
// typed one (signal 13 when committed). The toggle beside it (id 2097)
// shows and sets the value's lock.
#pragma once

#include <cstdint>

#include "framework/controls/qv_peg_string.h"

namespace geomapp {

class GeometryDocument;
class GeometryModuleWindow;

constexpr uint16_t kMeasurementBoxId = 2018;
constexpr uint16_t kMeasurementBoxStyle = 0x8108;
constexpr uint16_t kMeasurementBoxLength = 1365;
constexpr uint16_t kMeasurementToggleId = 2097;
// The box's commit signal, and the toggle's press (lock) and release.
constexpr uint8_t kBoxCommitSignal = 13;
constexpr uint8_t kToggleLockSignal = 9;
constexpr uint8_t kToggleUnlockSignal = 10;
// Sent to the window once the drawing has been drawn in a new range.
constexpr uint16_t kRangeChangedCommand = 2133;

class GMExpressionString : public QVPegString {
 public:
  explicit GMExpressionString(const PegRect& rect);

  // Set while the kind button shows the text-key kind.
  uint8_t textKeyFlag = 0;
  GeometryModuleWindow* owner = nullptr;
  GeometryDocument* drawing = nullptr;
};

}  // namespace geomapp
