// The tables through which the parser turns what was typed into opcodes:
// command names spelled in letters (168 rows, grouped by first letter),
// constant names (10 rows), the command and function keyword tokens (167
// rows), the constant tokens (9 rows), and the group and function codes of
// the statistics, integer and financial functions (58 rows). The data is
// generated (generated/command_tables_data.h).
#pragma once

#include <cstdint>

struct CasNameRow {
  const char* name;  // calculator text
  uint8_t opcode;
};

struct CasTokenRow {
  uint32_t opcode;  // low byte used
  uint32_t token;
};

struct CasFunctionCodeRow {
  uint16_t token;
  uint8_t group;  // finCalc group, or kCasIFuncGroup
  uint8_t code;
};

inline constexpr uint8_t kCasIFuncGroup = 255;
inline constexpr uint32_t kCasCommandNameCount = 168;
inline constexpr uint32_t kCasConstantNameCount = 10;

const CasNameRow* CasCommandNameTable();
const CasNameRow* CasConstantNameTable();

// The opcode of the first row in [first, end) whose name equals name with
// ASCII letters case-folded, or 0.
uint8_t CasFindNameInRange(uint32_t first, uint32_t end, const CasNameRow* table, const char* name);
// A command name (any case) -> opcode or 0. The first letter selects the
// slice of the table; names that begin with no letter, or with b, k, o or a
// letter after v, are sought among the extra rows. A name misfiled in
// another letter's slice (swap) is found by a search of the whole table.
uint8_t CasOpcodeFromName(const char* name);
// A constant name (exact case) -> opcode or 0.
uint8_t CasConstantOpcodeFromName(const char* name);

// A command or function keyword token -> opcode or 0.
uint8_t CasOpcodeOfToken(uint32_t token);
// A constant keyword token -> opcode or 0.
uint8_t CasOpcodeOfConstToken(uint32_t token);
// The statistics, integer or financial function of a token, or null.
const CasFunctionCodeRow* CasFunctionCodeOfToken(uint32_t token);
