// GMTextKey: an on-screen key over a measurement value on the drawing that
// types its text into the window's measurement box: the box takes the
// input focus first; without a shown box the key does nothing.
#pragma once

#include <cstdint>

#include "matheditor/keyboards/soft_keys.h"

namespace geomapp {

class GeometryModuleWindow;

class GMTextKey : public QVTextKey {
 public:
  GMTextKey(GeometryModuleWindow* owner, const PegRect& rect, const char* label, const char* text, uint16_t id,
            uint16_t style)
      : QVTextKey(rect, label, text, id, style), owner(owner) {}
  PegMessage* SendSignal(uint8_t signal) override;

  GeometryModuleWindow* owner;
};

}  // namespace geomapp
