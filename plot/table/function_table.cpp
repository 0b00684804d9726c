/*
 * Builds the numeric table as a matrix of 12-byte numbers in the folder "system": one row per x,
 * with x in column 1 and the functions' values after it. LoadInputList settles the derivative
 * setting and the column count, then takes the x values from a list or from start, end and step.
 * Both ways create the matrix at its full size first and fill it through ComputeTableRow, and a
 * failing row deletes what was built. The column arithmetic rests on the first function's flags,
 * so the functions of one table must share a type.
 */
#include "plot/table/function_table.h"

#include <cstring>

#include "framework/dialogs/input_text_evaluation.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "platform/break_poll.h"
#include "plot/table/table_evaluation.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace graphtable {

namespace {

constexpr uint32_t kNumberSize = 12;
constexpr int32_t kMaxSteps = 32766;
constexpr int16_t kMaxExponent = 998;
// Flags that no table takes: shade graphs and list-defined graphs.
constexpr uint32_t kNotTabulated = 0x8000 | 0x2000;
// The list1 token; list2 to list6 follow in its second byte.
constexpr uint8_t kList1Lead = 0xE4, kList1Trail = 0x5D;

bool RangeValueUsable(const OBCD& v) {
  return BcdClassify(&v) == kBcdClassFinite && BcdGetExponent(&v) < kMaxExponent;
}

// The matrix the build writes: the D Trace page's own item, "FResult" for
// every other table.
const char* BuildItem(const FunctionTable& table) {
  return table.variant == TableVariant::kTrace ? table.item.c_str() : kTableResultName;
}

int32_t CreateTable(const char* item, int32_t rows, int32_t columns) {
  return McsCreateMatrix("system", item, kNumberSize, static_cast<uint32_t>(rows), static_cast<uint32_t>(columns),
                         kElementReal) == 0
             ? 0
             : kTableNoMemory;
}

// The variable-name rules without a box: a reserved or system name is a
// name all the same (list1, main).
bool NameAcceptable(const std::string& name) {
  if (shell::IsReservedFolderName(name.c_str())) return true;
  const int32_t code = shell::NormalizeVariableName(name.c_str());
  return code == 0 || code == 35;
}

int32_t BuildFromList(FunctionTable& table, int32_t dataColumns) {
  std::string folder = "system", name, text;
  if (shell::GetSetupFlag(kSetupTableInput) == 7 && shell::GetSetupFlag(kSetupTableListChoice) == 1) {
    if (int32_t code = NamedInputList(&folder, &name)) return code;
    text = folder + "\\" + name;
  } else {
    // Input 1 to 6 gives n 0 to 5; input 7 without list choice 1 gives 6 and is refused. For
    // list3, n is 2: the name is the bytes E4 5F, used for the size query, while "list3" is the
    // text the element expressions are made of.
    const int32_t n = shell::GetSetupFlag(kSetupTableInput) - 1;
    if (n < 0 || n > 5) return kTableUndefinedVariable;
    name = {static_cast<char>(kList1Lead), static_cast<char>(kList1Trail + n)};
    text = "list" + std::to_string(n + 1);
  }
  uint16_t count = 0;
  if (McsGetListSize(folder.c_str(), name.c_str(), nullptr, nullptr, nullptr, &count) != 0)
    return kTableUndefinedVariable;
  if (count == 0) return kTableInvalidDimension;
  if (CreateTable(kTableResultName, count, dataColumns + 1) != 0) return kTableNoMemory;
  for (int32_t i = 1; i <= count; ++i) {
    OBCD x{};
    const std::string element = text + "[" + std::to_string(i) + "]";
    if (int32_t status = EvaluateInputText(element.c_str(), &x, 0)) {
      McsDeleteItem("system", kTableResultName);
      return status;
    }
    if (int32_t code = ComputeResultRow(table, x, i)) {
      McsDeleteItem("system", kTableResultName);
      return code;
    }
  }
  return 0;
}

int32_t BuildFromRange(FunctionTable& table, int32_t dataColumns) {
  shell::ReadSystemValue(table.startName.c_str(), table.start.b);
  shell::ReadSystemValue(table.endName.c_str(), table.end.b);
  shell::ReadSystemValue(table.stepName.c_str(), table.step.b);
  if (!RangeValueUsable(table.start) || !RangeValueUsable(table.end) || !RangeValueUsable(table.step) ||
      ObcdIsZero(table.step))
    return kTableInvalidInput;
  // A step that points away from the end is turned round and stored back: start 5, end 1, step 1
  // becomes step -1, which the division below needs for a count that is not negative.
  if ((ObcdGreater(table.start, table.end) && ObcdGreater(table.step, 0)) ||
      (ObcdLess(table.start, table.end) && ObcdLess(table.step, 0))) {
    table.step = ObcdNegate(table.step);
    shell::WriteSystemValue(table.stepName.c_str(), table.step.b);
  }
  const OBCD n = ObcdDivide(ObcdMinus(table.end, table.start), table.step);
  if (BcdClassify(&n) != kBcdClassFinite || ObcdLess(n, 0) || ObcdGreater(n, kMaxSteps)) return kTableInvalidInput;
  OBCD whole = n;
  // Start 0, end 1, step 0.3 gives 3.33, cut to 3 steps and so 4 rows: 0, 0.3, 0.6 and 0.9. The
  // end gets a row only when a whole number of steps reaches it.
  BcdIntPart(&whole);
  int32_t steps = 0;
  BcdToInt32(&whole, &steps);
  const int32_t rows = steps + 1;
  if (rows > kTableMaxRows) return kTableInvalidInput;
  const char* item = BuildItem(table);
  if (CreateTable(item, rows, dataColumns + 1) != 0) return kTableNoMemory;
  // The measure for a rounding remainder: an x whose exponent is more than eight below the step's
  // becomes zero. The first row is exempt, so a tiny start value is kept as entered.
  const int16_t stepExponent = BcdGetExponent(&table.step);
  for (int32_t i = 0; i < rows; ++i) {
    // Each x is computed from the start and not from the row before, so rounding errors do not add
    // up over thousands of rows.
    OBCD x = ObcdMultiply(table.step, ObcdFromInt(i));
    ObcdNormalize(x);
    x = ObcdPlus(x, table.start);
    ObcdNormalize(x);
    // A value that differs from 0 only by rounding (start -1, step 1/3).
    if (i > 0 && !ObcdIsZero(x) && BcdGetExponent(&x) < stepExponent - 8) x = ObcdZero();
    if (int32_t code = ComputeTableRow(table, item, x, i + 1)) {
      McsDeleteItem("system", item);
      return code;
    }
  }
  return 0;
}

}  // namespace

uint32_t TableTypeFlags(uint32_t tableType) {
  static constexpr uint32_t kFlags[] = {0x108, 0x409, 0x40A, 0x208};
  return tableType < 4 ? kFlags[tableType] : 0;
}

// Indexed by table type 0 to 3 in the order y, parametric, polar, x, so that type 1 has kind byte
// 3.
uint8_t TableTypeKind(uint32_t tableType) {
  static constexpr uint8_t kKinds[] = {1, 3, 4, 2};
  return tableType < 4 ? kKinds[tableType] : 0;
}

// Within kGraphInT, bit 0 separates parametric (set) from polar. The most a function takes is 5,
// the size of the value buffer in ComputeTableRow.
int32_t ColumnsPerFunction(uint32_t flags, uint32_t derivative) {
  if (derivative == 0) return (flags & kGraphInT) != 0 ? static_cast<int32_t>(flags & 1) + 1 : 1;
  if ((flags & kGraphInT) == 0) return 2;
  return (flags & 1) != 0 ? 5 : 3;
}

// Without functions there is still the variable column and one value column. Three parametric
// functions with derivatives make 1 + 3 * 5 = 16 columns.
int32_t TableColumnCount(const FunctionTable& table) {
  if (table.functions.empty()) return 2;
  return 1 + static_cast<int32_t>(table.functions.size()) *
                 ColumnsPerFunction(table.functions.front().typeFlags, table.derivative);
}

void AddTableFunction(FunctionTable& table, const PlotGraphRecord& record) {
  if (static_cast<int32_t>(table.functions.size()) < kTableMaxFunctions) table.functions.push_back(record);
}

int32_t LoadInputList(FunctionTable& table) {
  shell::BusyBegin();
  for (const PlotGraphRecord& f : table.functions)
    if ((f.typeFlags & kNotTabulated) != 0) return kTableWrongArgument;
  // The setting is read once per build and kept in the table, because the column count here and
  // the layout of each row must agree on it.
  table.derivative = shell::GetSetupFlag(kSetupDerivative) == 1 ? 1 : 0;
  const int32_t dataColumns = TableColumnCount(table) - 1;
  if (shell::GetSetupFlag(kSetupTableInput) != 0 && table.variant != TableVariant::kTrace)
    return BuildFromList(table, dataColumns);
  return BuildFromRange(table, dataColumns);
}

int32_t ComputeTableRow(FunctionTable& table, const char* item, const OBCD& x, int32_t row) {
  // Deletes by the table's own folder and item, not by the item argument, so a caller that writes
  // elsewhere has to delete that matrix itself.
  auto fail = [&](int32_t code) {
    DeleteStoredTable(table);
    return code;
  };
  if (WriteSystemMatrixElement(item, row, 1, &x) != 0) return fail(kTableNoMemory);
  if (platform::PollCalculationBreak() != 0) return fail(kTableBreak);
  const int32_t k = table.functions.empty() ? 1 : ColumnsPerFunction(table.functions.front().typeFlags, table.derivative);
  for (size_t i = 0; i < table.functions.size(); ++i) {
    OBCD values[5];
    const int32_t count = ColumnsPerFunction(table.functions[i].typeFlags, table.derivative);
    if (int32_t code = EvaluateTableFunction(table.functions[i], x, table.derivative, values)) return fail(code);
    // Columns are 1-based with x in column 1. For the second parametric function with derivatives,
    // i is 1 and k is 5, so its values go to columns 7 to 11.
    const int32_t base = 2 + static_cast<int32_t>(i) * k;
    for (int32_t c = 0; c < count; ++c)
      if (WriteSystemMatrixElement(item, row, base + c, &values[c]) != 0) return fail(kTableNoMemory);
  }
  return 0;
}

int32_t ComputeResultRow(FunctionTable& table, const OBCD& x, int32_t row) {
  return ComputeTableRow(table, kTableResultName, x, row);
}

int32_t WriteSystemMatrixElement(const char* item, int32_t row, int32_t column, const OBCD* value) {
  // The kernel call takes unsigned indices from 0, so a row of 0 would wrap to a huge index
  // without this check.
  if (row < 1 || column < 1) return kTableNoMemory;
  return McsWriteMatrixElement("system", item, kNumberSize, static_cast<uint32_t>(row - 1),
                               static_cast<uint32_t>(column - 1), kElementReal, value->b) == 0
             ? 0
             : kTableNoMemory;
}

int32_t WriteResultElement(int32_t row, int32_t column, const OBCD* value) {
  return WriteSystemMatrixElement(kTableResultName, row, column, value);
}

int32_t ReadSystemMatrixElement(const char* item, int32_t row, int32_t column, OBCD* out) {
  // Set before anything can fail, so a failed read leaves the output undefined, and so does an
  // element of another type, for which 0 is returned.
  BcdSetUndefined(out);
  if (row < 1 || column < 1) return kTableNoMemory;
  uint8_t type = 0;
  OBCD value{};
  if (McsReadMatrixElement("system", item, kNumberSize, static_cast<uint32_t>(row - 1),
                           static_cast<uint32_t>(column - 1), &type, value.b) != 0)
    return kTableNoMemory;
  if (type == kElementReal) *out = value;
  return 0;
}

int32_t StoredTableSize(const FunctionTable& table, int32_t* rows, int32_t* columns) {
  uint16_t r = 0, c = 0;
  if (McsGetMatrixSize(table.folder.c_str(), table.item.c_str(), nullptr, nullptr, nullptr, &r, &c) != 0) {
    *rows = 1;
    *columns = 2;
    return kTableNoMemory;
  }
  *rows = r;
  *columns = c;
  return 0;
}

bool StoredTableExists(const FunctionTable& table) {
  int32_t rows = 0, columns = 0;
  return StoredTableSize(table, &rows, &columns) == 0;
}

void DeleteStoredTable(const FunctionTable& table) { McsDeleteItem(table.folder.c_str(), table.item.c_str()); }

int32_t NamedInputList(std::string* folder, std::string* name) {
  // One byte longer than an element and zeroed: a 12-character name fills its element without a
  // terminator, and strnlen stops at 12.
  char parts[2][kNumberSize + 1] = {};
  for (uint32_t i = 0; i < 2; ++i) {
    uint8_t type = 0;
    if (McsReadListElement("system", kTableListName, kNumberSize, i, &type, parts[i]) != 0) return kTableNoMemory;
  }
  folder->assign(parts[0], strnlen(parts[0], kNumberSize));
  name->assign(parts[1], strnlen(parts[1], kNumberSize));
  if (!NameAcceptable(*folder) || !NameAcceptable(*name)) return kTableUndefinedVariable;
  return 0;
}

}  // namespace graphtable
