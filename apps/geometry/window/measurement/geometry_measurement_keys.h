// GMTextKey: an on-screen key over a measurement value on the drawing that
// types its text into the window's measurement box at its caret. The key
// takes the pen without taking the input focus (a box that holds it keeps
// its text and caret); a box without the focus takes it first; without a
// shown box the key does nothing.
#pragma once

#include <cstdint>

#include "matheditor/keyboards/soft_keys.h"

namespace geomapp {

class GeometryModuleWindow;

// The keys' id: an id of their own, which no command uses (a key of id 0
// never fires).
constexpr uint16_t kMeasurementTextKeyId = 2095;

class GMTextKey : public QVTextKey {
 public:
  GMTextKey(GeometryModuleWindow* owner, const PegRect& rect, const char* label, const char* text, uint16_t style);
  PegMessage* SendSignal(uint8_t signal) override;

  GeometryModuleWindow* owner;
};

}  // namespace geomapp
