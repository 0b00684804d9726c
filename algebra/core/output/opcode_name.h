// The display name of an opcode (calculator text), as the printer writes it.
#pragma once

#include <cstdint>

// Never null: the command word or symbol of the opcode table; "unknown" for
// opcodes below 8, above 244 and those the table does not name.
const char* CasOpcodeName(uint8_t opcode);
