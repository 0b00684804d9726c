// The stored form of the sheet document: the document's head, then the
// body field by field, each from the version that has it.
#include <algorithm>

#include "sheet/model/picture_plot/picture_plot_mode.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "storage/stream/stream_codec.h"

namespace {

// The first document version holding each field. Read consumes a field only from that version on,
// while WriteBody writes them all, so a new field needs its own constant and a higher kVersion.
constexpr uint16_t kCodecVersion = 3;
constexpr uint16_t kDefaultCellVersion = 2;
constexpr uint16_t kColourLinkVersion = 10;
constexpr uint16_t kChartWordsVersion = 11;

}  // namespace

void QVSpreadSheetDocument::WriteBody(QVWriteFile& file) {
  // Read expects one presence byte for each column counted here, so the extent may not exceed the
  // slots the loop below walks.
  columnExtent_ = std::min(columnExtent_, columns_.Size());
  // A sheet without any column left keeps one, as its read would repair it:
  // the form written first is then the form every later save writes.
  RepairMinimumStructure();
  modified_ = false;
  // Picture Plot reads its sheet uncompressed.
  const int previous = file.WriteCompressionMode(SheetPicturePlotWindowOpen() ? kCodecModePlain : kCodecModeLz77);
  file.WriteU16(static_cast<uint16_t>(rowExtent_));
  file.WriteU16(static_cast<uint16_t>(columnExtent_));
  // The accessor is used because a chart's orientation takes precedence over the sheet's own flag.
  file.WriteByte(SeriesByRows() ? 1 : 0);
  columnFormats_.WriteElements(file);
  rowFormats_.WriteElements(file);
  file.WriteByte(colourLink_ ? 1 : 0);
  const CalcGraphSettings* chart = chartSettings_.Get();
  // Both words are written even without a chart, as zeros, because Read takes them before it knows
  // whether a chart record follows.
  file.WriteU16(chart != nullptr ? static_cast<uint16_t>(chart->definition.dataRange.mode) : 0);
  file.WriteU16(chart != nullptr ? static_cast<uint16_t>(chart->definition.dataRange.modeArgument) : 0);
  for (int32_t c = 0; c < columnExtent_ && file.IsOk(); ++c) {
    const auto* column = static_cast<const QVSpreadCellArray*>(columns_.ElementAt(c));
    // Three columns with the middle one missing are stored as 1, cells, 0, 1, cells, so later
    // columns keep their positions.
    file.WriteByte(column != nullptr ? 1 : 0);
    if (column != nullptr) column->WriteElements(file);
  }
  file.WriteByte(chart != nullptr ? 1 : 0);
  if (chart != nullptr) chart->Write(file);
  defaultCell_->Write(file);
  file.SetCompressionMode(previous);
}

int QVSpreadSheetDocument::Read(QVReadFile& file) {
  Clear();
  needsRecalculation_ = true;
  if (!QVSizedDocument::Read(file) || !file.IsOk()) return 0;
  const uint16_t version = StoredVersion();
  const uint16_t savedVersion = file.SetVersion(version);
  int previousMode = kCodecModePlain;
  if (version >= kCodecVersion) previousMode = file.ReadCompressionMode();
  const uint16_t rows = file.ReadU16();
  const uint16_t columns = file.ReadU16();
  seriesByRows_ = file.ReadByte() != 0;
  // Checked before the counts become extents and drive the column loop: 999 rows pass, 1000 put
  // the file in error.
  if (file.IsOk() && (rows > kSheetRows || columns > kSheetColumns)) file.SetFormatError();
  if (file.IsOk()) columnFormats_.ReadElements(file, QVSpreadSheetHeader::kMaxColumnEntries);
  if (file.IsOk()) rowFormats_.ReadElements(file, QVSpreadSheetHeader::kMaxRowEntries);
  // The version test comes first so that an older file loses no byte here; one byte too many would
  // shift every field after it.
  colourLink_ = version >= kColourLinkVersion && file.ReadByte() != 0;
  SheetRange chartRange{};
  if (version >= kChartWordsVersion) {
    chartRange.mode = file.ReadU16();
    chartRange.modeArgument = file.ReadU16();
  }
  if (file.IsOk()) {
    rowExtent_ = rows;
    columnExtent_ = columns;
  }
  for (int32_t c = 0; c < columnExtent_ && file.IsOk(); ++c) {
    if (file.ReadByte() != 1 || !file.IsOk()) continue;
    auto* column = new QVSpreadCellArray();
    column->ReadCells(file);
    // The array belongs to columns_ once stored; when the slot is refused it is still owned here
    // and must be freed.
    if (!columns_.SetElement(c, column)) delete column;
  }
  RepairMinimumStructure();
  modified_ = false;
  chartSettings_.Release();
  if (file.IsOk() && file.ReadByte() == 1 && file.IsOk()) ReadChartSettings(file, chartRange);
  if (version >= kDefaultCellVersion && file.IsOk()) {
    SheetCell* cell = defaultCell_.Get();
    // The default cell is read in place, so the number of its holders in memory is kept across the
    // read instead of what the read leaves there.
    const uint32_t held = cell->ShareCount();
    cell->Read(file);
    cell->SetShareCount(held);
  }
  // Errors after the head fall through to this point, so the caller gets its compression mode and
  // version back even when the body fails. The early return above happens before either was
  // changed.
  if (version >= kCodecVersion) file.SetCompressionMode(previousMode);
  file.SetVersion(savedVersion);
  return file.IsOk();
}
