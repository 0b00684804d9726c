// The measurement table's data: columns of numbers a drawing measured while
// an animation ran (one value a step), each a named data set with a
// selected bit. GeomTableDocument (type 219) holds them for the table
// window; its stored form is the plain document's, so the columns are
// never written. TableClipboard carries copied columns to another table
// (format 5), or as lists and a matrix to other applications (formats 0
// and 1).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/clipboard/qv_clipboard.h"
#include "framework/documents/qv_document.h"
#include "plot/framework/graphs/data_sets.h"

namespace geomapp {

// One column: its values and bit 0 = selected.
struct GeomTableEntry {
  std::unique_ptr<DataSet> column;
  uint32_t flags = 0;
  bool Selected() const { return (flags & 1) != 0; }
};

using GeomTableList = std::vector<GeomTableEntry>;

// The format of copied table columns; GetData fills a GeomTableList.
constexpr int kClipTableColumns = 5;

// The selected columns copied (bit 0 clear); empty when none is selected.
GeomTableList CopySelectedColumns(const GeomTableList& list);
// The selected columns before the others, each group keeping its order.
void MoveSelectedToFront(GeomTableList& list);
void DeleteSelectedColumns(GeomTableList& list);
// The largest number of values of a column (0 without columns).
int32_t LargestColumnCount(const GeomTableList& list);
// The column under window x (columns 103 pixels wide), or -1.
int32_t ColumnAtX(const GeomTableList& list, int32_t x);

class GeomTableDocument : public QVDocument {
 public:
  static constexpr uint32_t kTypeId = 219;
  static constexpr uint16_t kVersion = 1;
  static constexpr int32_t kColumnWidth = 103;
  static constexpr int32_t kRowHeight = 18;

  uint32_t TypeId() const override { return kTypeId; }
  uint16_t Version() const override { return kVersion; }
  // A new column of the capacity, titled, appended; it is returned.
  SimpleDataSet* AddColumn(const QVString& title, int32_t capacity);

  GeomTableList columns;
};

class TableClipboard : public QVClipboard {
 public:
  explicit TableClipboard(GeomTableList list) : columns(std::move(list)) {}

  bool HasFormat(int format) const override;
  // Format 5: a copy of every column (unselected) appended to the
  // GeomTableList out points to.
  void GetData(void* out, int format) const override;
  using QVClipboard::GetText;
  void GetText(QVString& out) const override;
  // A matrix of one column a copied column, as many rows as the longest;
  // the cells a column lacks stay empty.
  void GetMathInput(QVCountedRef& out) const override;
  const char* FormatName(int32_t kind) const override;
  // With one column: 1 distance, 2 length, 3 radius, 4 circumference, 5
  // perimeter, 6 area by its title; 0 otherwise.
  int32_t GetListKind() const;

  GeomTableList columns;
};

}  // namespace geomapp
