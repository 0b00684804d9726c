// Folder sheet/model/charts: the chart a sheet remembers — its settings
// record with the data definition and stored form, the document's side of
// it and its undo record — and the summaries the charts read from sheet
// data (box and whisker, histogram bins). It calls the cell addresses, the
// sheet document, the numbers and the object stream.
//
// The chart a sheet remembers: SheetRangeRef (a document reference with a
// range), SpreadGraphDefinition (which cells feed the chart and how they
// are read) and CalcGraphSettings (range, type, view window, regression
// curves, column series and histogram bins), with its stored form inside
// the sheet's. The record is counted: CalcGraphSettingsRef shares it, and
// MakeUnique gives a holder its own copy before it changes anything.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/documents/qv_document.h"
#include "numbers/engine/bcd_records.h"
#include "sheet/model/cell_address.h"

class CalcGraphData;
class QVReadFile;
class QVWriteFile;

// Counts of regression entries and column series a stored record may hold.
inline constexpr uint32_t kChartSettingsMaxEntries = 64;
// The file error of a record whose counts do not fit.
inline constexpr int32_t kChartSettingsCountError = 95;
// The colour a read regression entry gets.
inline constexpr uint16_t kChartDefaultCurveColour = 0x633F;
// The flag word of a new record.
inline constexpr uint16_t kChartSettingsNewFlags = 15;
// The stored form of a definition.
inline constexpr uint32_t kSpreadGraphDefinitionBytes = 22;

class SheetRangeRef {
 public:
  SheetRangeRef() = default;
  // References the document and keeps the range normalised.
  void Init(QVDocument* document, const SheetRange& range);
  void Assign(const SheetRangeRef& other);
  void SetDocument(QVDocument* document);
  // The cells of the range copied into a private sheet: true without a
  // document; false, with the reference emptied, when the copy fails.
  bool MakePrivateCopy();
  // The range moved so that its first row and column become 1.
  SheetRange GetRelativeRange() const;

  QVDocument* Document() const { return document_.Get(); }
  const SheetRange& Range() const { return range_; }
  void SetRange(const SheetRange& range) { range_ = range; }

 private:
  QVDocumentRef document_;
  SheetRange range_{};
};

struct SpreadGraphDefinition {
  SpreadGraphDefinition() = default;
  SpreadGraphDefinition(QVDocument* document, const SheetRange& second, const SheetRange& third,
                        const SheetRange& first, uint8_t seriesInRows);
  // Every field but colourLink is copied.
  SpreadGraphDefinition(const SpreadGraphDefinition& other);
  SpreadGraphDefinition& operator=(const SpreadGraphDefinition& other);

  // 22 bytes: origin range, data range, orientation, both label offsets.
  void Write(QVWriteFile& file) const;
  // The same; the document reference is emptied.
  void Read(QVReadFile& file);

  SheetRangeRef source;
  SheetRange dataRange{};
  SheetRange secondRange{};
  SheetRange thirdRange{};
  uint16_t seriesInRows = 0;
  int16_t labelPointOffset = 0;
  int16_t labelSeriesOffset = 0;
  uint8_t colourLink = 0;
  // The chart's source data while a window shows the chart (not owned).
  CalcGraphData* sourceData = nullptr;
};

struct ChartRegressionEntry {
  uint32_t type = 0;
  uint32_t series = 0;
  uint32_t colour = kChartDefaultCurveColour;
};

class CalcGraphSettings {
 public:
  explicit CalcGraphSettings(const SpreadGraphDefinition& definition);
  // Every field but the count.
  CalcGraphSettings(const CalcGraphSettings& other);
  CalcGraphSettings& operator=(const CalcGraphSettings& other);

  void SetRegressionCount(int32_t n);
  void SetRegression(int32_t index, const ChartRegressionEntry& entry);
  int32_t RegressionCount() const { return static_cast<int32_t>(regressions_.size()); }
  const ChartRegressionEntry& Regression(int32_t index) const { return regressions_[static_cast<size_t>(index)]; }
  void SetSeriesModeCount(int32_t n);
  void SetSeriesMode(int32_t index, uint32_t series);
  int32_t SeriesModeCount() const { return static_cast<int32_t>(seriesModes_.size()); }
  uint32_t SeriesMode(int32_t index) const { return seriesModes_[static_cast<size_t>(index)]; }

  // The stored form; both do nothing once the file is in error. A read
  // whose counts exceed 64 is the file's error 95.
  void Write(QVWriteFile& file) const;
  void Read(QVReadFile& file);

  uint16_t refCount = 0;
  OBCD view[4]{};  // x minimum, x maximum, y minimum, y maximum
  SpreadGraphDefinition definition;
  uint32_t chartType = 5;
  uint32_t viewWord = 0;
  uint16_t flags = kChartSettingsNewFlags;
  OBCD binStart{};
  OBCD binWidth{};

 private:
  std::vector<ChartRegressionEntry> regressions_;
  std::vector<uint32_t> seriesModes_;
};

class CalcGraphSettingsRef {
 public:
  CalcGraphSettingsRef() = default;
  explicit CalcGraphSettingsRef(CalcGraphSettings* settings) { Take(settings); }
  CalcGraphSettingsRef(const CalcGraphSettingsRef& other) { Take(other.settings_); }
  CalcGraphSettingsRef& operator=(const CalcGraphSettingsRef& other);
  ~CalcGraphSettingsRef() { Release(); }

  void Assign(CalcGraphSettings* settings);
  void Release();
  // A shared record is left to its other holders and replaced by a copy.
  void MakeUnique();

  CalcGraphSettings* Get() const { return settings_; }
  CalcGraphSettings* operator->() const { return settings_; }
  explicit operator bool() const { return settings_ != nullptr; }

 private:
  void Take(CalcGraphSettings* settings);
  CalcGraphSettings* settings_ = nullptr;
};
