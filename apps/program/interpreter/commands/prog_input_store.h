// What the Input, InputStr and InputFunc dialogs do with the typed line on
// OK: evaluate it and store the value into the variable, store it as a
// string, or define the function with it as the body.
#pragma once

#include <cstdint>

#include "apps/program/interpreter/prog_io_hooks.h"

namespace prog {

enum ProgInputAction : uint8_t {
  kInputEnd = 0,        // the dialog ends with the code (the store's result)
  kInputStayOpen = 1,   // an empty line: nothing happens
  kInputShowError = 2,  // the error box with the code; the dialog stays
};

struct ProgInputOutcome {
  ProgInputAction action;
  uint16_t code;
};

// Kinds 1 and 3 a value (3: a real number only), 2 a string.
ProgInputOutcome StoreInputText(const char* text, const VarRef* target, uint32_t kind);
// Kind 4: the line is the body of the function of the record.
ProgInputOutcome StoreInputFunction(const char* text, const ProgFunctionRecord* record);

}  // namespace prog
