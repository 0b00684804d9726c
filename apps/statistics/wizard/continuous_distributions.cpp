/*
 * Builds density formulas as text from the wizard's arguments and results, then has the graph
 * window plot them with tails or intervals shaded and the values labelled. The normal, chi-square
 * and F classes set their own axis ranges in FillViewWindow, and draw methods that shade up to the
 * edges of view_ need it filled beforehand. The formulas come from generated templates whose slots
 * take argument texts. The regression test and ANOVA go another way: they prepare statistics graph
 * records and hand them to a separate window through ShowDistributionStatGraphs.
 */
#include "apps/statistics/wizard/continuous_distributions.h"

#include "apps/statistics/graphs/stat_graph_preparation.h"
#include "apps/statistics/wizard/generated/distribution_formulas.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "statistics/app/stat_graph_setting.h"
#include "statistics/distributions/beta_functions.h"
#include "storage/memory/element_variables.h"
#include "system/applications.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kStatGraphTableWindow = 3209;
// AnovaList positions run from 1 to this number and each has its own entry, so
// kStatGraphRecordCount must be at least one higher.
constexpr int kAnovaLists = 6;

OBCD Value(const char* text) { return EvaluateText(text); }

// The smallest and largest element of a real list; false for a missing or
// empty one.
bool ListRange(const std::string& folder, const std::string& name, OBCD* low, OBCD* high) {
  uint16_t count = 0;
  if (McsGetListSize(folder.c_str(), name.c_str(), nullptr, nullptr, nullptr, &count) != 0 || count == 0) return false;
  bool any = false;
  for (uint16_t i = 0; i < count; ++i) {
    OBCD v;
    uint8_t type = 0;
    // Elements that cannot be read or are not finite are passed over. If none is left the result
    // is false and low and high stay unwritten.
    if (McsReadListElement(folder.c_str(), name.c_str(), sizeof v, i, &type, &v) != 0) continue;
    if (BcdClassify(&v) != kBcdClassFinite) continue;
    // The first usable value seeds both ends; any is tested first so that low and high are not
    // compared before they are set. The list 3, -1, 7 takes low from 3 to -1 and high from 3 to 7.
    if (!any || ObcdLess(v, *low)) *low = v;
    if (!any || ObcdGreater(v, *high)) *high = v;
    any = true;
  }
  return any;
}

}  // namespace

// Ownership passes with the call whether or not the window opens, so a caller must neither use nor
// free the records afterwards.
void ShowDistributionStatGraphs(void* records) {
  auto table = static_cast<StatGraphRecords>(records);
  if (shell::CreateModuleWindow(kStatGraphTableWindow, nullptr, true, reinterpret_cast<intptr_t>(table)) == nullptr)
    FreeStatGraphRecords(table);
}

// ---- Normal ----------------------------------------------------------------

std::string NormalDistribution::MeanText() const {
  return subtype_ == 2 || subtype_ == 8 ? source_.ArgumentText("\xed\x72") : "0";
}

// Must test the same subtypes as MeanText(): a mean taken without its sigma would shift the curve
// but leave its width at 1.
std::string NormalDistribution::SigmaText() const {
  return subtype_ == 2 || subtype_ == 8 ? source_.ArgumentText("\xed\x78") : "1";
}

std::string NormalDistribution::DensityFormula() const {
  const std::string mu = MeanText(), sigma = SigmaText();
  // The values fill the template's slots in order, sigma twice, so a change to the slots of
  // kNormalFormula needs the same change here.
  return FormatFormula(kNormalFormula, {mu, sigma, sigma});
}

void NormalDistribution::FillViewWindow(ViewWindowRecord& r) {
  // The intervals draw nothing: the graph window gets the preset.
  if (subtype_ >= 4 && subtype_ <= 7) {
    Distribution::FillViewWindow(r);
    return;
  }
  const std::string mu = MeanText(), sigma = SigmaText();
  // Four sigmas to each side of the mean: mean 100 and sigma 15 give 40 to 160. The parentheses
  // keep a negative mean or a compound text whole inside the expression.
  const OBCD xmin = EvaluateText("-4*(" + sigma + ")+(" + mu + ")");
  const OBCD xmax = EvaluateText("4*(" + sigma + ")+(" + mu + ")");
  // The peak height 1/(√(2π)·σ); σ joined as a factor so that a number
  // text multiplies.
  const OBCD h = EvaluateText(std::string(kNormalPeakFormula) + "*(" + sigma + "))");
  // With sigma 1 the peak is about 0.399, so y runs from about -0.1 to 0.5. Both limits scale with
  // the peak, so a wide, flat curve fills the plot as well as a narrow one.
  SetRanges(r, xmin, xmax, ObcdFromInt(1), ObcdTimes(h, Value("-0.25")), ObcdTimes(h, Value("1.25")), Value("0.1"));
}

void NormalDistribution::DrawTest() {
  // The ends -4 and 4 are the window FillViewWindow gives the standard curve, so the shading
  // reaches the edges of the plot.
  ShadeTestTails(ResultValue("z"), source_.LastChoice(), ObcdFromInt(-4), ObcdFromInt(4), kNormalStandardFormula);
  WriteLabel("z=", source_.ResultText("z"));
  WriteLabel("p=", TestProbabilityText());
}

void NormalDistribution::DrawDensity() { DrawDensityAtPoint(DensityFormula(), source_.ArgumentText("x")); }

void NormalDistribution::DrawCumulative() {
  // The bounds are the standardised results, not the user's arguments, because the curve drawn
  // here is the standard one.
  DrawShadedArea(kNormalStandardFormula, source_.ResultText(shell::MessageTextOr(2077, "z Low")),
                 source_.ResultText(shell::MessageTextOr(2078, "z Up")));
}

void NormalDistribution::DrawInverse() {
  const std::string formula = DensityFormula();
  const std::string x1 = source_.ResultText("x\xec\xf1InvN");
  const int tail = source_.LastChoice();
  // Choice 53 has two results and shades the region between them; the other choices have one bound
  // and shade by tail.
  if (tail == 53) {
    const std::string x2 = source_.ResultText("x\xec\xf2InvN");
    // ShadeRegion is called directly on this path, so the curve is set here first, as in
    // DrawTwoSampleTest().
    StatServices().setDistGraphFunction(formula.c_str(), kDistColour);
    ShadeRegion(formula, EvaluateText(x1), EvaluateText(x2));
    WriteLabel("x1=", x1);
    WriteLabel("x2=", x2);
    return;
  }
  // The outer ends come from view_ instead of -4 and 4, since this curve lies on the scale of the
  // mean and sigma arguments.
  ShadeTestTails(EvaluateText(x1), tail, view_.xmin, view_.xmax, formula);
  WriteLabel("x1=", x1);
}

// ---- t ---------------------------------------------------------------------

std::string TDistribution::DensityFormula() const { return FormatFormula(kTFormula, {DegreesOfFreedomText()}); }

void TDistribution::DrawTest() {
  ShadeTestTails(ResultValue("t"), source_.LastChoice(), ObcdFromInt(-4), ObcdFromInt(4), DensityFormula());
  WriteLabel("t=", source_.ResultText("t"));
  WriteLabel("p=", TestProbabilityText());
}

void TDistribution::DrawDensity() { DrawDensityAtPoint(DensityFormula(), source_.ArgumentText("x")); }

void TDistribution::DrawCumulative() {
  DrawShadedArea(DensityFormula(), source_.ResultText(shell::MessageTextOr(2079, "t Low")),
                 source_.ResultText(shell::MessageTextOr(2080, "t Up")));
}

// Shows the data as a scatter plot with the fitted line over it. Returns 0 without drawing when X
// or Y names no list, 4 when no records are available, and otherwise the code of the preparation.
int32_t TDistribution::DrawRegressionTest() {
  std::string xFolder, xName, yFolder, yName, fFolder, fName;
  if (!source_.ListArgument(shell::MessageTextOr(2074, "XList"), &xFolder, &xName) ||
      !source_.ListArgument(shell::MessageTextOr(2075, "YList"), &yFolder, &yName))
    return 0;
  const bool frequency = source_.ListArgument(shell::MessageTextOr(2076, "Freq"), &fFolder, &fName);
  StatGraphRecords records = NewStatGraphRecords();
  if (records == nullptr) return 4;
  StatSysEntry entries[kStatGraphRecordCount - 1];
  // The whole array goes to the preparation though only entry 0 is filled in, so the others must
  // be switched off.
  for (int i = 0; i < kStatGraphRecordCount - 1; ++i) entries[i].on = 0;
  StatSysEntry& scatter = entries[0];
  scatter.on = 1;
  scatter.graphType = kStatGraphScatter;
  auto copy = [](char* to, const std::string& from) {
    // Writes at most 8 characters and the terminator. A longer name becomes empty instead of being
    // cut, as a cut name could match a different list.
    std::snprintf(to, 9, "%s", from.size() <= 8 ? from.c_str() : "");
  };
  copy(scatter.xFolder, xFolder);
  copy(scatter.xName, xName);
  copy(scatter.yFolder, yFolder);
  copy(scatter.yName, yName);
  copy(scatter.fFolder, frequency ? fFolder : "");
  copy(scatter.fName, frequency ? fName : "");
  // The entries fill the records from 1 on, which keeps record 0 free for the fitted line.
  const int32_t code = PrepareStatGraphsFromEntries(entries, records + 1, kStatGraphRecordCount - 1);
  if (code != 0) {
    FreeStatGraphRecords(records);
    return code;
  }
  // Graph 0: the fitted line.
  StatGraphSetting& line = *records[0];
  line.on = 1;
  line.graphType = kStatGraphLinearR;
  // Results a = 2 and b = 3 give "y=2*x+3".
  line.SetFormula(("y=" + source_.ResultText("a") + "*x+" + source_.ResultText("b")).c_str());
  OBCD xlo{}, xhi{}, ylo{}, yhi{};
  // The margins are a tenth of the x range and a fifth of the y range: x from 0 to 20 and y from 0
  // to 10 give a window of -2 to 22 by -2 to 12. If either list has no finite value, the stored
  // window stays as it is.
  if (ListRange(xFolder, xName, &xlo, &xhi) && ListRange(yFolder, yName, &ylo, &yhi)) {
    const OBCD dx = ObcdDivideByInt(ObcdMinus(xhi, xlo), 10), dy = ObcdDivideByInt(ObcdMinus(yhi, ylo), 5);
    // Loading first keeps the current axis scales, which SetRanges gets back unchanged. The store
    // has to come before the graph window is opened below.
    LoadViewWindowVariables(view_);
    SetRanges(view_, ObcdMinus(xlo, dx), ObcdPlus(xhi, dx), view_.xscl, ObcdMinus(ylo, dy), ObcdPlus(yhi, dy),
              view_.yscl);
    StoreViewWindowVariables(view_);
  }
  ShowDistributionStatGraphs(records);
  return 0;
}

// ---- chi-square ------------------------------------------------------------

OBCD ChiDistribution::RightEnd() const {
  const std::string df = DegreesOfFreedomText();
  // The right edge grows linearly with the degrees of freedom. FillViewWindow and DrawTest share
  // it, so the shaded tail ends where the window does.
  return EvaluateText(std::string(kChiViewSlopeFormula) + "*(" + df + ")+" + kChiViewOffsetFormula);
}

std::string ChiDistribution::DensityFormula() const {
  const std::string df = DegreesOfFreedomText();
  const std::string body = FormatFormula(kChiBodyFormula, {df});
  std::string constant = kChiConstantDf1Formula;
  // With one degree of freedom the density is unbounded at 0, and a ready constant replaces the
  // numerical integral. Otherwise the integral is evaluated anew on each call.
  if (!ObcdEqual(EvaluateText(df), 1)) {
    // The normalising constant is the density's own integral over x ≥ 0.
    constant = DistNumberText(EvaluateText("\xee\x53(" + body + ",x,0,\xee\x05," + kChiToleranceFormula + ")"));
  }
  // The ")" after the constant closes a parenthesis that the head formula leaves open.
  return std::string(kChiHeadFormula) + constant + ")*" + body + kChiDomainFormula;
}

void ChiDistribution::FillViewWindow(ViewWindowRecord& r) {
  SetRanges(r, ObcdZero(), RightEnd(), ObcdFromInt(1), Value("-0.15"), Value("0.5"), ObcdFromInt(1));
}

void ChiDistribution::DrawTest() {
  const char* chi = "\xed|\xed\xf2";
  // The tail is fixed at 2 here instead of being read from LastChoice(), so an earlier choice has
  // no effect on the shading.
  ShadeTestTails(ResultValue(chi), 2, ObcdZero(), RightEnd(), DensityFormula());
  WriteLabel(std::string(chi) + "=", source_.ResultText(chi));
  WriteLabel("p=", TestProbabilityText());
}

void ChiDistribution::DrawDensity() { DrawDensityAtPoint(DensityFormula(), source_.ArgumentText("x")); }

void ChiDistribution::DrawCumulative() {
  DrawShadedArea(DensityFormula(), source_.ArgumentText(shell::MessageTextOr(747, "Lower")),
                 source_.ArgumentText(shell::MessageTextOr(748, "Upper")));
}

// ---- F ---------------------------------------------------------------------

std::string FDistribution::DensityFormula() const {
  const std::string n = source_.ArgumentText("n:df"), d = source_.ArgumentText("d:df");
  const std::string logPart = FormatFormula(kFLogFormula, {n, d, n, d, d, n});
  std::string beta = kFBetaPiFormula;
  // The test compares texts, so only "1.0" for both takes the shortcut, where B(1/2, 1/2) is π. A
  // plain "1" goes through StatLnBeta and comes to the same value.
  if (n != "1.0" || d != "1.0") {
    // log10 B(n/2, d/2) from the engine's natural logarithm of beta.
    const OBCD a = ObcdDivideByInt(EvaluateText(n), 2), b = ObcdDivideByInt(EvaluateText(d), 2);
    OBCD lnBeta;
    StatLnBeta(&a, &b, &lnBeta);
    // Dividing by ln(10) turns the natural logarithm into the base 10 one that the power of ten
    // needs. For 4 and 2 degrees of freedom B(2, 1) is 0.5, so the term is about -0.301 and
    // subtracting it doubles the density.
    beta = "(" + DistNumberText(lnBeta) + "/ln(10))";
  }
  return "10^(" + logPart + "-" + beta + ")" + kFDomainFormula;
}

void FDistribution::FillViewWindow(ViewWindowRecord& r) {
  // The right edge of 5 stays inside the formula's domain, which ends at 6.
  SetRanges(r, ObcdZero(), ObcdFromInt(5), ObcdFromInt(1), Value("-0.6"), Value("2.0"), ObcdFromInt(1));
}

void FDistribution::DrawTwoSampleTest() {
  const std::string formula = DensityFormula();
  const std::string fLabel = shell::MessageTextOr(1070, "F");
  const OBCD f = ResultValue(fLabel);
  StatServices().setDistGraphFunction(formula.c_str(), kDistColour);
  const OBCD left = view_.xmin, right = view_.xmax;
  switch (source_.LastChoice()) {
    case 1: ShadeRegion(formula, left, f); break;
    case 2: ShadeRegion(formula, f, right); break;
    default: {
      // A two-sided test shades beyond both f and 1/f. Taking the smaller and the larger makes the
      // order irrelevant: f = 2.5 and f = 0.4 both shade 0 to 0.4 and 2.5 to 5.
      const OBCD inverse = ObcdIntDivide(1, f);
      ShadeRegion(formula, left, ObcdMin(f, inverse));
      ShadeRegion(formula, ObcdMax(f, inverse), right);
      break;
    }
  }
  WriteLabel("F=", source_.ResultText(fLabel));
  WriteLabel("p=", TestProbabilityText());
}

void FDistribution::DrawDensity() { DrawDensityAtPoint(DensityFormula(), source_.ArgumentText("x")); }

void FDistribution::DrawCumulative() {
  DrawShadedArea(DensityFormula(), source_.ArgumentText(shell::MessageTextOr(747, "Lower")),
                 source_.ArgumentText(shell::MessageTextOr(748, "Upper")));
}

// ---- one-way ANOVA ---------------------------------------------------------

int32_t AnovaDistribution::Run() {
  StatGraphRecords records = NewStatGraphRecords();
  if (records == nullptr) return 4;
  StatSysEntry entries[kStatGraphRecordCount - 1];
  for (int i = 0; i < kStatGraphRecordCount - 1; ++i) entries[i].on = 0;
  for (int position = 1; position <= kAnovaLists; ++position) {
    std::string folder, name;
    // A position without a list, or with a name over 8 characters, leaves its entry off; later
    // lists keep their own places.
    if (!source_.AnovaList(position, &folder, &name) || folder.size() > 8 || name.size() > 8) continue;
    StatSysEntry& e = entries[position - 1];
    e.on = 1;
    e.graphType = kStatGraphMedBox;
    std::snprintf(e.xFolder, sizeof e.xFolder, "%s", folder.c_str());
    std::snprintf(e.xName, sizeof e.xName, "%s", name.c_str());
    // Empty frequency names mean that the box plot has no frequency list.
    e.fFolder[0] = e.fName[0] = '\0';
  }
  // Record 0 gets no graph here, as the entries start at record 1 just as in the regression test.
  // On failure the records are still owned here and must be freed.
  const int32_t code = PrepareStatGraphsFromEntries(entries, records + 1, kStatGraphRecordCount - 1);
  if (code != 0) {
    FreeStatGraphRecords(records);
    return code;
  }
  ShowDistributionStatGraphs(records);
  return 0;
}
