// The tables of the setup, variable and folder commands (generated from
// data/ into generated/command_group_tables.inc): what each setup command
// writes for each argument it accepts, the map from main-memory codes to
// the calculator codes the folder commands report, and the texts naming an
// item's type (GetType's, and the shorter ones of the Communication
// dialog's lines).
#pragma once

#include <cstdint>

namespace prog {

enum SetupStore : uint8_t { kSetupStoreSetupByte, kSetupStoreFinancial };
// What a setup command does after its writes.
enum SetupAfter : uint8_t {
  kSetupAfterNothing,
  kSetupAfterDecimalOn,
  kSetupAfterDecimalOff,
  kSetupAfterRedrawTable,
  kSetupAfterRedrawSequence,
};

struct SetupCommandRow {
  uint16_t token;
  const char* argument;  // null: the command takes none; else a keyword or a digit text
  SetupStore store;
  uint8_t index;
  uint8_t value;
  int8_t secondIndex;  // -1: one byte is written
  uint8_t secondValue;
  SetupAfter after;
};

struct FolderErrorRow {
  int16_t storage;  // -1: every other code
  uint16_t calculator;
};

struct ItemTypeNameRow {
  int16_t type;         // -2 no item, -1 every other type
  int16_t programKind;  // -1 any (or every other kind of a program)
  const char* typeText;
  const char* lineText;  // null where the dialog shows none
};

// Every row of the setup table, in the table's order.
const SetupCommandRow* SetupCommandRows(uint32_t* count);
// The calculator code of the folder and variable commands for a code of main
// memory (0 stays 0).
uint16_t StorageErrorToProgError(int32_t storageCode);
// The texts of an item's type byte (-2 when there is no item) and, for a
// program item, its kind.
const char* ItemTypeText(int32_t type, int32_t programKind);
const char* ItemLineText(int32_t type, int32_t programKind);

}  // namespace prog
