/*
 * Looks up setup rows, error codes and item type texts in the generated tables. The error and type
 * lookups each let a row marked -1 answer for whatever has no row of its own.
 */
#include "apps/program/interpreter/commands/prog_group_tables.h"

namespace prog {
namespace {

#include "apps/program/interpreter/generated/command_group_tables.inc"

const ItemTypeNameRow& TypeRow(int32_t type, int32_t programKind) {
  const ItemTypeNameRow* fallback = nullptr;
  for (const ItemTypeNameRow& row : kItemTypeNameRows) {
    // The table must hold a row of type -1, because the fallback is dereferenced without a test.
    if (row.type == -1 && fallback == nullptr) fallback = &row;
    if (row.type != type) continue;
    // The first fit wins, so a type's rows for particular program kinds must stand before its row
    // with kind -1.
    if (row.programKind == -1 || row.programKind == programKind) return row;
  }
  return *fallback;
}

}  // namespace

const SetupCommandRow* SetupCommandRows(uint32_t* count) {
  *count = sizeof kSetupCommandRows / sizeof kSetupCommandRows[0];
  return kSetupCommandRows;
}

uint16_t StorageErrorToProgError(int32_t storageCode) {
  if (storageCode == 0) return 0;
  uint16_t other = 104;
  for (const FolderErrorRow& row : kFolderErrorRows) {
    if (row.storage == storageCode) return row.calculator;
    // Only remembered, so an exact row further down still wins; 104 remains when the table has no
    // -1 row.
    if (row.storage == -1) other = row.calculator;
  }
  return other;
}

const char* ItemTypeText(int32_t type, int32_t programKind) { return TypeRow(type, programKind).typeText; }

const char* ItemLineText(int32_t type, int32_t programKind) {
  const char* text = TypeRow(type, programKind).lineText;
  return text != nullptr ? text : "";
}

}  // namespace prog
