#include "framework/documents/stream_object_makers.h"

#include <cstddef>

namespace {

struct MakerEntry {
  uint32_t typeCode;
  StreamObjectMaker maker;
};

// A handful of codes: a small table searched in order.
constexpr size_t kMostMakers = 16;
MakerEntry g_makers[kMostMakers] = {};
size_t g_makerCount = 0;

}  // namespace

void RegisterStreamObjectMaker(uint32_t typeCode, StreamObjectMaker maker) {
  for (size_t i = 0; i < g_makerCount; ++i) {
    if (g_makers[i].typeCode != typeCode) continue;
    if (maker != nullptr) {
      g_makers[i].maker = maker;
    } else {
      g_makers[i] = g_makers[--g_makerCount];
    }
    return;
  }
  if (maker != nullptr && g_makerCount < kMostMakers) g_makers[g_makerCount++] = {typeCode, maker};
}

QVSequenceableObject* MakeRegisteredStreamObject(uint32_t typeCode) {
  for (size_t i = 0; i < g_makerCount; ++i)
    if (g_makers[i].typeCode == typeCode) return g_makers[i].maker();
  return nullptr;
}
