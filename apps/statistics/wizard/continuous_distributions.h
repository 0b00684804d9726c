// The continuous distribution graphs (normal, t, chi-square, F) and one-way
// ANOVA's box plots.
#pragma once

#include <string>

#include "apps/statistics/wizard/distribution.h"

class NormalDistribution : public Distribution {
 public:
  NormalDistribution(int32_t subtype, const DistValueSource& source) : Distribution(kDistNormal, subtype, source) {}
  void FillViewWindow(ViewWindowRecord& record) override;
  void DrawTest() override;
  void DrawDensity() override;
  void DrawCumulative() override;
  void DrawInverse() override;

 private:
  // μ and σ of the arguments for the density and the inverse; the standard
  // curve's 0 and 1 for the others.
  std::string MeanText() const;
  std::string SigmaText() const;
  std::string DensityFormula() const;
};

class TDistribution : public Distribution {
 public:
  TDistribution(int32_t subtype, const DistValueSource& source) : Distribution(kDistT, subtype, source) {}
  void DrawTest() override;
  void DrawDensity() override;
  void DrawCumulative() override;
  int32_t DrawRegressionTest() override;

 private:
  std::string DensityFormula() const;
};

class ChiDistribution : public Distribution {
 public:
  ChiDistribution(int32_t subtype, const DistValueSource& source) : Distribution(kDistChi, subtype, source) {}
  void FillViewWindow(ViewWindowRecord& record) override;
  void DrawTest() override;
  void DrawDensity() override;
  void DrawCumulative() override;
  // The density with its normalising constant and the domain x ≥ 0.
  std::string DensityFormula() const;

 private:
  OBCD RightEnd() const;
};

class FDistribution : public Distribution {
 public:
  FDistribution(int32_t subtype, const DistValueSource& source) : Distribution(kDistF, subtype, source) {}
  void FillViewWindow(ViewWindowRecord& record) override;
  void DrawTwoSampleTest() override;
  void DrawDensity() override;
  void DrawCumulative() override;
  // 10^(L - B) with the domain 0 ≤ x < 6.
  std::string DensityFormula() const;
};

class AnovaDistribution : public Distribution {
 public:
  AnovaDistribution(int32_t subtype, const DistValueSource& source) : Distribution(kDistAnova, subtype, source) {}
  int32_t Run() override;
};

// The prepared statistics graphs handed to the statistics graph window
// (window 3209), which takes them over; freed here when no window opens.
void ShowDistributionStatGraphs(void* records);
