// What the table window asks of the Graph & Table application above it:
// the functions of the table type selected on the current sheet of its
// editor, and the colour of one of them. The application installs its own
// services when it lands; until then (and in tests) the defaults answer:
// none selected (49), black.
#pragma once

#include <cstdint>

namespace graphtable {

struct FunctionTable;

struct TableAppServices {
  // Collects the selected functions of the table type (setup byte 31) on
  // the current sheet into the table: 0, or 117 (table type out of range,
  // or the first function met is selected but of another type) or 49 (none
  // checked).
  int32_t (*collectFunctions)(FunctionTable& table) = nullptr;
  // The colour (RGB565) of function number (1 to 100) of the table type.
  uint16_t (*functionColour)(uint32_t tableType, int32_t number) = nullptr;
};

// Installs the services (a null member keeps its default).
void SetTableAppServices(const TableAppServices& services);
void ResetTableAppServices();

int32_t CollectEditorFunctions(FunctionTable& table);
uint16_t TableFunctionColour(uint32_t tableType, int32_t number);

}  // namespace graphtable
