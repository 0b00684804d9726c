// Grids of cells: MathInputArray, the base that lays out its cells in rows
// sharing a baseline and left-aligned columns 10 pixels apart, maps points
// and caret positions to cells and moves the cursor from cell to cell in
// four directions; SMathInputArray, the grid proper, which owns its cells;
// and MathInputSubarray, a block view onto a grid's cells that carries
// block selections, copies and deletions. A grid always has at least one
// row and one column; its own cursor positions are its column boundaries.
#pragma once

#include <cstdint>
#include <vector>

#include "mathobjects/linear_math_object.h"
#include "mathobjects/lmo_functionals.h"

enum : uint8_t {
  kLmoKindGrid = 16,
  kLmoKindSubarray = 17,
};

// The cells' geometry at one place, built afresh for each operation.
struct GridLayout {
  std::vector<QVRectWithBaseline> cells;  // row-major copies of the cell boxes, placed
  std::vector<int16_t> rowBottom;
  std::vector<int16_t> columnRight;
  int16_t columns = 0;
  QVRect box;
  uint16_t baseline = 0;
};

class MathInputArray : public LinearMathObject {
 public:
  MathInputArray(int16_t rows, uint16_t columns);

  uint8_t GetKind() const override = 0;
  void MoveTo(const QVPoint& topLeft) override;
  uint16_t GetBaseline() const override { return Baseline; }
  void Layout(MathWindowQV* window) override;
  void LayoutQuick(MathWindowQV* window) override;
  void Draw(TZWindow* canvas, uint16_t fromIndex) override;
  void SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) override;
  void WriteLinearText(MathTextStream& stream, const MathRange* selection) override;
  void GetCursorPoint(QVPoint& out, uint16_t index) override;
  void GetCaretLine(QVSegment& out, uint16_t index) override;
  void GetSelectionRect(QVRect& out, uint16_t from, uint16_t to) override;
  int16_t IndexNearestPoint(const QVPoint& p) override;
  int16_t IndexOfCharAtPoint(const QVPoint& p) override;
  int16_t IndexAfterCharAtPoint(const QVPoint& p) override;
  void PositionAtPoint(MathPosition& out, const QVPoint& p) override;
  int MoveCursor(MathPosition& pos, int direction, bool enterChildren) override;
  int SelectRange(MathPosition& anchor, MathPosition& active, MathRange& out) override;
  LMORef CopySpan(uint32_t span) override;
  LMORef ResolveSelectionTarget(LMORef target, uint32_t direction, MathPosition* pos, int* status) override;
  LMORef DeleteSelection(const MathRange& range, MathPosition& caret) override;
  LMORef DeleteSpan(uint32_t span) override;
  LMORef InsertObject(MathPosition& pos, LMORef object) override;
  LMORef InsertObjectAt(LMORef /*object*/, uint16_t /*index*/, MathPosition& /*pos*/) override { return LMORef(this); }
  LMORef InsertText(MathPosition& pos, const char* text) override;
  LMORef InsertTextAt(const char* /*text*/, uint16_t /*index*/, MathPosition& /*pos*/) override { return LMORef(this); }
  LinearMathObject* GetArray() override { return this; }
  void Accept(LMOFunctional& functional) override;
  void CountObjects(MathObjectCounts& c) override;
  // Rows, columns, then the cells row by row.
  void WriteBody(QVWriteFile& file) override;

  // Slots 40 to 45.
  virtual int Reserved40() { return 2; }
  // 0 left, 1 right, 2 centred in the column.
  virtual int GetColumnAlignment() const { return 0; }
  virtual LMORef GetCell(int16_t row, int16_t column) const = 0;
  virtual void SetCell(int16_t row, int16_t column, const LMORef& cell) = 0;
  virtual void Reserved44() {}
  virtual QVString Reserved45() { return QVString("sum"); }

  // The cells laid out from topLeft (their present sizes).
  GridLayout ComputeGridLayout(const QVPoint& topLeft) const;
  // A new grid without rows first .. first + count - 1 (columns), cells cloned;
  // 1 x 1 when none would remain.
  LMORef WithoutRows(int16_t first, int16_t count) const;
  LMORef WithoutColumns(int16_t first, int16_t count) const;
  // From a position on the grid itself into the entry row's cell beside it.
  int EnterCell(MathPosition& pos, int direction);
  // The rectangle of a block of this grid's cells.
  QVRect BlockRect(int16_t firstRow, int16_t firstColumn, int16_t lastRow, int16_t lastColumn) const;
  // The cells as text, rows separated by commas, each in [ ] with rowBrackets.
  void WriteCells(MathTextStream& stream, const MathRange* selection, bool rowBrackets);

  int16_t Rows;
  uint16_t Columns;
  uint16_t Baseline = 0;
  uint16_t EntryRow = 0;

 protected:
  // Lays out every cell, then the grid at its present top-left corner.
  void LayoutCells(MathWindowQV* window, bool quick);
  // The cell caret x of boundary i (0 .. Columns).
  int16_t BoundaryX(const GridLayout& g, int32_t i) const;
  // A block of this grid's cells (a block of its base array for a block).
  virtual LMORef MakeBlock(int16_t firstRow, int16_t firstColumn, int16_t lastRow, int16_t lastColumn) = 0;
  LMORef DeleteBlock(const MathInputArray& block, MathPosition& caret);
  int16_t BlockFirstRow(const MathInputArray& block) const;
  int16_t BlockFirstColumn(const MathInputArray& block) const;
};

class SMathInputArray : public MathInputArray {
 public:
  // Every cell a new empty character run.
  SMathInputArray(int16_t rows, uint16_t columns);
  // Takes over cells filled by the caller (rows x columns, row-major).
  SMathInputArray(std::vector<LMORef> cells, uint16_t rows, uint16_t columns);
  // Cell (r, c) a clone of the source's where it has one, else an empty run.
  SMathInputArray(const MathInputArray* source, uint16_t rows, uint16_t columns);

  uint8_t GetKind() const override { return kLmoKindGrid; }
  SMathInputArray* Clone() const override;
  LMORef GetCell(int16_t row, int16_t column) const override;
  void SetCell(int16_t row, int16_t column, const LMORef& cell) override;

  std::vector<LMORef> Cells;

 protected:
  LMORef MakeBlock(int16_t firstRow, int16_t firstColumn, int16_t lastRow, int16_t lastColumn) override;
};

class MathInputSubarray : public MathInputArray {
 public:
  MathInputSubarray(LMORef baseArray, int16_t firstRow, int16_t firstColumn, int16_t lastRow, int16_t lastColumn);

  uint8_t GetKind() const override { return kLmoKindSubarray; }
  // A block moves its box only: its cells belong to the base array.
  void MoveTo(const QVPoint& topLeft) override { LinearMathObject::MoveTo(topLeft); }
  void GetSelectionRect(QVRect& out, uint16_t from, uint16_t to) override;
  MathInputSubarray* Clone() const override;
  LinearMathObject* GetBaseArray() override { return BaseArray->GetBaseArray(); }
  bool HasBaseArray(const LinearMathObject* array) override { return array == BaseArray.Raw(); }
  LMORef GetCell(int16_t row, int16_t column) const override;
  void SetCell(int16_t row, int16_t column, const LMORef& cell) override;
  // The box: the union of the cells' boxes, its corner on the first cell's.
  void FitToCells();

  LMORef BaseArray;
  int16_t FirstRow;
  int16_t FirstColumn;

 protected:
  LMORef MakeBlock(int16_t firstRow, int16_t firstColumn, int16_t lastRow, int16_t lastColumn) override;

 private:
  MathInputArray* Base() const { return static_cast<MathInputArray*>(BaseArray.Get()); }
};

// Finds the holder of the grid whose cell contains Target (the outermost
// one, since an object is visited before its children).
class InArrayElementFunctional : public LMOFunctional {
 public:
  explicit InArrayElementFunctional(LinearMathObject* target) : Target(target) {}
  void Apply(LinearMathObject* obj) override;
  void Visit(LinearMathObject* obj) override;

  LinearMathObject* Target;
  LMORef Found;
  int16_t Row = -1;
  int16_t Column = -1;
};

struct ArrayCell {
  LMORef holder;
  int16_t row = -1;
  int16_t column = -1;
};
// The grid cell of the tree under root that holds target.
ArrayCell FindArrayCell(LinearMathObject* root, LinearMathObject* target);
