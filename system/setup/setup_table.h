// Folder system/setup: the setup bytes' table and the setup dialogs of the
// applications' menus. It calls the framework, the kit and the shell's setup
// bytes below it.
//
// The table of the setup bytes (each byte's valid range and default) and of
// the setup dialogs' rows, generated from system/data/ by
// tools/gen/gen_setup_tables.py.
#pragma once

#include <cstdint>

namespace shell {

struct SetupByteSpec {
  uint8_t low;
  uint8_t high;
  uint8_t fallback;
};

// Where a dialog row's value lives: a setup byte, a byte of the financial
// format record "FinaForm", the calculator language or the soft keyboard's
// layout.
enum SetupFieldStore : uint8_t { kSetupStoreBytes, kSetupStoreFinance, kSetupStoreLanguage, kSetupStoreKeyboard };
// A row shows the number format (setup bytes 0 and 1 together), a drop-down
// of choices, a check box, or the background picture (a drop-down of "Off"
// and the picture items of main memory; background_picture.h).
enum SetupFieldKind : uint8_t { kSetupFieldFormat, kSetupFieldChoice, kSetupFieldCheck, kSetupFieldPicture };

struct SetupChoice {
  uint8_t value;
  uint16_t message;   // the text of a drop-down's entry; 0 for a check box
  const char* text;   // the entry's own text where no message holds it
};

struct SetupFieldSpec {
  uint16_t command;
  SetupFieldStore store;
  uint8_t index;
  uint8_t shift;  // the row's bits within the byte
  uint8_t width;
  SetupFieldKind kind;
  uint16_t prompt;
  const char* prompt_text;  // the prompt when the message table lacks it
  uint8_t first_choice;     // in kSetupChoices
  uint8_t choice_count;
};

// A main-memory item that belongs to a memory category of the System
// application; with numbered above 0 the items named item followed by each
// of 1 to numbered (the graph functions y1 to y100).
struct MemoryCategoryItem {
  const char* category;
  const char* folder;
  const char* item;
  uint32_t numbered;
};

#include "system/generated/setup_tables.inc"

// The default of a setup byte (0 beyond the table).
inline uint8_t SetupByteDefault(uint32_t index) {
  return index < sizeof kSetupByteSpecs / sizeof kSetupByteSpecs[0] ? kSetupByteSpecs[index].fallback : 0;
}
// True when the value lies in the byte's valid range.
inline bool SetupByteInRange(uint32_t index, uint8_t value) {
  if (index >= sizeof kSetupByteSpecs / sizeof kSetupByteSpecs[0]) return false;
  return value >= kSetupByteSpecs[index].low && value <= kSetupByteSpecs[index].high;
}

}  // namespace shell
