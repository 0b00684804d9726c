#include "apps/geometry/view/geom_table_document.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/linear_math_object.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"

namespace geomapp {
namespace {

// The messages of the list kinds 1 to 6.
constexpr uint32_t kKindMessages[] = {1392, 1655, 1654, 2125, 2608, 1660};
constexpr const char* kKindFallbacks[] = {"Distance", "Length", "Radius", "Circum", "Perimeter", "Area"};
constexpr int32_t kCircumferenceKind = 4;

GeomTableEntry CopyOf(const GeomTableEntry& entry) {
  GeomTableEntry copy;
  copy.column.reset(entry.column != nullptr ? entry.column->Clone() : nullptr);
  if (copy.column != nullptr && entry.column != nullptr) copy.column->name = entry.column->name;
  return copy;
}

}  // namespace

GeomTableList CopySelectedColumns(const GeomTableList& list) {
  GeomTableList out;
  for (const GeomTableEntry& entry : list)
    if (entry.Selected()) out.push_back(CopyOf(entry));
  return out;
}

void MoveSelectedToFront(GeomTableList& list) {
  std::stable_partition(list.begin(), list.end(), [](const GeomTableEntry& e) { return e.Selected(); });
}

void DeleteSelectedColumns(GeomTableList& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const GeomTableEntry& e) { return e.Selected(); }),
             list.end());
}

int32_t LargestColumnCount(const GeomTableList& list) {
  int32_t most = 0;
  for (const GeomTableEntry& entry : list)
    if (entry.column != nullptr) most = std::max(most, entry.column->Count());
  return most;
}

int32_t ColumnAtX(const GeomTableList& list, int32_t x) {
  // The window's 16-bit coordinates, divided towards zero.
  const auto index = static_cast<int16_t>(static_cast<int16_t>(x) / GeomTableDocument::kColumnWidth);
  if (x < 0 || index < 0 || static_cast<size_t>(index) >= list.size()) return -1;
  return index;
}

SimpleDataSet* GeomTableDocument::AddColumn(const QVString& title, int32_t capacity) {
  auto* column = new SimpleDataSet(capacity);
  column->name = title;
  GeomTableEntry entry;
  entry.column.reset(column);
  columns.push_back(std::move(entry));
  return column;
}

bool TableClipboard::HasFormat(int format) const {
  return format == kClipText || format == kClipMathInput || format == kClipTableColumns ||
         QVClipboard::HasFormat(format);
}

void TableClipboard::GetData(void* out, int format) const {
  if (format != kClipTableColumns) {
    QVClipboard::GetData(out, format);
    return;
  }
  if (out == nullptr) return;
  auto* list = static_cast<GeomTableList*>(out);
  for (const GeomTableEntry& entry : columns) list->push_back(CopyOf(entry));
}

void TableClipboard::GetText(QVString& out) const {
  QVCountedRef math;
  GetMathInput(math);
  if (math.Raw() != nullptr) static_cast<LinearMathObject*>(math.Raw())->GetLinearText(out);
}

void TableClipboard::GetMathInput(QVCountedRef& out) const {
  const int32_t rows = LargestColumnCount(columns);
  const auto width = static_cast<uint16_t>(columns.size());
  if (rows == 0 || width == 0) return;
  // One column gives its title to each cell, several give none.
  const QVString title = columns.size() == 1 && columns[0].column != nullptr ? columns[0].column->name : QVString("");
  std::vector<LMORef> cells;
  cells.reserve(static_cast<size_t>(rows) * width);
  for (int32_t i = 0; i < rows; ++i) {
    for (const GeomTableEntry& entry : columns) {
      const DataSet* column = entry.column.get();
      const QVString text =
          column != nullptr && i < column->Count() ? QVString::FromNumber(column->Get(i)) : QVString("");
      cells.push_back(LMORef(new StringMathObject(text, title)));
    }
  }
  out = LMORef(new MatrixMathObject(LMORef(new SMathInputArray(std::move(cells), static_cast<uint16_t>(rows), width))));
}

const char* TableClipboard::FormatName(int32_t kind) const {
  if (kind < 1 || kind > 6) return "";
  return shell::MessageTextOr(static_cast<int32_t>(kKindMessages[kind - 1]), kKindFallbacks[kind - 1]);
}

int32_t TableClipboard::GetListKind() const {
  if (columns.size() != 1 || columns[0].column == nullptr) return 0;
  const std::string title = columns[0].column->name.Text();
  for (int32_t kind = 1; kind <= 6; ++kind) {
    if (kind == kCircumferenceKind) continue;
    if (title == FormatName(kind)) return kind;
  }
  if (title == "Circum." || title == FormatName(kCircumferenceKind)) return kCircumferenceKind;
  return 0;
}

}  // namespace geomapp
