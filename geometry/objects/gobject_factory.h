// The factory of the geometry classes (factory code 2): a new object for a
// type code, or null for codes no class has, for 16 and 47 (never stored)
// and for the classes still to come.
#pragma once

#include <cstdint>

#include "storage/stream/object_factory.h"

constexpr uint32_t kGeometryFactoryCode = 2;

class gobject;

class gobject_factory : public QVObjectFactory {
 public:
  QVSequenceableObject* CreateObject(uint32_t typeCode) override;
  uint32_t FactoryTypeCode() const override { return kGeometryFactoryCode; }
};

// The same creation as a geometry object (null as above).
gobject* CreateGeometryObject(uint32_t typeCode);
