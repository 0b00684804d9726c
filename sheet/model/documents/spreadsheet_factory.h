// SpreadSheetFactory: re-creates sheet documents from an object stream
// (type code 228; factory code 6).
#pragma once

#include <cstdint>

#include "storage/stream/object_factory.h"

class SpreadSheetFactory : public QVObjectFactory {
 public:
  inline static constexpr uint32_t kFactoryCode = 6;
  inline static constexpr uint32_t kStoredTypeCode = 228;
  // Code 228: a document of 1 row and 1 column; any other code none.
  QVSequenceableObject* CreateObject(uint32_t typeCode) override;
  uint32_t FactoryTypeCode() const override { return kFactoryCode; }
};
