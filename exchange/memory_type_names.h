// The names of main-memory item types ("Integer", "Program", ...) as the
// exchange layer shows them; the table is generated from
// exchange/data/memory_type_names.tsv.
#pragma once

#include <cstdint>

namespace exchange {

// The name of the type byte, "Unknown" for a byte the table does not list.
const char* MemoryTypeName(uint8_t type);

}  // namespace exchange
