// GeometryModuleFactory: the reader's factory of the Geometry module's own
// objects in a stored drawing: the drawing itself (206), and the hot-link
// objects a drawing linked to a notebook strip carries (504 and 506, made
// by the notebook's registered makers), and the drawing's own hot-link
// client (503).
#pragma once

#include <cstdint>

#include "storage/stream/object_factory.h"

namespace geomapp {

constexpr uint32_t kGeometryModuleFactoryCode = 1;

class GeometryModuleFactory : public QVObjectFactory {
 public:
  QVSequenceableObject* CreateObject(uint32_t typeCode) override;
  uint32_t FactoryTypeCode() const override { return kGeometryModuleFactoryCode; }
};

}  // namespace geomapp
