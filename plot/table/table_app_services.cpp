/*
 * Forwards the table window's two questions to function pointers kept in one global, and answers
 * with defaults when a pointer is null.
 */
#include "plot/table/table_app_services.h"

#include "plot/table/function_table.h"

namespace graphtable {

namespace {

TableAppServices g_services;

}  // namespace

void SetTableAppServices(const TableAppServices& services) { g_services = services; }

void ResetTableAppServices() { g_services = TableAppServices(); }

int32_t CollectEditorFunctions(FunctionTable& table) {
  if (g_services.collectFunctions != nullptr) return g_services.collectFunctions(table);
  // Emptied so that functions of an earlier collection are not tabulated.
  table.functions.clear();
  return kTableNoneChecked;
}

uint16_t TableFunctionColour(uint32_t tableType, int32_t number) {
  return g_services.functionColour != nullptr ? g_services.functionColour(tableType, number) : 0;
}

}  // namespace graphtable
