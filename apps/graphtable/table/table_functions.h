// The table window's functions as Graph & Table's editor holds them: the
// table type's function type, the selected functions of that type on the
// current sheet, and their colours; installed as the table window's
// services (plot/table/table_app_services.h).
#pragma once

#include <cstdint>

#include "plot/table/function_table.h"

namespace graphtable {

// The table type (setup byte 31, 0 to 3) as its function type id, or 0.
uint16_t TableFunctionType(uint32_t tableType);

// Collects the selected functions of the table type on the current sheet:
// 0, or 117 (table type out of range, or the first function met is
// selected but of another type) or 49 (none checked).
int32_t CollectTableFunctions(FunctionTable& table);

// The table window's services from the editor's functions.
void InstallTableServices();

}  // namespace graphtable
