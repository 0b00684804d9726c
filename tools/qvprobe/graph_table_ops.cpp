/*
 * Handles the `table` lines: some write the setup flags, the range values and the list name that a
 * function table depends on, and `build` prints the stored table row by row. Input is checked
 * before the first write, so a line that sets *problem has changed nothing. `build` works from
 * stored state, so the lines that set it come first.
 */
#include "tools/qvprobe/graph_table_ops.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "apps/graphtable/table/table_functions.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "plot/table/function_table.h"
#include "storage/memory/element_variables.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

std::string TableNumber(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

bool SmallNumber(const std::string& word, long max, long* out) {
  char* end = nullptr;
  *out = std::strtol(word.c_str(), &end, 10);
  return !word.empty() && *end == 0 && *out >= 0 && *out <= max;
}

void PrintBuiltTable() {
  graphtable::FunctionTable table;
  // The steps run in this order and the first nonzero code stops them; StoredTableSize is asked
  // only once both have succeeded.
  int32_t code = graphtable::CollectTableFunctions(table);
  if (code == 0) code = graphtable::LoadInputList(table);
  int32_t rows = 0, columns = 0;
  if (code != 0 || graphtable::StoredTableSize(table, &rows, &columns) != 0) {
    std::printf("code=%d\n", code);
    return;
  }
  std::printf("code=0 rows=%d columns=%d\n", rows, columns);
  // Rows and columns are addressed from 1 here, so the loops include their upper bounds. A
  // three-column row prints as `row 1 0|1|2`.
  for (int32_t r = 1; r <= rows; ++r) {
    std::string line = "row " + std::to_string(r) + " ";
    for (int32_t c = 1; c <= columns; ++c) {
      OBCD v{};
      graphtable::ReadSystemMatrixElement(graphtable::kTableResultName, r, c, &v);
      line += (c > 1 ? "|" : "") + TableNumber(v);
    }
    std::printf("%s\n", line.c_str());
  }
}

}  // namespace

bool RunTableLine(const std::vector<std::string>& w, std::string* problem) {
  if (w.empty() || w[0] != "table") return false;
  long value = 0;
  if (w.size() == 3 && (w[1] == "type" || w[1] == "derivative" || w[1] == "input")) {
    const long max = w[1] == "type" ? 12 : w[1] == "derivative" ? 1 : 7;
    if (!SmallNumber(w[2], max, &value)) {
      *problem = "table " + w[1] + " takes 0 to " + std::to_string(max);
      return true;
    }
    const uint8_t byte = w[1] == "type" ? graphtable::kSetupTableType
                         : w[1] == "derivative" ? graphtable::kSetupDerivative
                                                : graphtable::kSetupTableInput;
    shell::SetSetupFlag(byte, static_cast<uint8_t>(value));
    // Input 7 also turns the list choice on, and 0 to 6 turn it off again, so the two flags change
    // together.
    if (w[1] == "input") shell::SetSetupFlag(graphtable::kSetupTableListChoice, value == 7 ? 1 : 0);
    std::printf("code=0\n");
  } else if (w.size() == 5 && w[1] == "range") {
    const char* names[3] = {graphtable::kTableStartName, graphtable::kTableEndName, graphtable::kTableStepName};
    OBCD v[3];
    for (int i = 0; i < 3; ++i)
      if (!BcdFromText(w[2 + i], &v[i])) {
        *problem = "'" + w[2 + i] + "' is not a number";
        return true;
      }
    uint32_t code = 0;
    // Written in the order start, end, step; after a failure the remaining values are not written.
    for (int i = 0; i < 3 && code == 0; ++i) code = shell::WriteSystemValue(names[i], v[i].b);
    std::printf("code=%u\n", code);
  } else if (w.size() == 4 && w[1] == "list") {
    // "StupList": the folder and the name of the list input, 12 bytes each.
    uint32_t code = McsCreateList("system", graphtable::kTableListName, 12, 2, kElementString);
    for (uint32_t i = 0; i < 2 && code == 0; ++i) {
      // copy() adds no terminator, so the zeroed buffer supplies it for shorter names: `main`
      // becomes four letters and eight zeros. Words longer than 12 bytes are cut.
      char element[12] = {};
      w[2 + i].copy(element, sizeof element);
      code = static_cast<uint32_t>(
          McsWriteListElement("system", graphtable::kTableListName, 12, i, kElementString, element));
    }
    std::printf("code=%u\n", code);
  } else if (w.size() == 2 && w[1] == "build") {
    PrintBuiltTable();
  } else {
    *problem = "table takes type T, derivative 0|1, input N, range START END STEP, list FOLDER NAME or build";
  }
  return true;
}
