// The stream type codes of the geometry classes: the u32 that heads every
// object's stream form and that GetTypeCode answers, named once in
// data/type_codes.tsv (generated into namespace gtype). The gaps (9, 12, 14,
// 26, 30, 35, 45, 52) belong to no class.
#pragma once

#include <cstdint>

#include "geometry/objects/generated/geometry_object_tables.h"

namespace gtype {

// Kinds of a geometry record: the codes of the circle, line, point and vector.
constexpr uint32_t kRecordCircle = kCircle;
constexpr uint32_t kRecordLine = kLine;
constexpr uint32_t kRecordPoint = kPoint;
constexpr uint32_t kRecordVector = kVector;

}  // namespace gtype
