// The display name of an opcode (calculator text), as the printer writes it.
#pragma once

#include <cstdint>

// Never null; an opcode without a name gives "".
const char* CasOpcodeName(uint8_t opcode);
