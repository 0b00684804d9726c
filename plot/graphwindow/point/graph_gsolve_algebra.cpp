// The G-Solve commands answered by the algebra kernel: the inflection
// points of a function of x, the candidates solving its second derivative
// inside the window with a change of sign there; and fMax and fMin, the
// extrema of the function over the window's x range.
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "storage/objects/qv_string.h"

namespace {

constexpr uint32_t kBreakCode = 1, kNoSolution = 18, kNotFoundCode = 21, kCantSolveCode = 27;
constexpr uint16_t kRightArrow = 609;

// The kernel's answer text to a calculator text, evaluated internally as an
// application's evaluation: 0, 1 for Break, or the kernel's code. The held
// name (the graph's variable) stays symbolic whatever is stored under it,
// so a number stored in x changes no search; the text is evaluated in the
// angle unit, as the graph is drawn and as Main evaluates it, so that a
// search of sin(x) in degrees finds degrees.
uint32_t KernelAnswer(const std::string& text, std::string* answer, const char* held = "x") {
  const uint8_t internal = CasGetInternalEvaluation();
  CasSetInternalEvaluation(1);
  CasEnterAppEvaluation();
  int32_t status = 0;
  uint32_t errorPos = 0;
  QVExpression expression(QVString(text.c_str()), &status, 0, &errorPos, 1);
  QVString out;
  int32_t printStatus = 0;
  if (status == 0) {
    const bool bound = CasGuard([&] { CasBindName(held); }) == 0;
    expression.EvaluateInAngleUnit();
    if (bound) CasUnbindName(held);
    // A result word (an error, "No Solution") answers its code, no text.
    if (expression.GetOpcode() == kOpResultWord) {
      status = static_cast<int32_t>(CasResultWordCode(CasTreeFromAppHeap(expression.GetTree())));
      CasHeapReset();
      if (status == 0) status = static_cast<int32_t>(kCantSolveCode);
    } else {
      expression.GetText(&out, &printStatus);
      // "No Solution" comes back as its text.
      char none[64] = {};
      CasErrorTextBounded(none, sizeof none, kNoSolution);
      if (out.Text() != nullptr && std::strcmp(out.Text(), none) == 0) {
        status = static_cast<int32_t>(kNoSolution);
        out = QVString();
      }
    }
  }
  CasLeaveAppEvaluation();
  CasSetInternalEvaluation(internal);
  *answer = out.Text() != nullptr ? out.Text() : "";
  return static_cast<uint32_t>(status);
}

bool StartsWithSolution(const std::string& text) { return text.size() > 3 && text.compare(0, 3, "{x=") == 0; }

}  // namespace

uint32_t GraphPlotEngine::FindInflectionByAlgebra(uint16_t key, OBCD* x, bool first) {
  if (point_ == nullptr) return kNotFoundCode;
  GraphPointState& p = *point_;
  const PlotGraphRecord* g = Graph(p.analysedGraph);
  if (g == nullptr) return kNotFoundCode;
  std::string f;
  if (!DetokeniseGraphText(g->text, &f)) return kCantSolveCode;
  std::string second;
  uint32_t code = KernelAnswer("simplify(diff(" + f + ",x,2))", &second);
  if (code == kBreakCode) return kBreakCode;
  if (code != 0 || second.empty() || second.compare(0, 3, "dif") == 0) return kCantSolveCode;
  if (second.find('x') == std::string::npos) return kNotFoundCode;
  SolveWarningReset();
  std::string solutions;
  code = KernelAnswer("solve(" + second + ",x)", &solutions);
  if (code == kBreakCode) return kBreakCode;
  if (SolveWarningFlag() != 0) return kCantSolveCode;
  if (code == kNoSolution) return kNotFoundCode;
  if (code != 0 || !StartsWithSolution(solutions)) return kCantSolveCode;
  std::string inside;
  code = KernelAnswer("rangeAppoint(" + solutions + "," + ObcdFullText(viewWindow_.xmin) + "," +
                          ObcdFullText(viewWindow_.xmax) + ")",
                      &inside);
  if (code == kBreakCode) return kBreakCode;
  if (code == kNoSolution) return kNotFoundCode;
  if (code != 0 || inside.empty()) return kCantSolveCode;
  std::string countText;
  if (KernelAnswer("dim(" + inside + ")", &countText) != 0 || countText.empty()) return kNotFoundCode;
  const int count = std::atoi(countText.c_str());
  std::vector<std::string> candidates;
  for (int i = 1; i <= count; ++i) {
    std::string one;
    const std::string n = std::to_string(i);
    if (KernelAnswer("subList(" + inside + "," + n + "," + n + ")", &one) != 0 || one.empty()) return kCantSolveCode;
    const size_t close = one.find('}');
    if (StartsWithSolution(one) && one[3] != 'x' && close != std::string::npos) candidates.push_back(one.substr(3, close - 3));
  }
  p.graph = static_cast<int32_t>(candidates.size());
  const bool right = key == kRightArrow;
  for (;;) {
    if (right && p.element >= static_cast<int32_t>(candidates.size()) - 1) return first ? kNotFoundCode : 0;
    if (!right && p.element < 1) return 0;
    p.element += right ? 1 : -1;
    OBCD candidate{};
    if (EvaluateInputText(candidates[static_cast<size_t>(p.element)].c_str(), &candidate, 1) != 0)
      return kCantSolveCode;
    OBCD y{};
    if (EvaluateGraphText(g->text, "x", candidate, static_cast<uint32_t>(p.analysedElement), &y) != 0 ||
        !IsFiniteValue(y))
      continue;
    OBCD delta{}, below{}, above{};
    DifferenceStep(candidate, &delta);
    const std::string at = "approx((" + second + ")|x=";
    if (EvaluateInputText((at + ObcdFullText(NormalisedBcd(ObcdMinus(candidate, delta))) + ")").c_str(), &below, 1) != 0 ||
        EvaluateInputText((at + ObcdFullText(NormalisedBcd(ObcdPlus(candidate, delta))) + ")").c_str(), &above, 1) != 0)
      continue;
    const bool change = (ObcdLess(below, 0) != 0 && ObcdGreater(above, 0) != 0) ||
                        (ObcdGreater(below, 0) != 0 && ObcdLess(above, 0) != 0);
    if (change) {
      *x = candidate;
      return 0;
    }
  }
}

uint32_t GraphPlotEngine::FindFunctionExtremumByAlgebra(uint32_t command, uint16_t key, OBCD* searchPosition,
                                                        OBCD* result) {
  const GraphPointState empty;
  const GraphPointState& p = point_ != nullptr ? *point_ : empty;
  const PlotGraphRecord* g = Graph(p.analysedGraph);
  if (g == nullptr) return kNotFoundCode;
  std::string display;
  if (!DetokeniseGraphText(g->text, &display)) return kNotFoundCode;
  const bool firstSearch = key == 0, right = firstSearch || key == kRightArrow;
  OBCD limit{};
  ScanStartValue(command, firstSearch ? kRightArrow : key, &limit);
  const OBCD h = NormalisedBcd(ObcdDivideByInt(viewWindow_.xdot, 2));
  const OBCD c = *searchPosition;
  const OBCD compare = firstSearch ? c : right ? NormalisedBcd(ObcdPlus(c, h)) : NormalisedBcd(ObcdMinus(c, h));
  std::string answer;
  const std::string name = command == kCmdFMax ? "fmax(" : "fmin(";
  if (KernelAnswer("approx(" + name + display + ",x," + ObcdFullText(viewWindow_.xmin) + "," +
                       ObcdFullText(viewWindow_.xmax) + "))",
                   &answer) != 0 ||
      answer.size() < 2 || answer.front() != '{' || answer.back() != '}')
    return kNotFoundCode;
  // The x of each extremum, in the answer's order.
  std::vector<OBCD> xs;
  size_t at = 1;
  while (at < answer.size() - 1) {
    size_t end = answer.find(',', at);
    if (end == std::string::npos) end = answer.size() - 1;
    const std::string element = answer.substr(at, end - at);
    if (element.compare(0, 2, "x=") == 0) {
      OBCD x{};
      if (EvaluateInputText(element.substr(2).c_str(), &x, 1) != 0) return kNotFoundCode;
      xs.push_back(x);
    }
    at = end + 1;
  }
  if (xs.empty()) return kNotFoundCode;
  OBCD chosen = xs.front();
  if (xs.size() > 1) {
    // A step passes the extremum it starts from even when that lies
    // exactly half a dot from the search position (then the comparison
    // position falls on it); the first search takes one at xmin itself.
    const auto passed = [&](const OBCD& at) {
      if (right) return firstSearch ? ObcdLess(at, compare) != 0 : ObcdGreater(at, compare) == 0;
      return ObcdLess(at, compare) == 0;
    };
    if (right) {
      size_t i = 0;
      while (i + 1 < xs.size() && passed(xs[i])) ++i;
      chosen = xs[i];
    } else {
      size_t i = xs.size() - 1;
      while (i > 0 && passed(xs[i])) --i;
      chosen = xs[i];
    }
  }
  if (!IsFiniteValue(chosen)) return kNotFoundCode;
  *result = chosen;
  // The search position past the result in the search direction, and back
  // one step when that passes the limit.
  OBCD position = c;
  for (int i = 0; i < 100000 && (right ? ObcdGreater(position, chosen) == 0 : ObcdLess(position, chosen) == 0); ++i)
    position = NormalisedBcd(right ? ObcdPlus(position, h) : ObcdMinus(position, h));
  if (right ? ObcdGreater(position, limit) != 0 : ObcdLess(position, limit) != 0)
    position = NormalisedBcd(right ? ObcdMinus(position, h) : ObcdPlus(position, h));
  *searchPosition = position;
  return 0;
}

uint32_t GraphPlotEngine::ComputeSlopeAtPoint(int32_t graph, GraphPointState& point, int32_t element) {
  const PlotGraphRecord* g = Graph(graph);
  if (g == nullptr) return kNotFoundCode;
  const bool ofY = (g->typeFlags & kGraphFunctionOfY) != 0;
  auto finish = [&](uint32_t code) {
    WriteCursorVariable(kCursorX, point.x);
    WriteCursorVariable(kCursorY, point.y);
    return code;
  };
  if (!IsFiniteValue(point.x) || !IsFiniteValue(point.y)) {
    BcdSetUndefined(&point.slope);
    BcdSetUndefined(&point.dxdy);
    return finish(0);
  }
  const uint32_t c = point.command;
  if (c == 3022 || c == 3230 || c == 3231) {
    std::string display;
    if (!DetokeniseGraphText(g->text, &display)) return finish(kCantSolveCode);
    char at[64] = {};
    ObcdToTextNormal(ofY ? &point.y : &point.x, at, 1);
    std::string answer;
    // The slope is f' at the point whatever x (or y) holds.
    const uint32_t code = KernelAnswer("diff(" + display + (ofY ? ",y,1," : ",x,1,") + at + ")",
                                       &answer, ofY ? "y" : "x");
    if (code == kBreakCode) return finish(kBreakCode);
    if (answer == "Undefined") return finish(kCantSolveCode);
    if (c != 3022) {
      OBCD slope{};
      if (code != 0 || answer.compare(0, 5, "diff(") == 0 || EvaluateInputText(answer.c_str(), &slope, 1) != 0)
        return finish(kCantSolveCode);
      (ofY ? point.dxdy : point.slope) = slope;
      return finish(0);
    }
  }
  return finish(SlopeOfFunctionAt(point, graph, element));
}

uint32_t GraphPlotEngine::ComputeDerivativeForGraph(int32_t graph, GraphPointState& point, int32_t element) {
  const PlotGraphRecord* g = Graph(graph);
  if (g == nullptr) return 0;
  if ((g->typeFlags & (kGraphFunctionOfX | kGraphFunctionOfY | kGraphEvaluatedInX)) != 0)
    return ComputeSlopeAtPoint(graph, point, element);
  if ((g->typeFlags & kGraphInT) != 0)
    return (g->typeFlags & kGraphParametric) != 0 ? SlopeOfParametricCurveAt(point, graph, element)
                                                  : SlopeOfPolarCurveAt(point, graph, element);
  return 0;
}
