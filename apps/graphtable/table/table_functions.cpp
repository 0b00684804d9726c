/*
 * Copies the checked functions of the current sheet that suit the table type into the table's
 * list, and registers that collector and a colour lookup as callbacks of the table window. Both go
 * through TableFunctionType, so the list and the colours agree on which editor type a table type
 * means.
 */
#include "apps/graphtable/table/table_functions.h"

#include "apps/graphtable/records/graph_function_types.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "plot/graphwindow/engine/plot_graph_record.h"
#include "plot/table/table_app_services.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

constexpr uint16_t kTableColour = 0xBDE0;

uint16_t ColourOf(uint32_t tableType, int32_t number) {
  return GetGraphFunctionColour(TableFunctionType(tableType), static_cast<uint32_t>(number));
}

}  // namespace

uint16_t TableFunctionType(uint32_t tableType) {
  static constexpr uint16_t kTypes[] = {kTypeY, kTypeParametric, kTypePolar, kTypeX};
  // The table type is the index into kTypes; 0 marks a value outside 0 to 3, and the collector
  // turns it into an error.
  return tableType < 4 ? kTypes[tableType] : 0;
}

int32_t CollectTableFunctions(FunctionTable& table) {
  table.functions.clear();
  const uint32_t tableType = shell::GetSetupFlag(kSetupTableType);
  const uint16_t type = TableFunctionType(tableType);
  if (type == 0) return kTableFunctionType;
  const uint32_t sheet = static_cast<uint32_t>(GetGraphSheetIndex());
  int32_t first = kTableNoneChecked;
  bool met = false;
  for (uint32_t line = 1; line <= 20; ++line) {
    const uint32_t number = 20 * sheet + line;
    const uint8_t* text1 = nullptr;
    const uint8_t* text2 = nullptr;
    GraphAttributes a;
    if (FindGraphFunctionByNumber(number, &text1, &text2, &a) == 0) continue;
    if (a.type == type && a.selected != 0) {
      PlotGraphRecord record;
      record.typeFlags = TableTypeFlags(tableType);
      record.typeByte = TableTypeKind(tableType);
      record.number = static_cast<int32_t>(number);
      record.text = text1 != nullptr ? reinterpret_cast<const char*>(text1) : "";
      if (type == kTypeParametric) record.second = text2 != nullptr ? reinterpret_cast<const char*>(text2) : "";
      record.colour = kTableColour;
      AddTableFunction(table, record);
      continue;
    }
    // The first function that half fits fixes the error code: a checked one of another type gives
    // 117, an unchecked one of the right type 49. Later ones cannot change it.
    if (!met && (a.selected != 0 || a.type == type)) {
      first = a.selected != 0 ? kTableFunctionType : kTableNoneChecked;
      met = true;
    }
  }
  // The code counts only if nothing was collected; a single usable function makes the answer 0.
  return table.functions.empty() ? first : 0;
}

void InstallTableServices() {
  TableAppServices services;
  services.collectFunctions = CollectTableFunctions;
  services.functionColour = ColourOf;
  SetTableAppServices(services);
}

}  // namespace graphtable
