/*
 * Answers opcode lookups by scanning generated constant rows in order, so the first matching row
 * wins and 0 or null means no match. Command names are narrowed by their first letter before the
 * scan, while constant names and tokens run through their whole table. The lookups keep no state.
 */
#include "algebra/core/input/command_names.h"

#include "algebra/core/runtime/byte_string.h"
#include "algebra/core/generated/command_tables_data.h"

namespace {
// The extra rows run from here to the table's end, 163 to 167, so this number must follow any
// regrouping of the rows.
constexpr uint32_t kExtraRowsFirst = 163;
}

const CasNameRow* CasCommandNameTable() { return kCasCommandNameRows; }
const CasNameRow* CasConstantNameTable() { return kCasConstantNameRows; }

uint8_t CasFindNameInRange(uint32_t first, uint32_t end, const CasNameRow* table, const char* name) {
  for (uint32_t i = first; i < end; ++i)
    if (CasStrEqualNoCase(table[i].name, name)) return table[i].opcode;
  return 0;
}

uint8_t CasOpcodeFromName(const char* name) {
  if (name == nullptr) return 0;
  auto c = static_cast<uint8_t>(name[0]);
  if (c >= 'A' && c <= 'Z') c = static_cast<uint8_t>(c + 32);
  if (c >= 'a' && c <= 'z') {
    const uint8_t* slice = kCasCommandNameSlices[c - 'a'];
    // An empty slice drops to the extra rows below.
    if (slice[1] > slice[0]) {
      uint8_t op = CasFindNameInRange(slice[0], slice[1], kCasCommandNameRows, name);
      return op != 0 ? op : CasFindNameInRange(0, kCasCommandNameCount, kCasCommandNameRows, name);
    }
  }
  return CasFindNameInRange(kExtraRowsFirst, kCasCommandNameCount, kCasCommandNameRows, name);
}

uint8_t CasConstantOpcodeFromName(const char* name) {
  if (name == nullptr) return 0;
  for (const CasNameRow& row : kCasConstantNameRows)
    if (CasStrCompare(row.name, name) == 0) return row.opcode;
  return 0;
}

uint8_t CasOpcodeOfToken(uint32_t token) {
  for (const CasTokenRow& row : kTokenOpcodeRows)
    if (row.token == token) return static_cast<uint8_t>(row.opcode);
  return 0;
}

uint8_t CasOpcodeOfConstToken(uint32_t token) {
  for (const CasTokenRow& row : kConstTokenOpcodeRows)
    if (row.token == token) return static_cast<uint8_t>(row.opcode);
  return 0;
}

// The answer points into the table, so the caller must not free it.
const CasFunctionCodeRow* CasFunctionCodeOfToken(uint32_t token) {
  for (const CasFunctionCodeRow& row : kCasFunctionCodeRows)
    if (row.token == token) return &row;
  return nullptr;
}
