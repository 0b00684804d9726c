// The discrete distribution graphs (binomial, Poisson, geometric,
// hypergeometric): the probabilities of at most 32 values around x drawn as
// a point graph of the lists "DistX" and "DistY" of "system".
#pragma once

#include <memory>
#include <string>

#include "apps/statistics/wizard/distribution.h"

inline constexpr int32_t kDiscretePlottedValues = 32;

class DiscreteDistribution : public Distribution {
 public:
  DiscreteDistribution(int32_t kind, int32_t subtype, const DistValueSource& source);
  void SetUpViewWindow() override;
  void FillViewWindow(ViewWindowRecord& record) override;
  void DrawDensity() override;
  void DrawCumulative() override;
  // The engine's point probability of value x; an error value when the
  // class has none.
  virtual OBCD PointProbability(int32_t x) const;
  // The density with "#" for the variable.
  virtual std::string Formula() const { return std::string(); }

  int32_t FirstPlotted() const { return first_; }
  int32_t RangeEnd() const { return end_; }
  const OBCD& LargestProbability() const { return largest_; }

 protected:
  // The plotted range from the first plotted value: at most 32 values, up
  // to the largest value the class can take (-1: unbounded).
  void SetRange(int32_t largestValue);
  // The values from..to of the plotted range with their probabilities
  // (from the formula, or the engine's point probabilities) into the point
  // lists, then the point graph: 0, or the Break code.
  int32_t DrawPoints(int32_t from, int32_t to, bool byFormula);

  OBCD x_{};
  OBCD lower_{};
  int32_t first_ = 0;
  int32_t end_ = 0;
  OBCD largest_{};
};

std::unique_ptr<Distribution> CreateDiscreteDistribution(int32_t kind, int32_t subtype, const DistValueSource& source);
