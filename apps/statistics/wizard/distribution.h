// The distribution graphs behind the wizard's calculations: the density
// curve with the p-value, probability or interval shaded and labelled, the
// point of a density value, the discrete distributions as point graphs,
// the regression t test's scatter with its line and one-way ANOVA's box
// plots. A Distribution reads the wizard's argument and result values by
// their labels, builds its density as calculator text, sets the View Window
// and hands formula, shading, points and labels to the graph window
// through the statistics services table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/view_window_record.h"

// What a distribution reads: the result panel's rows and the argument
// panel's fields by label, the last condition or tail choice, list
// arguments and the one-way ANOVA's lists.
class DistValueSource {
 public:
  virtual ~DistValueSource() = default;
  virtual std::string ResultText(const std::string& label) const = 0;
  virtual std::string ArgumentText(const std::string& label) const = 0;
  // 0 two-tailed, 1 lower, 2 upper; the tails 52 Left, 53 Central, 54 Right.
  virtual int LastChoice() const = 0;
  virtual bool ListArgument(const std::string& label, std::string* folder, std::string* name) const = 0;
  // Position 1 to 6.
  virtual bool AnovaList(int position, std::string* folder, std::string* name) const = 0;
};

enum DistributionKind : int32_t {
  kDistNormal = 1,
  kDistT = 2,
  kDistChi = 3,
  kDistF = 4,
  kDistBinomial = 5,
  kDistPoisson = 6,
  kDistGeo = 7,
  kDistAnova = 8,
  kDistHypGeo = 9,
};

inline constexpr uint16_t kDistColour = 0x633F;

class Distribution {
 public:
  Distribution(int32_t kind, int32_t subtype, const DistValueSource& source);
  virtual ~Distribution() = default;
  Distribution(const Distribution&) = delete;
  Distribution& operator=(const Distribution&) = delete;

  // Draws the subtype's graph: 0, or the error code of a failed step.
  virtual int32_t Run();
  virtual void SetUpViewWindow();
  virtual void FillViewWindow(ViewWindowRecord& record);
  virtual void DrawTest() {}
  virtual void DrawTwoSampleTest() { DrawTest(); }
  virtual void DrawDensity() {}
  virtual void DrawCumulative() {}
  virtual void DrawOneSampleInterval() {}
  virtual void DrawTwoSampleInterval() {}
  virtual void DrawInverse() {}
  virtual int32_t DrawRegressionTest() { return 0; }

  int32_t Kind() const { return kind_; }
  int32_t Subtype() const { return subtype_; }
  void SetDataSet(int32_t index) { dataSet_ = index; }
  // The View Window last written.
  const ViewWindowRecord& View() const { return view_; }

 protected:
  OBCD ArgumentValue(const std::string& label) const;
  OBCD ResultValue(const std::string& label) const;
  std::string DegreesOfFreedomText() const;
  // A test's p-value: the wizard's result row "prob" ("p" where a result
  // is labelled so).
  std::string TestProbabilityText() const;
  void DrawDensityAtPoint(const std::string& formula, const std::string& xText);
  void DrawShadedArea(const std::string& formula, const std::string& lowerText, const std::string& upperText);
  // The regions of a test's statistic s by the condition or tail.
  void ShadeTestTails(const OBCD& s, int condition, const OBCD& low, const OBCD& high, const std::string& formula);
  void WriteLabel(const std::string& label, const std::string& value);
  void ShadeRegion(const std::string& formula, const OBCD& lower, const OBCD& upper);
  // The x and y ranges with their dots over the graph area, y scale given.
  void SetRanges(ViewWindowRecord& r, const OBCD& xmin, const OBCD& xmax, const OBCD& xscl, const OBCD& ymin,
                 const OBCD& ymax, const OBCD& yscl);

  int32_t kind_;
  int32_t subtype_;
  const DistValueSource& source_;
  int32_t dataSet_ = 0;
  ViewWindowRecord view_{};
};

// The new distribution of a kind (1 to 9) and subtype (0 to 9), else null.
std::unique_ptr<Distribution> CreateDistribution(int32_t kind, int32_t subtype, const DistValueSource& source);

// Helpers the classes share.
std::string SubstituteVariable(const std::string& text, char placeholder, const std::string& replacement);
// "%s" replaced by the parameters in turn.
std::string FormatFormula(const char* text, std::initializer_list<std::string> parameters);
// A guarded approximate evaluation; an error value on failure.
OBCD EvaluateText(const std::string& text);
// The full-precision text of a value.
std::string DistNumberText(const OBCD& value);
// The graph area's dots: 308 by 184 on the 320 x 528 screen.
int32_t DistGraphWidthDots();
int32_t DistGraphHeightDots();
