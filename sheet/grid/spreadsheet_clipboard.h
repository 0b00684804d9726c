// The cell clipboard: a private copy of a block of cells, offered as cells
// (format 10, for a sheet), as a value or a matrix (format 1, for the math
// editors) and as that object's linear text (format 0), and put on the
// host's clipboard as tab-separated text. The paste operations decide how
// clipboard content of any kind lands in a sheet: cells as a block or a
// fill, a matrix as a block of values, tabular text as cells, a list or
// matrix text as values, other text as one cell's input.
#pragma once

#include <cstdint>
#include <string>

#include "framework/clipboard/qv_clipboard.h"
#include "framework/documents/qv_document.h"
#include "sheet/model/cell_address.h"

class QVSpreadSheetDocument;
class SpreadSheetWindow;

inline constexpr int kClipSheetCells = 10;
// The heap a text or math form needs, and the block sizes they stop at.
inline constexpr uint64_t kSheetClipHeap = 56320;
inline constexpr int32_t kSheetClipTextCells = 100;
inline constexpr int32_t kSheetClipMathCells = 500;
// The largest block one cell fills.
inline constexpr int32_t kSheetFillCellLimit = 500;
inline constexpr int32_t kRangeTooLarge = 1452;

// A counted reference to a sheet and a range of it.
class QVSpreadSheetSelection : public QVDocumentRef {
 public:
  QVSpreadSheetSelection() = default;
  // References the document; the range is stored normalised.
  void Init(QVSpreadSheetDocument* document, const SheetRange& range);
  // The reference replaced by a private copy of the range's cells (at A1);
  // without memory for it there is no document. False then.
  bool Detach();
  void AssignSelection(const QVSpreadSheetSelection& other);
  SheetRange GetRange() const { return range_; }
  // The range moved so that its first corner is (1, 1), its kind words kept.
  SheetRange RangeAtOrigin() const;
  QVSpreadSheetDocument* Sheet() const;

 protected:
  SheetRange range_{};
};

class QVSpreadSheetClipboard : public QVClipboard, public QVSpreadSheetSelection {
 public:
  // A copy of the range of the document (detached at once).
  QVSpreadSheetClipboard(QVSpreadSheetDocument* document, const SheetRange& range);
  // A second clipboard sharing the other's private copy.
  explicit QVSpreadSheetClipboard(const QVSpreadSheetSelection& other);
  ~QVSpreadSheetClipboard() override = default;

  bool HasFormat(int format) const override;
  // Format 10 into a QVSpreadSheetSelection; others as the base.
  void GetData(void* out, int format) const override;
  using QVClipboard::GetText;
  void GetText(QVString& out) const override;
  void GetMathInput(QVCountedRef& out) const override;
  // Rows and columns of the copied block (0 without a copy).
  void BlockSize(int32_t* rows, int32_t* columns) const;
  // Cells of a row by tabs, rows by carriage returns, each cell the linear
  // text of its value with "E" for the exponent character.
  void ToTabbedText(QVString& out) const;
  // ToTabbedText onto the host's clipboard.
  bool ExportTabbedText() const;
};

// A carriage return or a tab before the end (two-byte characters whole).
bool IsTabularText(const char* text);
// The cell's text as the tabbed text holds it: the linear text of its
// value with "E" for the exponent character (empty for no cell).
std::string CellClipboardText(const QVSpreadSheetDocument& sheet, int32_t row, int32_t column);

// The paste into a sheet without a window: target the cell a block starts
// at, destination the selection a single cell fills, hostRows the row
// limit of Picture Plot's two-column table (0 for a sheet of its own).
struct SheetPasteOutcome {
  bool ok = false;
  // The block to select afterwards (rows 0: none).
  CellAddress start{};
  int32_t rows = 0;
  int32_t columns = 0;
  // A fill onto more cells than one cell may fill (nothing changed).
  bool tooLarge = false;
  // A text with values past the sheet's last row or column (nothing
  // changed).
  bool outsideSheet = false;
};
SheetPasteOutcome PasteIntoSheet(QVSpreadSheetDocument* sheet, const QVClipboard& clipboard, CellAddress target,
                                 const SheetRange& destination, bool allowText, int16_t hostRows);
// Tabular text split into cells from the address; one that does not fit
// the sheet from there is refused whole (false).
bool PasteTextIntoSheet(QVSpreadSheetDocument* sheet, const char* text, CellAddress at);

// The grid's operations.
QVClipboard* CopySelection(SpreadSheetWindow& grid);
bool PasteFrom(SpreadSheetWindow& grid, QVClipboard* clipboard, bool allowText);
// The host's paste command: cells, values, tabular text, else the text
// echoed into the entry line for the user to finish.
bool PasteClipboard(SpreadSheetWindow& grid, QVClipboard* clipboard);
bool PasteText(SpreadSheetWindow& grid, const QVString& text);
// The grid's drag and drop copy and paste through this clipboard.
void InstallSheetClipboard();
