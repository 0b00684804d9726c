// Folder plot/charts/data: the chart data that every chart of the
// Spreadsheet and every Picture Plot graph draws from. CalcGraphData is a
// counted table of decimal numbers addressed by (point, series); the
// spreadsheet data read it from a sheet range, wrappers derive new values
// from another data object. Values handed out are plotted values (maybe
// prescaled by a power of ten); texts show data values, converted back
// through ToDataValue, UnscaleX and UnscaleY.
#pragma once

#include <cstdint>

#include "mathobjects/linear_math_object.h"
#include "numbers/engine/bcd_records.h"
#include "storage/objects/qv_string.h"

struct SpreadGraphDefinition;
class CalcGraphDataRef;

// Kind codes of GetKind.
enum CalcGraphDataKind : int32_t {
  kCalcGraphDataPlain = 0,
  kCalcGraphDataStacked = 1,
  kCalcGraphDataStacked100 = 2,
  kCalcGraphDataStackedColumn = 3,
  kCalcGraphDataStacked100Column = 4,
  kCalcGraphDataPie = 5,
  kCalcGraphDataUnion = 6,
  kCalcGraphDataSubinterval = 7,
  kCalcGraphDataBoxWhisker = 8,
  kCalcGraphDataHistogram = 9,
};

class CalcGraphData {
 public:
  CalcGraphData() = default;
  CalcGraphData(const CalcGraphData&) = delete;
  CalcGraphData& operator=(const CalcGraphData&) = delete;

  virtual void GetValue(OBCD& out, int32_t point, int32_t series) = 0;
  // GetValue, then ToDataValue.
  virtual void GetDataValue(OBCD& out, int32_t point, int32_t series);
  virtual void SetValue(int32_t point, int32_t series, OBCD plotted);
  virtual void GetPointLabel(QVString& out, int32_t point);
  virtual void GetSeriesLabel(QVString& out, int32_t series);
  virtual void GetExtraText1(QVString& out);
  virtual void GetExtraText2(QVString& out);
  virtual void GetExtraText3(QVString& out);
  virtual int32_t GetPointCount() = 0;
  virtual int32_t GetPointCountOf(int32_t series);
  virtual int32_t GetSeriesCount() = 0;
  virtual bool IsEditable(int32_t point, int32_t series);
  virtual bool HasValue(int32_t point, int32_t series);
  virtual bool HasCachedValue(int32_t point, int32_t series);
  virtual void Recalculate();
  virtual void GetSource(CalcGraphDataRef& out);
  virtual void GetBaseData(CalcGraphDataRef& out);
  virtual int32_t GetKind();
  virtual ~CalcGraphData() = default;
  // From 0: the largest (smallest) value of the series above (below) 0.
  virtual void GetSeriesMax(OBCD& out, int32_t series);
  virtual void GetSeriesMin(OBCD& out, int32_t series);
  virtual void GetDefinition(SpreadGraphDefinition& out);
  // The data value formatted with 4 display digits.
  virtual void GetValueText(QVString& out, int32_t point, int32_t series);
  // Re-reads the source: true when the scaling changed.
  virtual bool Refresh();
  virtual int32_t GetYScale();
  virtual void ScaleY(OBCD& v);
  virtual void ToDataValue(int32_t point, int32_t series, OBCD& v);
  virtual void UnscaleY(OBCD& v);
  virtual int32_t GetXScale();
  virtual void ScaleX(OBCD& v);
  virtual void UnscaleX(OBCD& v);
  virtual void SetXFirst(bool on);
  virtual void SetScalePerPoint(bool on);
  virtual void ApplyDefaultScaling();
  // A matrix of two columns (series 0 and 1) of the data values as texts.
  virtual void MakeTable(LMORef& out, int32_t series);
  virtual uint32_t GetAreaCount();
  virtual uint32_t GetAreaMode();
  virtual void AssignDefaultColours(uint32_t chartType);
  virtual void SaveCustomColours(uint32_t chartType);
  virtual void RestoreCustomColours(bool swap);
  virtual void DiscardSavedColours();

  // The extremes for the y axis, from point 0 of series first.
  void GetMaxValue(OBCD& out, int32_t first);
  // The same minimum; series between the first and the last of a range
  // split across series are left out (seriesInRows: the orientation).
  void GetMinValue(OBCD& out, int32_t first, bool seriesInRows);
  // Points of the series with a value; the inner points of a range split
  // across points are left out.
  int32_t CountValues(int32_t series, bool seriesInRows);
  // 2 when some point has a cached value, else 0.
  int32_t AnyCachedValue();
  // "SERIES POINT :VALUE".
  void GetPointText(QVString& out, int32_t point, int32_t series);
  // "SERIES POINT :(X,Y)" with x from series 0.
  void GetPointPairText(QVString& out, int32_t point, int32_t series);

  uint16_t refCount = 0;
};

// A counted handle: the last release deletes the object.
class CalcGraphDataRef {
 public:
  CalcGraphDataRef() = default;
  explicit CalcGraphDataRef(CalcGraphData* data) { Take(data); }
  CalcGraphDataRef(const CalcGraphDataRef& other) { Take(other.data_); }
  CalcGraphDataRef& operator=(const CalcGraphDataRef& other) {
    Assign(other.data_);
    return *this;
  }
  ~CalcGraphDataRef() { Release(); }

  void Assign(CalcGraphData* data);
  void Release();
  CalcGraphData* Get() const { return data_; }
  CalcGraphData* operator->() const { return data_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  void Take(CalcGraphData* data) {
    data_ = data;
    if (data_ != nullptr) ++data_->refCount;
  }
  CalcGraphData* data_ = nullptr;
};

// The base of data derived from one source object.
class DerivedCalcGraphData : public CalcGraphData {
 public:
  explicit DerivedCalcGraphData(CalcGraphData* source) : source_(source) {}
  void GetSource(CalcGraphDataRef& out) override { out = source_; }
  void GetBaseData(CalcGraphDataRef& out) override { out = source_; }
  int32_t GetYScale() override { return 0; }
  void ScaleY(OBCD& v) override { source_->ScaleY(v); }
  void ToDataValue(int32_t point, int32_t series, OBCD& v) override { source_->ToDataValue(point, series, v); }
  void UnscaleY(OBCD& v) override { source_->UnscaleY(v); }
  void UnscaleX(OBCD& v) override { source_->UnscaleX(v); }

 protected:
  CalcGraphDataRef source_;
};

// A finite value rounded for display at digits places (built-in engine) as
// text; anything else the empty text.
QVString FormatChartValue(const OBCD& value, int32_t digits);
