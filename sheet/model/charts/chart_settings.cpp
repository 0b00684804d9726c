/*
 * Holds a sheet's chart settings, shares them between holders by a count, and moves them to and
 * from the object stream. Write and Read must go through the same fields in the same order, since
 * the stream carries no field names. CalcGraphSettings delegates its first 22 bytes to
 * SpreadGraphDefinition, which stores ranges but no document, so a document has to be attached
 * again after reading. CalcGraphSettingsRef keeps the count, and a holder calls MakeUnique before
 * it changes a record that others may share.
 */
#include "sheet/model/charts/chart_settings.h"

#include <cstring>
#include <new>

#include "numbers/obcd_values.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

// Four words, 8 bytes in all. The range's mode and modeArgument are not stored, so a reader has to
// supply them from elsewhere.
void WriteRangeCorners(QVWriteFile& file, const SheetRange& r) {
  file.WriteU16(static_cast<uint16_t>(r.row1));
  file.WriteU16(static_cast<uint16_t>(r.col1));
  file.WriteU16(static_cast<uint16_t>(r.row2));
  file.WriteU16(static_cast<uint16_t>(r.col2));
}

void ReadRangeCorners(QVReadFile& file, SheetRange* r) {
  r->row1 = static_cast<int16_t>(file.ReadU16());
  r->col1 = static_cast<int16_t>(file.ReadU16());
  r->row2 = static_cast<int16_t>(file.ReadU16());
  r->col2 = static_cast<int16_t>(file.ReadU16());
}

// Raw bytes in memory order, which is low byte first.
void WriteLittle16(QVWriteFile& file, uint16_t value) {
  // Shifting makes the order independent of the machine: 0x1234 goes out as 0x34, 0x12.
  const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  file.WriteBytes(bytes, 2);
}
void WriteLittle32(QVWriteFile& file, uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  file.WriteBytes(bytes, 4);
}
uint16_t ReadLittle16(QVReadFile& file) {
  uint8_t bytes[2] = {0, 0};
  // A short read gives 0 instead of a value put together from half the bytes.
  if (file.ReadBytes(bytes, 2) != 2) return 0;
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}
uint32_t ReadLittle32(QVReadFile& file) {
  uint8_t bytes[4] = {0, 0, 0, 0};
  if (file.ReadBytes(bytes, 4) != 4) return 0;
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// A stored count, refused (error 95) above what a record may hold.
uint32_t ReadCount(QVReadFile& file) {
  const uint32_t n = file.ReadU32();
  if (!file.IsOk()) return 0;
  // 64 is accepted and 65 is refused. The check comes before either list is filled, and the 0
  // returned keeps the caller's loop from running.
  if (n > kChartSettingsMaxEntries) {
    file.SetError(kChartSettingsCountError);
    return 0;
  }
  return n;
}

}  // namespace

// ---- SheetRangeRef -------------------------------------------------------------

void SheetRangeRef::Init(QVDocument* document, const SheetRange& range) {
  document_.Assign(document);
  // Only Init normalises. SetRange, which Read uses, keeps the corners exactly as they are given.
  range_ = SheetRangeNormalize(range);
}

void SheetRangeRef::Assign(const SheetRangeRef& other) {
  if (this == &other) return;
  document_.Assign(other.document_);
  range_ = other.range_;
}

void SheetRangeRef::SetDocument(QVDocument* document) { document_.Assign(document); }

bool SheetRangeRef::MakePrivateCopy() {
  // The cast gives null both for no document and for a document that is not a sheet. The next line
  // tells the two apart: the first counts as success, the second fails.
  auto* source = dynamic_cast<QVSpreadSheetDocument*>(document_.Get());
  if (document_.Get() == nullptr) return true;
  auto* copy = source != nullptr ? new (std::nothrow) QVSpreadSheetDocument(1, 1) : nullptr;
  if (copy == nullptr || !copy->CopyRangeFrom(*source, range_)) {
    delete copy;
    document_.Release();
    return false;
  }
  // The old document is let go only now, because the copy was filled from it. The copy's cells
  // start at row 1, column 1 while range_ keeps the old position, so GetRelativeRange gives the
  // matching range.
  document_.Assign(copy);
  return true;
}

SheetRange SheetRangeRef::GetRelativeRange() const {
  // A range starting at row 3, column 2 gets the shifts -2 and -1. A first row or column of 0 gets
  // no shift. Both corners move by the same offset, which keeps the size.
  const int16_t rowShift = range_.row1 != 0 ? static_cast<int16_t>(1 - range_.row1) : 0;
  const int16_t columnShift = range_.col1 != 0 ? static_cast<int16_t>(1 - range_.col1) : 0;
  const CellAddress offset{rowShift, columnShift};
  SheetRange r = range_;
  const CellAddress first = CellAddRelative({r.row1, r.col1}, offset);
  const CellAddress last = CellAddRelative({r.row2, r.col2}, offset);
  r.row1 = first.row;
  r.col1 = first.column;
  r.row2 = last.row;
  r.col2 = last.column;
  return r;
}

// ---- SpreadGraphDefinition --------------------------------------------------------

SpreadGraphDefinition::SpreadGraphDefinition(QVDocument* document, const SheetRange& second,
                                             const SheetRange& third, const SheetRange& first,
                                             uint8_t orientation)
    : dataRange(first), secondRange(second), thirdRange(third), seriesInRows(orientation) {
  // The parameter named first is stored twice: normalised in source, and as given in dataRange.
  source.Init(document, first);
}

// Assignment skips colourLink, so a copy starts with its default 0.
SpreadGraphDefinition::SpreadGraphDefinition(const SpreadGraphDefinition& other) { *this = other; }

SpreadGraphDefinition& SpreadGraphDefinition::operator=(const SpreadGraphDefinition& other) {
  if (this == &other) return *this;
  source.Assign(other.source);
  dataRange = other.dataRange;
  secondRange = other.secondRange;
  thirdRange = other.thirdRange;
  seriesInRows = other.seriesInRows;
  labelPointOffset = other.labelPointOffset;
  labelSeriesOffset = other.labelSeriesOffset;
  // Only the pointer is copied, so both definitions then refer to the same chart data and neither
  // frees it.
  sourceData = other.sourceData;
  return *this;
}

void SpreadGraphDefinition::Write(QVWriteFile& file) const {
  if (!file.IsOk()) return;
  // Two ranges of 8 bytes and three words make up the 22 bytes. secondRange, thirdRange and
  // colourLink are left out and keep their values in a Read.
  WriteRangeCorners(file, source.Range());
  WriteRangeCorners(file, dataRange);
  file.WriteU16(seriesInRows);
  file.WriteU16(static_cast<uint16_t>(labelPointOffset));
  file.WriteU16(static_cast<uint16_t>(labelSeriesOffset));
}

void SpreadGraphDefinition::Read(QVReadFile& file) {
  if (!file.IsOk()) return;
  // The stored form names no document, so an old reference must not stay beside the new range.
  source.SetDocument(nullptr);
  SheetRange origin{};
  ReadRangeCorners(file, &origin);
  source.SetRange(origin);
  ReadRangeCorners(file, &dataRange);
  seriesInRows = file.ReadU16();
  labelPointOffset = static_cast<int16_t>(file.ReadU16());
  labelSeriesOffset = static_cast<int16_t>(file.ReadU16());
}

// ---- CalcGraphSettings ------------------------------------------------------------

CalcGraphSettings::CalcGraphSettings(const SpreadGraphDefinition& def) : definition(def) {
  // Only the two maxima are set. The minima stay zero, so a new record shows 0 to 10 on both axes.
  view[1] = ObcdFromInt(10);
  view[3] = ObcdFromInt(10);
}

CalcGraphSettings::CalcGraphSettings(const CalcGraphSettings& other) : definition(other.definition) { *this = other; }

// refCount belongs to the object and its holders, so it is never copied; a fresh copy starts at 0
// until a reference takes it. The definition's colourLink is not carried over either.
CalcGraphSettings& CalcGraphSettings::operator=(const CalcGraphSettings& other) {
  if (this == &other) return *this;
  std::memcpy(view, other.view, sizeof view);
  definition = other.definition;
  chartType = other.chartType;
  viewWord = other.viewWord;
  flags = other.flags;
  binStart = other.binStart;
  binWidth = other.binWidth;
  regressions_ = other.regressions_;
  seriesModes_ = other.seriesModes_;
  return *this;
}

void CalcGraphSettings::SetRegressionCount(int32_t n) {
  // This resets the list instead of resizing it: earlier entries are lost, and each new one has
  // type 0, series 0 and the default colour. A negative count gives an empty list.
  regressions_.assign(n > 0 ? static_cast<size_t>(n) : 0, ChartRegressionEntry{});
}

void CalcGraphSettings::SetRegression(int32_t index, const ChartRegressionEntry& entry) {
  // An index outside the list is ignored, so SetRegressionCount must come first.
  if (index >= 0 && index < RegressionCount()) regressions_[static_cast<size_t>(index)] = entry;
}

// As with the regressions, all former entries are dropped and the new ones are 0.
void CalcGraphSettings::SetSeriesModeCount(int32_t n) { seriesModes_.assign(n > 0 ? static_cast<size_t>(n) : 0, 0); }

void CalcGraphSettings::SetSeriesMode(int32_t index, uint32_t series) {
  if (index >= 0 && index < SeriesModeCount()) seriesModes_[static_cast<size_t>(index)] = series;
}

void CalcGraphSettings::Write(QVWriteFile& file) const {
  if (!file.IsOk()) return;
  definition.Write(file);
  for (const OBCD& v : view) file.WriteOBCD(v);
  file.WriteU32(chartType);
  file.WriteU32(viewWord);
  // The flags and the regression types go out low byte first through the helpers. Read has to use
  // the matching helpers for exactly these fields.
  WriteLittle16(file, flags);
  file.WriteU32(static_cast<uint32_t>(regressions_.size()));
  // An entry's colour is not stored; Read gives each entry the default one.
  for (const ChartRegressionEntry& e : regressions_) {
    WriteLittle32(file, e.type);
    file.WriteU32(e.series);
  }
  file.WriteU32(static_cast<uint32_t>(seriesModes_.size()));
  for (uint32_t s : seriesModes_) file.WriteU32(s);
  file.WriteOBCD(binStart);
  file.WriteOBCD(binWidth);
}

void CalcGraphSettings::Read(QVReadFile& file) {
  // A read that fails midway leaves the record partly filled. ReadChartSettings therefore reads
  // into a new record and hands it to the sheet only when the file is still in order.
  if (!file.IsOk()) return;
  definition.Read(file);
  for (OBCD& v : view) file.ReadOBCD(&v);
  chartType = file.ReadU32();
  viewWord = file.ReadU32();
  flags = ReadLittle16(file);
  const uint32_t n = ReadCount(file);
  regressions_.clear();
  for (uint32_t i = 0; i < n && file.IsOk(); ++i) {
    ChartRegressionEntry e;
    e.type = ReadLittle32(file);
    e.series = file.ReadU32();
    e.colour = kChartDefaultCurveColour;
    // The check after both fields keeps an entry that was cut short out of the list.
    if (file.IsOk()) regressions_.push_back(e);
  }
  const uint32_t m = ReadCount(file);
  seriesModes_.clear();
  for (uint32_t i = 0; i < m && file.IsOk(); ++i) {
    const uint32_t s = file.ReadU32();
    if (file.IsOk()) seriesModes_.push_back(s);
  }
  // Streams of version 2 or below end before the bins, so binStart and binWidth keep the values
  // they had, which are zero in a new record.
  if (file.Version() > 2) {
    file.ReadOBCD(&binStart);
    file.ReadOBCD(&binWidth);
  }
}

// ---- CalcGraphSettingsRef ----------------------------------------------------------

void CalcGraphSettingsRef::Take(CalcGraphSettings* settings) {
  // Overwrites the pointer without dropping a former record. Callers must already have saved or
  // released the old one, or its count stays too high.
  settings_ = settings;
  if (settings_ != nullptr) ++settings_->refCount;
}

CalcGraphSettingsRef& CalcGraphSettingsRef::operator=(const CalcGraphSettingsRef& other) {
  Assign(other.settings_);
  return *this;
}

void CalcGraphSettingsRef::Assign(CalcGraphSettings* settings) {
  if (settings == settings_) return;
  CalcGraphSettings* old = settings_;
  Take(settings);
  if (old != nullptr) {
    // A count above 1 means other holders remain. At 1 this was the last holder, and the record is
    // deleted.
    if (old->refCount > 1)
      --old->refCount;
    else
      delete old;
  }
}

void CalcGraphSettingsRef::Release() {
  if (settings_ == nullptr) return;
  if (settings_->refCount > 1)
    --settings_->refCount;
  else
    delete settings_;
  settings_ = nullptr;
}

void CalcGraphSettingsRef::MakeUnique() {
  // A sole holder may change its record in place, so no copy is made.
  if (settings_ == nullptr || settings_->refCount <= 1) return;
  auto* copy = new CalcGraphSettings(*settings_);
  // The count is at least 2 here, so lowering it never leaves the record without a holder. With 3
  // holders the old record drops to 2 and the copy starts at 1.
  --settings_->refCount;
  settings_ = nullptr;
  Take(copy);
}
