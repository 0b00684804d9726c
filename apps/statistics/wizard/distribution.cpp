/*
 * Turns a calculation's values into a graph: the window record is filled and stored first, then a
 * density formula in calculator text goes to the statistics services table with its shading,
 * points and labels. Run picks the drawing step by subtype, and the derived classes supply those
 * steps from the protected helpers here. Numbers arrive as text from the value source and pass
 * through EvaluateText, whose undefined value stands for a failure. CreateDistribution chooses the
 * class for a kind.
 */
#include "apps/statistics/wizard/distribution.h"

#include <cstring>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "apps/statistics/wizard/continuous_distributions.h"
#include "apps/statistics/wizard/discrete_distribution.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kRedrawMessage = 48344;

}  // namespace

// Works in one pass and doesn't rescan what it inserts, so the replacement may itself contain the
// placeholder: "x^2" with 'x' replaced by "(x-1)" gives "(x-1)^2". The match is by character, so
// an 'x' inside a longer name is replaced too.
std::string SubstituteVariable(const std::string& text, char placeholder, const std::string& replacement) {
  std::string out;
  for (char c : text) {
    if (c == placeholder) out += replacement;
    else out += c;
  }
  return out;
}

std::string FormatFormula(const char* text, std::initializer_list<std::string> parameters) {
  std::string out;
  auto next = parameters.begin();
  for (const char* p = text; *p != 0; ++p) {
    // Reading p[1] is in bounds even for a '%' at the end, where it is the terminating zero; such
    // a '%' is copied as it is.
    if (p[0] == '%' && p[1] == 's') {
      // A "%s" with no parameter left vanishes from the output, and surplus parameters are
      // ignored.
      if (next != parameters.end()) out += *next++;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

OBCD EvaluateText(const std::string& text) {
  OBCD value = ObcdFromClass(kBcdClassUndefined);
  if (text.empty()) return value;
  CasNumberRecord record{};
  uint8_t* image = nullptr;
  uint32_t status = 0;
  const std::string query = "approx(" + text + ")";
  const uint32_t kind = CasEvaluateTextToNumber(query.c_str(), &record, &image, &status, 1);
  // Only a defined real result counts: one with a nonzero imaginary part leaves the undefined
  // value in place. The number is copied out before the heap reset that follows on success and
  // failure alike.
  if (kind == 0 && BcdClassify(&record.re) != kBcdClassUndefined && ObcdIsZero(record.im)) value = record.re;
  CasHeapReset();
  return value;
}

std::string DistNumberText(const OBCD& value) {
  char text[64] = {};
  ObcdToTextFull(&value, text);
  return text;
}

int32_t DistGraphWidthDots() { return (platform::LcdWidth() - 11) / 2 * 2; }

int32_t DistGraphHeightDots() {
  // With h = 528 the first term is (210 - 25) / 2 * 2 = 184. The rest, 400 - 528 + 128, cancels to
  // 0 for an even height and takes off one dot for an odd height above 128.
  const int32_t h = platform::LcdHeight();
  return ((h - 107) / 2 - 25) / 2 * 2 + (h - 128) / 2 * 2 - h + 128;
}

// The source is held by reference, so it must outlive this object.
Distribution::Distribution(int32_t kind, int32_t subtype, const DistValueSource& source)
    : kind_(kind), subtype_(subtype), source_(source) {}

int32_t Distribution::Run() {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  // Subtype 9 skips the window setup, so its drawing step has to provide its own ranges. Subtypes
  // 4 and 5 get the window but draw nothing.
  if (subtype_ != 9) SetUpViewWindow();
  switch (subtype_) {
    case 1: DrawTwoSampleTest(); break;
    case 2: DrawDensity(); break;
    case 3: DrawCumulative(); break;
    case 4:
    case 5: break;
    case 6: DrawOneSampleInterval(); break;
    case 7: DrawTwoSampleInterval(); break;
    case 8: DrawInverse(); break;
    case 9: return DrawRegressionTest();
    default: DrawTest(); break;
  }
  return 0;
}

void Distribution::SetUpViewWindow() {
  // Loading first lets the fields that FillViewWindow doesn't set keep their stored values.
  LoadViewWindowVariables(view_);
  FillViewWindow(view_);
  StoreViewWindowVariables(view_);
  StatServices().sendDistWindowMessage(kRedrawMessage);
  // The queue is emptied here so that messages already waiting are handled before Run starts to
  // draw.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
}

// The distribution preset: x -4 to 4, y -0.15 to 0.5.
void Distribution::FillViewWindow(ViewWindowRecord& record) {
  SetRanges(record, ObcdFromInt(-4), ObcdFromInt(4), ObcdFromInt(1), EvaluateText("-0.15"), EvaluateText("0.5"),
            EvaluateText("0.1"));
}

void Distribution::SetRanges(ViewWindowRecord& r, const OBCD& xmin, const OBCD& xmax, const OBCD& xscl,
                             const OBCD& ymin, const OBCD& ymax, const OBCD& yscl) {
  r.xmin = xmin;
  r.xmax = xmax;
  r.xscl = xscl;
  // A dot is the range over the graph's dots: for the preset on a 320 x 528 screen, 8 / 308 across
  // and 0.65 / 184 up.
  r.xdot = ObcdDivideByInt(ObcdMinus(xmax, xmin), DistGraphWidthDots());
  r.ymin = ymin;
  r.ymax = ymax;
  r.yscl = yscl;
  r.ydot = ObcdDivideByInt(ObcdMinus(ymax, ymin), DistGraphHeightDots());
}

OBCD Distribution::ArgumentValue(const std::string& label) const { return EvaluateText(source_.ArgumentText(label)); }

OBCD Distribution::ResultValue(const std::string& label) const { return EvaluateText(source_.ResultText(label)); }

std::string Distribution::DegreesOfFreedomText() const {
  std::string df = source_.ResultText("df");
  if (df.empty()) df = source_.ArgumentText("df");
  // The argument is tried only when the result row is empty; a result of "Error" or "Undefined"
  // goes straight to n - 1, so n = 10 gives "9".
  if (df.empty() || df == "Error" || df == "Undefined") {
    const OBCD n = ArgumentValue("n");
    df = DistNumberText(ObcdPlusInt(n, -1));
  }
  return df;
}

std::string Distribution::TestProbabilityText() const {
  const std::string prob = source_.ResultText("prob");
  return prob.empty() ? source_.ResultText("p") : prob;
}

void Distribution::WriteLabel(const std::string& label, const std::string& value) {
  StatServices().writeDistLabel(label.c_str(), value.c_str());
}

void Distribution::ShadeRegion(const std::string& formula, const OBCD& lower, const OBCD& upper) {
  // The pair bounds the region by the x axis and the curve.
  const std::string region = "{0," + formula + "}";
  StatServices().addDistShadedRegion(region.c_str(), lower, upper, kDistColour);
}

void Distribution::DrawDensityAtPoint(const std::string& formula, const std::string& xText) {
  const StatGraphServices& s = StatServices();
  s.setDistGraphFunction(formula.c_str(), kDistColour);
  const OBCD x = EvaluateText(xText);
  // The height is the calculated result, not the formula evaluated at x.
  s.plotDistPoint(x, ResultValue("prob"));
  WriteLabel("x=", xText);
  WriteLabel("y=", source_.ResultText("prob"));
}

void Distribution::DrawShadedArea(const std::string& formula, const std::string& lowerText,
                                  const std::string& upperText) {
  StatServices().setDistGraphFunction(formula.c_str(), kDistColour);
  // The bounds are evaluated for the shading, while the labels below show their texts unchanged.
  ShadeRegion(formula, EvaluateText(lowerText), EvaluateText(upperText));
  WriteLabel(std::string(shell::MessageTextOr(747, "Lower")) + "=", lowerText);
  WriteLabel(std::string(shell::MessageTextOr(748, "Upper")) + "=", upperText);
  WriteLabel("p=", source_.ResultText("prob"));
}

void Distribution::ShadeTestTails(const OBCD& s, int condition, const OBCD& low, const OBCD& high,
                                  const std::string& formula) {
  StatServices().setDistGraphFunction(formula.c_str(), kDistColour);
  switch (condition) {
    case 0: {
      // The absolute value keeps the tails apart whatever the sign: s = -1.5 shades low to -1.5
      // and 1.5 to high.
      const OBCD a = ObcdAbs(s);
      ShadeRegion(formula, low, ObcdNegate(a));
      ShadeRegion(formula, a, high);
      break;
    }
    case 1:
    case 52: ShadeRegion(formula, low, s); break;
    case 2:
    case 54: ShadeRegion(formula, s, high); break;
    case 53:
      ShadeRegion(formula, low, s);
      ShadeRegion(formula, s, high);
      break;
    default: break;
  }
}

std::unique_ptr<Distribution> CreateDistribution(int32_t kind, int32_t subtype, const DistValueSource& source) {
  switch (kind) {
    case kDistNormal: return std::make_unique<NormalDistribution>(subtype, source);
    case kDistT: return std::make_unique<TDistribution>(subtype, source);
    case kDistChi: return std::make_unique<ChiDistribution>(subtype, source);
    case kDistF: return std::make_unique<FDistribution>(subtype, source);
    case kDistAnova: return std::make_unique<AnovaDistribution>(subtype, source);
    case kDistBinomial:
    case kDistPoisson:
    case kDistGeo:
    case kDistHypGeo: return CreateDiscreteDistribution(kind, subtype, source);
    // An unknown kind gives null, which the caller has to check.
    default: return nullptr;
  }
}
