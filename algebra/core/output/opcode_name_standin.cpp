// Stand-in for the opcode-name table of the evaluator's opcode table, until
// it arrives: the names of the command-name table (the first row of each
// opcode), and the constants and display nodes the printer writes by name.
#include <array>
#include <string>

#include "algebra/core/input/command_names.h"
#include "algebra/core/output/opcode_name.h"

namespace {

std::array<const char*, 256> BuildNames() {
  std::array<const char*, 256> names{};
  const CasNameRow* rows = CasCommandNameTable();
  for (uint32_t i = 0; i < kCasCommandNameCount; ++i)
    if (names[rows[i].opcode] == nullptr) names[rows[i].opcode] = rows[i].name;
  names[8] = "\xEE\x04";
  names[9] = "\xEE\x02";
  names[10] = "\xEE\x01";
  names[11] = "\xEE\x05";
  names[43] = "ans";
  names[82] = "Identity";
  names[83] = "No Solution";
  names[84] = "Overflow";  // the display node of an overflow inside a result
  names[85] = "Undefined";
  names[211] = "FALSE";
  names[212] = "TRUE";
  names[220] = "done";
  names[236] = "\xEE\x0F";
  return names;
}

}  // namespace

const char* CasOpcodeName(uint8_t opcode) {
  static const std::array<const char*, 256> names = BuildNames();
  return names[opcode] != nullptr ? names[opcode] : "";
}
