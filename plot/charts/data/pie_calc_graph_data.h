// PieCalcGraphData: the first series of its source as the cumulative
// fractions a pie draws (point p's slice ends at the share reached after
// points 0 ... p, the last exactly 1), slice sizes from absolute values.
// Writing a point's end fraction rewrites its source value so that the
// slice gets exactly that share of the new total, sign kept.
#pragma once

#include <cstdint>
#include <vector>

#include "plot/charts/data/stacked_calc_graph_data.h"

// A full turn in radians as the pie counts it, 6.28318530717958.
const OBCD& PieFullTurn();

class PieCalcGraphData : public StackedCalcGraphData {
 public:
  explicit PieCalcGraphData(CalcGraphData* source);

  // The end fraction of the point's slice (the series is not read).
  void GetValue(OBCD& out, int32_t point, int32_t series) override;
  // The slice's share in percent.
  void GetDataValue(OBCD& out, int32_t point, int32_t series) override;
  // "VALUE  PERCENT%".
  void GetValueText(QVString& out, int32_t point, int32_t series) override;
  // Not the only non-empty slice, and editable in the source.
  bool IsEditable(int32_t point, int32_t series) override;
  // The slice's end moved to the fraction given.
  void SetValue(int32_t point, int32_t series, OBCD end) override;
  void Recalculate() override;
  int32_t GetKind() override { return kCalcGraphDataPie; }

  // The angle of (x, y) (counter-clockwise from the x axis) as a fraction
  // of a turn in [0, 1), times the total.
  void GetValueAtAngle(OBCD& out, const OBCD& x, const OBCD& y);
  // The sum of the absolute values of series 0; 1 when nearly zero.
  const OBCD& Total() const { return total_; }

 private:
  // The end fraction before point p (0 for the first).
  OBCD StartOf(int32_t point) const;

  std::vector<OBCD> fractions_;
  OBCD total_{};
};
