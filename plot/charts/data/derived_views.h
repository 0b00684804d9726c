// Views the charts build on the fly: a run of consecutive series of other
// data, two data side by side (the split between them fixed when made),
// and one-series columns of point numbers (1, 2, 3 ...) and of an
// arithmetic progression. They read their sources live.
#pragma once

#include <cstdint>

#include "plot/charts/data/calc_graph_data.h"

// Shows series first_ to last_ of the source, both included, renumbered from 0. Each call adds
// first_ to the series: with first 2 and last 4, series 0 here is series 2 there. Indices are not
// checked against last_, so the caller must stay below GetSeriesCount. The handle keeps the source
// alive.
class CalcGraphDataSubinterval : public CalcGraphData {
 public:
  CalcGraphDataSubinterval(CalcGraphData* source, int32_t first, int32_t last)
      : source_(source), first_(first), last_(last) {}

  void GetValue(OBCD& out, int32_t point, int32_t series) override { source_->GetValue(out, point, series + first_); }
  // Forwarded because the inherited version would apply this class's own ToDataValue, which does
  // nothing, and so return the plotted value.
  void GetDataValue(OBCD& out, int32_t point, int32_t series) override {
    source_->GetDataValue(out, point, series + first_);
  }
  void SetValue(int32_t point, int32_t series, OBCD v) override { source_->SetValue(point, series + first_, v); }
  void GetSeriesLabel(QVString& out, int32_t series) override { source_->GetSeriesLabel(out, series + first_); }
  bool IsEditable(int32_t point, int32_t series) override { return source_->IsEditable(point, series + first_); }
  bool HasValue(int32_t point, int32_t series) override { return source_->HasValue(point, series + first_); }
  bool HasCachedValue(int32_t point, int32_t series) override {
    return source_->HasCachedValue(point, series + first_);
  }
  void GetPointLabel(QVString& out, int32_t point) override { source_->GetPointLabel(out, point); }
  void GetExtraText1(QVString& out) override { source_->GetExtraText1(out); }
  void GetExtraText2(QVString& out) override { source_->GetExtraText2(out); }
  void GetExtraText3(QVString& out) override { source_->GetExtraText3(out); }
  int32_t GetPointCount() override { return source_->GetPointCount(); }
  int32_t GetSeriesCount() override { return last_ - first_ + 1; }
  // Gives the direct source, one step down. GetSource is not overridden and still returns this
  // view itself.
  void GetBaseData(CalcGraphDataRef& out) override { out = source_; }
  int32_t GetKind() override { return kCalcGraphDataSubinterval; }
  int32_t GetYScale() override { return source_->GetYScale(); }
  // The x scale belongs to series 0, so it is passed on only when the run starts there.
  int32_t GetXScale() override { return first_ == 0 ? source_->GetXScale() : 0; }
  int32_t First() const { return first_; }

 private:
  CalcGraphDataRef source_;
  int32_t first_;
  int32_t last_;
};

// Lists the series of left first and those of right after them. Point count, point labels and
// extra texts come from right alone, so left has to be able to answer for as many points as right
// has.
class CalcGraphDataUnion : public CalcGraphData {
 public:
  // Left must not be null, as its series count is read here. That count is kept as the fixed
  // boundary: series that left gains later are not reachable, while right's count is asked live.
  CalcGraphDataUnion(CalcGraphData* left, CalcGraphData* right)
      : left_(left), right_(right), leftSeriesCount_(left->GetSeriesCount()) {}
  // Lets go of right_ before the members are destroyed; its own destructor then finds a null
  // handle and does nothing.
  ~CalcGraphDataUnion() override { right_.Release(); }

  void GetValue(OBCD& out, int32_t point, int32_t series) override;
  void GetDataValue(OBCD& out, int32_t point, int32_t series) override;
  void SetValue(int32_t point, int32_t series, OBCD v) override;
  void GetSeriesLabel(QVString& out, int32_t series) override;
  bool IsEditable(int32_t point, int32_t series) override;
  bool HasValue(int32_t point, int32_t series) override;
  bool HasCachedValue(int32_t point, int32_t series) override;
  void GetPointLabel(QVString& out, int32_t point) override { right_->GetPointLabel(out, point); }
  void GetExtraText1(QVString& out) override { right_->GetExtraText1(out); }
  void GetExtraText2(QVString& out) override { right_->GetExtraText2(out); }
  void GetExtraText3(QVString& out) override { right_->GetExtraText3(out); }
  int32_t GetPointCount() override { return right_->GetPointCount(); }
  int32_t GetSeriesCount() override { return right_->GetSeriesCount() + leftSeriesCount_; }
  int32_t GetKind() override { return kCalcGraphDataUnion; }
  // Left holds series 0, which supplies the x values of a pair, so its x scale is the one that
  // applies.
  int32_t GetXScale() override { return left_->GetXScale(); }
  // The object that holds series *series (borrowed), with *series made the
  // index within it.
  CalcGraphData* PartOf(int32_t* series) { return Route(series).Get(); }

 private:
  // The object that holds series j, and j within it.
  CalcGraphDataRef Route(int32_t* series);

  CalcGraphDataRef left_;
  CalcGraphDataRef right_;
  int32_t leftSeriesCount_;
};

// Needs no source: the value depends on the point alone and the series is ignored. The count is
// fixed when made, so the view does not follow data that grow later. The inherited HasValue makes
// every point present.
class CalcGraphDataIndex : public CalcGraphData {
 public:
  explicit CalcGraphDataIndex(int32_t pointCount) : pointCount_(pointCount) {}
  void GetValue(OBCD& out, int32_t point, int32_t series) override;
  int32_t GetPointCount() override { return pointCount_; }
  int32_t GetSeriesCount() override { return 1; }

 private:
  int32_t pointCount_;
};

// Like the index column, it has one read-only series with every point present. The start and step
// are kept as the object's own copies, so later changes to the caller's numbers have no effect.
class CalcGraphDataRange : public CalcGraphData {
 public:
  CalcGraphDataRange(int32_t pointCount, const OBCD& start, const OBCD& step)
      : pointCount_(pointCount), start_(start), step_(step) {}
  void GetValue(OBCD& out, int32_t point, int32_t series) override;
  int32_t GetPointCount() override { return pointCount_; }
  int32_t GetSeriesCount() override { return 1; }

 private:
  int32_t pointCount_;
  OBCD start_;
  OBCD step_;
};
