/*
 * Turns a function text into the x values a summary table is built on and, when the range is
 * automatic, into the outer bounds of that table. Most data travels as calculator text: queries
 * are assembled as strings, and their list results are cut apart and joined again. Candidates come
 * from solving for zeros and poles or from a stored list, are cut to an x range, tested by
 * evaluating the function there, and completed by SetRange. The local outsideMark carries from the
 * collecting step to SetRange which ends of the View Window gave no real value.
 */
#include "apps/graphtable/summary/summary_analysis.h"

#include <cstring>

#include "apps/graphtable/summary/summary_evaluation.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/view_window_record.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "statistics/numeric/bounded_solver.h"
#include "storage/memory/element_variables.h"
#include "system/busy_state.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

constexpr uint16_t kTokenPiecewise = 0xE0A7;
constexpr uint16_t kTokenTrigToExp = 0xE08A;
constexpr uint16_t kTokenArcLen = 0xE026;
constexpr uint16_t kTokenConstn = 0xE0A9;
constexpr int32_t kNoSolution = 18;
constexpr int32_t kTimeOut = 29;
constexpr int32_t kReadListFailed = 4;
constexpr int32_t kTooManyPoints = 9;
// Setup byte 11: where the x values come from (0 the function, 1-6 list1 to
// list6, 7 a chosen list when setup byte 12 is 1); byte 2 the angle unit.
constexpr uint32_t kSetupXSource = 11;
constexpr uint32_t kSetupChosenList = 12;
constexpr uint32_t kSetupAngle = 2;
constexpr uint32_t kListNameSize = 12;
constexpr uint32_t kNameLength = 8;

// The solution list of a solve query: 0 with *list "{x=...}" or "" for none,
// or the code. noSolutionOnly: only "No Solution" counts as no solutions.
int32_t SolveForX(const std::string& query, bool noSolutionOnly, std::string* list) {
  // The mark is reset before the query so that the check afterwards speaks of this query alone. A
  // result that needed the numeric solver is refused even when its status is 0, and Break is
  // tested first so that it reaches the caller as itself.
  list->clear();
  NumSolveResetUsed();
  std::string shown;
  const int32_t status = EvaluateSummaryQuery(query, true, &shown);
  if (status == kSummaryBreak) return kSummaryBreak;
  if (NumSolveWasUsed() != 0) return kSummaryCantSolve;
  if (status == 0 && shown.compare(0, 3, "{x=") == 0) {
    *list = shown;
    return 0;
  }
  if (status == kNoSolution || (status == 0 && shown == "No Solution")) return 0;
  // The queries for f′ and f″ pass false, so a time-out there counts as no solutions and the
  // analysis goes on; the pole query passes true, and the same time-out ends it with
  // kSummaryCantSolve.
  if (status == kTimeOut && !noSolutionOnly) return 0;
  return kSummaryCantSolve;
}

// Two brace lists joined into one.
void MergeLists(std::string* into, const std::string& more) {
  // The closing brace of the first list and the opening brace of the second are dropped: "{x=1}"
  // and "{x=2}" become "{x=1,x=2}". An empty text stands for no solutions and leaves the other
  // list as it is.
  if (more.empty()) return;
  if (into->empty()) *into = more;
  else *into = into->substr(0, into->size() - 1) + "," + more.substr(1);
}

int32_t IntegerOfQuery(const std::string& query) {
  std::string shown;
  // A failure gives 0, which callers counting elements take as an empty list.
  if (EvaluateSummaryQuery(query, false, &shown) != 0) return 0;
  int32_t status = 0, n = 0;
  OBCD value = EvaluateTextAtZero(shown, &status);
  if (status != 0 || BcdToInt32(&value, &n) != 0) return 0;
  return n;
}

int32_t DerivativeOf(const std::string& f, int order, std::string* out) {
  const int32_t status =
      EvaluateSummaryQuery("simplify(diff(" + f + ",x," + std::to_string(order) + "))", true, out);
  if (status == kSummaryBreak) return kSummaryBreak;
  // A result still starting with "dif" is the derivative query handed back unsolved, so it counts
  // as a failure although the status is 0.
  if (status != 0 || out->empty() || out->compare(0, 3, "dif") == 0) return kSummaryCantSolve;
  return 0;
}

// A name element of "StupList" (12 bytes, used as 8).
int32_t ReadChosenListName(uint32_t index, std::string* out) {
  char name[kListNameSize + 1] = {};
  uint8_t type = 0;
  if (McsReadListElement("system", "StupList", kListNameSize, index, &type, name) != 0) return kReadListFailed;
  // Cuts the 12 byte element after its first 8 characters; a name that fills all 8 still ends in a
  // zero.
  name[kNameLength] = 0;
  out->assign(name);
  return 0;
}

// The index counts from 0 here, while the subList queries count from 1.
std::string ElementText(const std::string& list, int32_t index) {
  QVString element;
  ListElementText(&element, QVString(list.c_str()), index);
  return element.Text();
}

bool IsFiniteNumber(const OBCD& x) { return BcdClassify(&x) == kBcdClassFinite; }

// The status is dropped, so this is only for texts known to evaluate: the literal below and list
// elements that already passed the evaluation loop of AnalyseSummaryFunction.
OBCD NumberOfText(const char* text) {
  int32_t status = 0;
  return EvaluateTextAtZero(text, &status);
}

// The candidates of the function's own points: zeros of f′ (and f″), the
// poles, and with autoRange 0 the View Window's ends where f is real.
int32_t CollectCriticalPoints(const std::string& f, SummaryAnalysis* out, bool secondOn, uint32_t autoRange,
                              uint32_t* outsideMark) {
  std::string points, more;
  if (int32_t code = SolveForX("solve(" + out->derivative + ",x)", false, &points)) return code;
  if (secondOn) {
    if (int32_t code = SolveForX("solve(" + out->secondDerivative + ",x)", false, &more)) return code;
    MergeLists(&points, more);
  }
  if (int32_t code = SolveForX("solve(denominator(tCollect(" + f + ")),x)", true, &more)) return code;
  MergeLists(&points, more);
  // The list stays open while it grows, each value followed by a comma, as in "{1,2,". The caller
  // turns the last comma into the closing brace, and a lone "{" tells it that nothing was found.
  out->xList = "{";
  const int32_t count = points.empty() ? 0 : IntegerOfQuery("dim(" + points + ")");
  for (int32_t i = 1; i <= count; ++i) {
    std::string element;
    const std::string index = std::to_string(i);
    if (EvaluateSummaryQuery("subList(" + points + "," + index + "," + index + ")", false, &element) ==
        kSummaryBreak)
      return kSummaryBreak;
    // A one-element list such as "{x=2}" loses its first three characters, and its brace becomes
    // the comma, giving "2,". An element like "{x=x}", true for every x, names no point and is
    // skipped.
    if (element.compare(0, 3, "{x=") == 0 && element.size() > 3 && element[3] != 'x') {
      out->xList += element.substr(3);
      out->xList.back() = ',';
    }
  }
  if (autoRange == 0) {
    ViewWindowRecord view{};
    LoadViewWindowVariables(view);
    const std::string ends[2] = {FullNumberText(view.xmin), FullNumberText(view.xmax)};
    for (uint32_t k = 0; k < 2; ++k) {
      // The mark adds 1 for a left end without a real value and 2 for a right end, so 3 means
      // both.
      if (IsRealAt(f, ends[k]) != 0) out->xList += ends[k] + ",";
      else *outsideMark += k + 1;
    }
  }
  return 0;
}

// The table's range once the points are collected: with the automatic
// range, their span widened by one spacing at each end (7.7 either side of a
// single point, kept where the function is real); with the View Window's,
// fewer than two points completed by the ends of the real domain inside it.
int32_t SetRange(const std::string& f, SummaryAnalysis* out, uint32_t autoRange, uint32_t outsideMark) {
  if (autoRange != 0) {
    if (out->count == 0) return kSummaryCantSolve;
    const OBCD first = NumberOfText(ElementText(out->xList, 0).c_str());
    const OBCD last = NumberOfText(ElementText(out->xList, out->count - 1).c_str());
    if (out->count >= 2) {
      // The spacing is the average distance between neighbours. For the points 1, 3 and 5 it is (5
      // − 1) / 2 = 2, so the bounds become −1 and 7.
      const OBCD d = ObcdDivideByInt(ObcdMinus(last, first), out->count - 1);
      out->left = ObcdMinus(first, d);
      out->right = ObcdPlus(last, d);
      return 0;
    }
    const OBCD seven = NumberOfText("7.7");
    OBCD left = ObcdMinus(first, seven), right = ObcdPlus(first, seven);
    // A point at 2 gives −5.7 to 9.7. If f is not real at a bound, bisection between it and the
    // point finds the edge of the real domain, and the end on the point's side (hi on the left, lo
    // on the right) is the one kept.
    if (IsRealAt(f, FullNumberText(left)) == 0) {
      OBCD lo = left, hi = first;
      if (BisectRealBoundary(f, &lo, &hi, 0) == 0) return kSummaryCantSolve;
      left = hi;
    }
    if (IsRealAt(f, FullNumberText(right)) == 0) {
      OBCD lo = first, hi = right;
      if (BisectRealBoundary(f, &lo, &hi, 1) == 0) return kSummaryCantSolve;
      right = lo;
    }
    out->left = left;
    out->right = right;
    return 0;
  }
  ViewWindowRecord view{};
  LoadViewWindowVariables(view);
  // Two points already span an interval, so the list stays as it is; left and right are not
  // written with the View Window's range.
  if (out->count >= 2) return 0;
  if (out->count == 1) {
    const std::string t = ElementText(out->xList, 0);
    const OBCD p = NumberOfText(t.c_str());
    std::string list = "{";
    int32_t count = 1;
    // A side is searched unless the mark says that only the opposite end failed. For √x in a
    // window from −6.3 to 6.3 the mark is 1; if 6.3 is the only point kept, the left search adds
    // the domain edge near 0 and the list grows to two points.
    if (outsideMark == 1 || outsideMark == 0 || outsideMark == 3) {
      OBCD lo = view.xmin, hi = p;
      if (outsideMark != 2 && BisectRealBoundary(f, &lo, &hi, 0) != 0) {
        list += FullNumberText(hi) + ",";
        ++count;
      }
    }
    list += t;
    if (outsideMark == 2 || outsideMark == 0 || outsideMark == 3) {
      OBCD lo = p, hi = view.xmax;
      if (BisectRealBoundary(f, &lo, &hi, 1) != 0) {
        list += "," + FullNumberText(lo);
        ++count;
      }
    }
    out->xList = list + "}";
    out->count = count;
    return 0;
  }
  OBCD q{};
  // Without any point, some x with a real value is needed first, as bisection must start from one
  // real and one unreal side.
  if (FindRealPoint(f, view.xmin, view.xmax, &q) == 0) return kSummaryCantSolve;
  std::string list = "{";
  int32_t count = 0;
  OBCD lo = view.xmin, hi = q;
  if (BisectRealBoundary(f, &lo, &hi, 0) != 0) {
    list += FullNumberText(hi);
    ++count;
  }
  lo = q;
  hi = view.xmax;
  if (BisectRealBoundary(f, &lo, &hi, 1) != 0) {
    list += (count > 0 ? "," : "") + FullNumberText(lo);
    ++count;
  }
  // Both searches may fail, which leaves "{}" and count 0; BuildSummary answers that with
  // kSummaryCantSolve.
  out->xList = list + "}";
  out->count = count;
  return 0;
}

}  // namespace

int32_t AnalyseSummaryFunction(std::string* f, SummaryAnalysis* out, uint32_t* autoRange, bool secondOn) {
  std::string tokens;
  if (!TokenTextOf(*f, &tokens)) return kSummaryCantSolve;
  if (TokenTextHolds(tokens, kTokenPiecewise) || TokenTextHolds(tokens, kTokenTrigToExp)) return kSummaryCantSolve;
  if (TokenTextHolds(tokens, kTokenArcLen)) {
    std::string evaluated;
    // The evaluated text replaces the caller's f for all later steps. If the evaluation fails
    // without a Break, f stays unchanged and the analysis goes on with it.
    const int32_t status = EvaluateSummaryQuery(*f, false, &evaluated);
    if (status == kSummaryBreak) return kSummaryBreak;
    if (status == 0 && !evaluated.empty()) *f = evaluated;
  }
  *autoRange = GetViewWindowStateFlag();
  shell::BusyBegin();
  // The derivatives go straight into *out, so a caller can still read them after a later step
  // fails.
  if (int32_t code = DerivativeOf(*f, 1, &out->derivative)) return code;
  out->secondDerivative.clear();
  if (secondOn)
    if (int32_t code = DerivativeOf(*f, 2, &out->secondDerivative)) return code;

  uint32_t outsideMark = 0;
  const uint8_t source = shell::GetSetupFlag(kSetupXSource);
  // Values from a list force the automatic range, even when the View Window state flag was 0.
  // xList then holds the name of a list instead of a brace text, until the range query below
  // replaces it by values.
  if (source != 0) {
    *autoRange = 1;
    if (source == 7 && shell::GetSetupFlag(kSetupChosenList) == 1) {
      std::string folder, name;
      if (int32_t code = ReadChosenListName(2, &folder)) return code;
      if (int32_t code = ReadChosenListName(3, &name)) return code;
      out->xList = folder + "\\" + name;
    } else {
      out->xList = "list" + std::to_string(static_cast<int>(source));
    }
  } else {
    if (int32_t code = CollectCriticalPoints(*f, out, secondOn, *autoRange, &outsideMark)) return code;
    // With the automatic range this ends in kSummaryCantSolve; with the View Window's, SetRange
    // still looks for the real domain inside the window.
    if (out->xList == "{") {
      out->count = 0;
      return SetRange(*f, out, *autoRange, outsideMark);
    }
    out->xList.back() = '}';
  }

  // The points in range, in order.
  std::string ranged;
  if (*autoRange != 0) {
    // The literals are split after \x03 because a hex escape swallows all hex digits that follow,
    // so "100" must start a new literal.
    int32_t status = EvaluateSummaryQuery("rangeAppoint(" + out->xList + ",-1\xee\x03" "100,1\xee\x03" "100)",
                                          false, &ranged);
    if (status == kSummaryBreak) return kSummaryBreak;
    // An answer that does not begin with a brace is no list. The query is then tried once more
    // with a narrower range picked by the angle unit, for instance −540 to 540 for unit 0.
    if (status != 0 || ranged.compare(0, 1, "{") != 0) {
      const uint8_t unit = shell::GetSetupFlag(kSetupAngle);
      const char* range = unit == 0 ? "-540,540)" : unit == 2 ? "-600,600)" : "-3\xee\x04,3\xee\x04)";
      status = EvaluateSummaryQuery("rangeAppoint(" + out->xList + "," + range, false, &ranged);
      if (status == kSummaryBreak) return kSummaryBreak;
    }
    if (status != 0 || ranged.compare(0, 1, "{") != 0) return kSummaryCantSolve;
  } else {
    ViewWindowRecord view{};
    LoadViewWindowVariables(view);
    const int32_t status = EvaluateSummaryQuery(
        "rangeAppoint(" + out->xList + "," + FullNumberText(view.xmin) + "," + FullNumberText(view.xmax) + ")",
        false, &ranged);
    if (status == kSummaryBreak) return kSummaryBreak;
    std::string rangedTokens;
    // A list still holding the kTokenConstn token is refused as well, since its elements are not
    // plain numbers.
    if (status != 0 || ranged.compare(0, 1, "{") != 0 ||
        (TokenTextOf(ranged, &rangedTokens) && TokenTextHolds(rangedTokens, kTokenConstn)))
      return kSummaryCantSolve;
  }
  out->xList = ranged;

  // The points where f can be evaluated.
  const int32_t count = IntegerOfQuery("dim(" + out->xList + ")");
  std::string kept = "{";
  int32_t keptCount = 0;
  for (int32_t e = 0; e < count; ++e) {
    const std::string element = ElementText(out->xList, e);
    int32_t status = 0;
    const OBCD x = EvaluateTextAtZero(element, &status);
    // Elements without a finite value, or where f cannot be evaluated, are left out and the rest
    // kept; only a Break ends the loop early.
    if (status != 0 || !IsFiniteNumber(x)) continue;
    OBCD y{};
    const int32_t code = EvaluateSummaryQueryNumber(*f + "|x=" + element, &y);
    if (code == kSummaryBreak) return kSummaryBreak;
    if (code != 0) continue;
    kept += (keptCount > 0 ? "," : "") + element;
    ++keptCount;
  }
  out->xList = kept + "}";
  out->count = keptCount;
  // Exactly 30 points pass, 31 do not. Checking before SetRange is enough, because that adds
  // points only to a list of none or one.
  if (keptCount > kSummaryMaxPoints) return kTooManyPoints;
  return SetRange(*f, out, *autoRange, outsideMark);
}

}  // namespace graphtable
