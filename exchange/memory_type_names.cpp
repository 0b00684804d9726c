/*
 * Maps a type byte to its display name by a linear scan of the generated table; the first matching
 * entry wins.
 */
#include "exchange/memory_type_names.h"

namespace exchange {
namespace {

struct MemoryTypeNameEntry {
  uint8_t type;
  const char* name;
};

#include "exchange/generated/memory_type_names.inc"

}  // namespace

const char* MemoryTypeName(uint8_t type) {
  for (const MemoryTypeNameEntry& entry : kMemoryTypeNames)
    if (entry.type == type) return entry.name;
  return "Unknown";
}

}  // namespace exchange
