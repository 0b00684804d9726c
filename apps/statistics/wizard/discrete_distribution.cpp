/*
 * Plots the probabilities of a discrete distribution as points over a short range of whole numbers
 * near x. The base constructor picks the first value, and each derived constructor then calls
 * SetRange with its upper limit. DrawPoints computes the probabilities, from the formula text for
 * a density or from the statistics engine for a cumulative graph, and writes them to two lists in
 * "system". Only then does it set the view window, because the height of the plot depends on the
 * largest probability found.
 */
#include "apps/statistics/wizard/discrete_distribution.h"

#include <vector>

#include "apps/statistics/wizard/generated/distribution_formulas.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "platform/break_poll.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "statistics/core/statistics_services.h"
#include "storage/memory/element_variables.h"
#include "system/messages.h"

namespace {

constexpr char kPointFolder[] = "system";
constexpr char kDistX[] = "DistX";
constexpr char kDistY[] = "DistY";
constexpr uint16_t kPointGraphMessage = 48264;
constexpr int32_t kBreakCode = 1;

// A value that is not finite counts as 0, so a missing x plots from 0 and a missing lower bound
// starts there.
int32_t IntegerPart(const OBCD& value) {
  if (BcdClassify(&value) != kBcdClassFinite) return 0;
  return ObcdToIntClamped(value);
}

bool IsError(const OBCD& v) { return BcdErrorCode(&v) != 0 || BcdClassify(&v) != kBcdClassFinite; }

// The list of values written fresh, element by element.
bool WriteList(const char* name, const std::vector<OBCD>& values) {
  if (McsCreateList(kPointFolder, name, sizeof(OBCD), static_cast<uint32_t>(values.size()), kElementReal) != 0)
    return false;
  // The list is created at its full size first, so a failed write leaves it in place with the
  // remaining elements unset.
  for (size_t i = 0; i < values.size(); ++i)
    if (McsWriteListElement(kPointFolder, name, sizeof(OBCD), static_cast<uint32_t>(i), kElementReal, values[i].b) != 0)
      return false;
  return true;
}

class BinomialDistribution : public DiscreteDistribution {
 public:
  BinomialDistribution(int32_t subtype, const DistValueSource& source)
      : DiscreteDistribution(kDistBinomial, subtype, source),
        trials_(source.ArgumentText(shell::MessageTextOr(2082, "Numtrial"))),
        p_(source.ArgumentText("pos")) {
    // A count of successes cannot pass the number of trials, so the range is capped there. The
    // call must stay in this constructor, after the base has set first_ and trials_ has its text.
    SetRange(IntegerPart(EvaluateText(trials_)));
  }
  OBCD PointProbability(int32_t x) const override {
    OBCD out, v = ObcdFromInt(x), n = EvaluateText(trials_), p = EvaluateText(p_);
    // A nonzero status becomes an undefined value, which DrawPoints leaves out of the graph.
    return StatBinomialPD(&v, &n, &p, &out) == 0 ? out : ObcdFromClass(kBcdClassUndefined);
  }
  std::string Formula() const override { return FormatFormula(kBinomialFormula, {trials_, p_, p_, trials_}); }

 private:
  std::string trials_, p_;
};

class PoissonDistribution : public DiscreteDistribution {
 public:
  PoissonDistribution(int32_t subtype, const DistValueSource& source)
      : DiscreteDistribution(kDistPoisson, subtype, source), lambda_(source.ArgumentText("\xed\x71")) {
    // Poisson counts have no upper limit, so the range keeps its full 32 values.
    SetRange(-1);
  }
  OBCD PointProbability(int32_t x) const override {
    OBCD out, v = ObcdFromInt(x), l = EvaluateText(lambda_);
    return StatPoissonPD(&v, &l, &out) == 0 ? out : ObcdFromClass(kBcdClassUndefined);
  }
  std::string Formula() const override { return FormatFormula(kPoissonFormula, {lambda_, lambda_}); }

 private:
  std::string lambda_;
};

class GeoDistribution : public DiscreteDistribution {
 public:
  GeoDistribution(int32_t subtype, const DistValueSource& source)
      : DiscreteDistribution(kDistGeo, subtype, source), p_(source.ArgumentText("pos")) {
    SetRange(-1);
  }
  OBCD PointProbability(int32_t x) const override {
    OBCD out, v = ObcdFromInt(x), p = EvaluateText(p_);
    return StatGeoPD(&v, &p, &out) == 0 ? out : ObcdFromClass(kBcdClassUndefined);
  }
  std::string Formula() const override { return FormatFormula(kGeoFormula, {p_, p_}); }

 private:
  std::string p_;
};

class HypGeoDistribution : public DiscreteDistribution {
 public:
  HypGeoDistribution(int32_t subtype, const DistValueSource& source)
      : DiscreteDistribution(kDistHypGeo, subtype, source),
        n_(source.ArgumentText("n")),
        m_(source.ArgumentText("M")),
        total_(source.ArgumentText("N")) {
    // The range is capped by n alone; M plays no part in it.
    SetRange(IntegerPart(EvaluateText(n_)));
  }
  OBCD PointProbability(int32_t x) const override {
    OBCD out, v = ObcdFromInt(x), n = EvaluateText(n_), m = EvaluateText(m_), t = EvaluateText(total_);
    return StatHypergeoPD(&v, &n, &m, &t, &out) == 0 ? out : ObcdFromClass(kBcdClassUndefined);
  }
  std::string Formula() const override {
    // The nine texts fill the template's slots in order, so they must be kept in step with
    // kHypgeoFormula.
    return FormatFormula(kHypgeoFormula, {n_, total_, m_, m_, total_, m_, n_, total_, n_});
  }

 private:
  std::string n_, m_, total_;
};

}  // namespace

DiscreteDistribution::DiscreteDistribution(int32_t kind, int32_t subtype, const DistValueSource& source)
    : Distribution(kind, subtype, source) {
  // Subtype 3 is the cumulative graph with two bounds. Its upper bound takes the role of x, so the
  // plotted range is placed by that end, and lower_ is set for this subtype only.
  if (subtype == 3) {
    x_ = ArgumentValue(shell::MessageTextOr(748, "Upper"));
    lower_ = ArgumentValue(shell::MessageTextOr(747, "Lower"));
  } else {
    x_ = ArgumentValue("x");
  }
  const int32_t x = IntegerPart(x_);
  // Starts up to 15 values before x but not below 0 unless x itself is negative: x = 40 starts at
  // 25, x = 10 at 0 and x = -3 at -3.
  first_ = x > 15 ? x - 15 : x >= 0 ? 0 : x;
  // Undefined until DrawPoints has found a positive probability; FillViewWindow relies on this to
  // choose its fallback.
  largest_ = ObcdFromClass(kBcdClassUndefined);
}

void DiscreteDistribution::SetRange(int32_t largestValue) {
  end_ = first_ + kDiscretePlottedValues - 1;
  // With first_ = 25 the range ends at 56, or at 50 for 50 trials. A limit below first_ is
  // ignored, which is how -1 leaves a range starting at 0 or above unbounded.
  if (largestValue >= first_ && end_ > largestValue) end_ = largestValue;
}

OBCD DiscreteDistribution::PointProbability(int32_t) const { return ObcdFromClass(kBcdClassUndefined); }

void DiscreteDistribution::SetUpViewWindow() {
  // The point graph's drawing redraws the window itself.
  LoadViewWindowVariables(view_);
  FillViewWindow(view_);
  StoreViewWindowVariables(view_);
}

void DiscreteDistribution::FillViewWindow(ViewWindowRecord& r) {
  // A largest probability of 0.2 gives y from -0.05 to 0.25. Without a positive one, 0.5 stands
  // in, so that the y range does not collapse to nothing.
  const OBCD top = IsError(largest_) || !ObcdGreater(largest_, 0) ? EvaluateText("0.5") : largest_;
  SetRanges(r, ObcdFromInt(first_), ObcdFromInt(end_), ObcdFromInt(1), ObcdTimes(top, EvaluateText("-0.25")),
            ObcdTimes(top, EvaluateText("1.25")), EvaluateText("0.1"));
}

int32_t DiscreteDistribution::DrawPoints(int32_t from, int32_t to, bool byFormula) {
  // Clipping keeps a cumulative graph to the plotted range: bounds 3 and 20 give first_ = 5, so
  // the points run from 5 to 20 and those for 3 and 4 are not drawn.
  if (from < first_) from = first_;
  if (to > end_) to = end_;
  const std::string formula = byFormula ? Formula() : std::string();
  std::vector<OBCD> xs, ys;
  OBCD largest = ObcdZero();
  bool positive = false;
  for (int32_t v = from; v <= to; ++v) {
    // Polled before each value, since each one costs an evaluation. A break returns before
    // anything is stored, so the lists, largest_ and the view window keep their earlier contents.
    if (platform::PollCalculationBreak() != 0) {
      shell::ShowErrorBox(kBreakCode, 0);
      return kBreakCode;
    }
    const OBCD p = byFormula ? EvaluateText(SubstituteVariable(formula, '#', std::to_string(v))) : PointProbability(v);
    // Skipping x and y together keeps the two lists equally long and their elements paired.
    if (IsError(p)) continue;
    xs.push_back(ObcdFromInt(v));
    ys.push_back(p);
    if (ObcdGreater(p, largest)) {
      largest = p;
      positive = true;
    }
  }
  // Has to be set before SetUpViewWindow(), which reads it for the y range.
  largest_ = positive ? largest : ObcdFromClass(kBcdClassUndefined);
  WriteList(kDistX, xs);
  WriteList(kDistY, ys);
  SetUpViewWindow();
  const StatGraphServices& s = StatServices();
  s.drawDistPointGraph(kDistX, kDistY);
  WriteLabel("p=", source_.ResultText("prob"));
  s.sendDistWindowMessage(kPointGraphMessage);
  return 0;
}

void DiscreteDistribution::DrawDensity() { DrawPoints(first_, end_, true); }

// Takes the engine's point probabilities, so a class without its own PointProbability() would plot
// no points here.
void DiscreteDistribution::DrawCumulative() { DrawPoints(IntegerPart(lower_), IntegerPart(x_), false); }

// Returns null for a kind that is not one of the four discrete ones, so the caller has to check
// the result.
std::unique_ptr<Distribution> CreateDiscreteDistribution(int32_t kind, int32_t subtype, const DistValueSource& source) {
  switch (kind) {
    case kDistBinomial: return std::make_unique<BinomialDistribution>(subtype, source);
    case kDistPoisson: return std::make_unique<PoissonDistribution>(subtype, source);
    case kDistGeo: return std::make_unique<GeoDistribution>(subtype, source);
    case kDistHypGeo: return std::make_unique<HypGeoDistribution>(subtype, source);
    default: return nullptr;
  }
}
