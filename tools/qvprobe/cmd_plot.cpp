// `qvprobe plot`: the plot framework headless, one operation a line.
//
//   world L T R B XMIN XMAX YMIN YMAX stretched|equal   sx=… sy=… ox=… oy=…
//   toscreen X Y                 x=… y=… overflowed=0|1 (the flag of this conversion)
//   toworld PX PY                x=… y=…
//   clip X1 Y1 X2 Y2             visible=0|1 X1 Y1 X2 Y2 (against the world rectangle)
//   label X Y POSITION           position=P (POSITION 0 to 8, or `point`)
//   labelangle A                 position=P
//   range F LO HI STEP           min=… max=…
//   derivative F X ORDER         value=…
//   lagrange X1 Y1 … at X        value=… correction=…
//   walk F LO HI STEP shared|plain   one `window T0 T1 T2` line a step
//   root F LO HI                 code=C x=… (tolerances 1e-10)
//   extremum F LO HI SENSE       code=C x=… y=… (SENSE 1 maximum, -1 minimum)
//   defined F LO HI              low=… high=…
// (the finders' numbers rounded to 10 significant digits)
//   nicescale LO HI              scale=… (the tick spacing of the range)
//   ticks LO HI SCALE labels|plain   ticks=T1,T2,… labelled=…
//   cache reset                  ok
//   cache segment X1 Y1 X2 Y2    ok, or full
//   cache list                   points=N, then one `segment X1 Y1 X2 Y2` line each
//   fit simple F LO HI           x=LOW HIGH y=LOW HIGH: the ranges after FitToCurve
//   fit parametric F G LO HI     (x = F, y = G in t over [LO, HI])
//   fit polar F LO HI            (r = F in θ over [LO, HI] radians)
//   evaluate F X deg|rad|grad    value=V in the application's angle unit (the kernel's stays radians)
//   locate START STEP COUNT T    found=0|1 i=I f=F (the place of T in START + i · STEP)
//   solve N A11 … ANN B1 … BN    code=C singular=S, then ` x=X1 … XN` when S is 0
//
// F is an expression in x without spaces (UTF-8 calculator text, \xHH for
// any byte, radians unless `evaluate` says otherwise); `fit parametric`
// takes F and G in t and `fit polar` F in θ.
// Numbers read and print in the `qvprobe bcd` form. A bad line prints
// `error: ...` and the probe goes on; blank lines are skipped.
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/core/entries/obcd_value_services.h"
#include "algebra/core/runtime/shell_services.h"
#include "framework/canvas/tz_window.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "plot/framework/graphs/axis_ticks.h"
#include "plot/framework/functions/cas_expression_function.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/functions/curve_walkers.h"
#include "plot/framework/graphs/data_sets.h"
#include "plot/framework/graphs/function_graphs.h"
#include "plot/framework/functions/linear_solver.h"
#include "plot/framework/functions/numeric_derivative.h"
#include "plot/framework/graphs/point_cache.h"
#include "plot/framework/functions/root_finders.h"
#include "plot/framework/functions/tz_lagrange.h"
#include "plot/framework/tz_world_window.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "tools/qvprobe/geom_probe.h"
#include "tools/qvprobe/math_kernel.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

using PlotReader = geomprobe::Reader;

std::string PlotText(const OBCD& x) { return geomprobe::Text(x); }

struct PlotProbeState {
  std::unique_ptr<TZWindow> canvas;
  std::unique_ptr<TZWorldWindow> world;
  PointCache cache;
};

// The expression F in the variable as a function; null (and the reader
// failed) when the kernel cannot start or the text is no expression.
std::unique_ptr<CASExpressionFunction> PlotProbeFunction(PlotReader& r, const char* variable = "x") {
  const std::string text = r.Word();
  if (!r.Error().empty()) return nullptr;
  if (!MathKernelReady()) {
    r.Fail("no kernel");
    return nullptr;
  }
  int32_t status = 0;
  uint32_t errorPos = 0;
  QVExpression e(QVString(ProbeUnescape(CalcTextFromUtf8(text)).c_str()), &status, 0, &errorPos, 1);
  if (status != 0 || e.IsEmpty()) {
    r.Fail("'" + text + "' is not an expression");
    return nullptr;
  }
  return std::make_unique<CASExpressionFunction>(e, QVExpression(variable, 0), true, 0);
}

std::string PlotWorld(PlotReader& r, PlotProbeState& s) {
  const int32_t l = r.Integer(), t = r.Integer(), rt = r.Integer(), b = r.Integer();
  const OBCD xmin = r.Number(), xmax = r.Number(), ymin = r.Number(), ymax = r.Number();
  const std::string kind = r.Word();
  if (kind != "stretched" && kind != "equal") r.Fail("mapping must be stretched or equal");
  if (!r.Error().empty()) return "";
  s.world.reset();
  s.canvas = std::make_unique<TZWindow>(PegRect::Make(l, t, rt, b), 0, kTZColourDefault, 0);
  s.canvas->client = PegRect::Make(l, t, rt, b);
  s.world = std::make_unique<TZWorldWindow>(s.canvas.get(), OBCDRect(xmin, ymin, xmax, ymax), kind == "equal");
  const TZWorldWindow& w = *s.world;
  return "sx=" + PlotText(w.xPixelsPerUnit) + " sy=" + PlotText(w.yPixelsPerUnit) + " ox=" + PlotText(w.origin.x) +
         " oy=" + PlotText(w.origin.y);
}

TZWorldWindow* PlotWorldOf(PlotReader& r, PlotProbeState& s) {
  if (s.world == nullptr) r.Fail("no world yet");
  return s.world.get();
}

std::string PlotToScreen(PlotReader& r, PlotProbeState& s) {
  const OBCDPoint p = r.Point();
  TZWorldWindow* w = PlotWorldOf(r, s);
  if (!r.Error().empty()) return "";
  w->overflowed = 0;
  const QVPoint q = w->WorldToScreen(p);
  return "x=" + std::to_string(q.x) + " y=" + std::to_string(q.y) + " overflowed=" + std::to_string(w->overflowed);
}

std::string PlotToWorld(PlotReader& r, PlotProbeState& s) {
  const int32_t px = r.Integer(), py = r.Integer();
  TZWorldWindow* w = PlotWorldOf(r, s);
  if (!r.Error().empty()) return "";
  const OBCDPoint p = w->ScreenToWorld(QVPoint(QVClamp16(px), QVClamp16(py)));
  return "x=" + PlotText(p.x) + " y=" + PlotText(p.y);
}

std::string PlotClip(PlotReader& r, PlotProbeState& s) {
  const OBCDPoint a = r.Point(), b = r.Point();
  TZWorldWindow* w = PlotWorldOf(r, s);
  if (!r.Error().empty()) return "";
  OBCDSegment out;
  uint32_t visible = 0;
  OBCDSegment(a, b).ClipToRect(&out, w->worldRect, &visible);
  return "visible=" + std::to_string(visible) + " " + PlotText(out.start.x) + " " + PlotText(out.start.y) + " " +
         PlotText(out.end.x) + " " + PlotText(out.end.y);
}

std::string PlotLabel(PlotReader& r, PlotProbeState& s) {
  const OBCDPoint p = r.Point();
  const std::string position = r.Word();
  TZWorldWindow* w = PlotWorldOf(r, s);
  if (!r.Error().empty()) return "";
  if (position == "point") return "position=" + std::to_string(w->PointLabelPosition(p));
  if (position.size() != 1 || position[0] < '0' || position[0] > '8') {
    r.Fail("position must be 0 to 8 or point");
    return "";
  }
  const int32_t code = position[0] - '0';
  return "position=" + std::to_string(code == kLabelAutomatic ? w->AutoLabelPosition(p) : code);
}

std::string PlotLabelAngle(PlotReader& r, PlotProbeState&) {
  const OBCD a = r.Number();
  if (!r.Error().empty()) return "";
  return "position=" + std::to_string(TZWorldWindow::LabelPositionForAngle(a));
}

std::string PlotRange(PlotReader& r, PlotProbeState&) {
  auto f = PlotProbeFunction(r);
  const OBCD lo = r.Number(), hi = r.Number(), step = r.Number();
  if (!r.Error().empty()) return "";
  const OBCDRange range = SampleValueRange(*f, lo, hi, step);
  return "min=" + PlotText(range.low) + " max=" + PlotText(range.high);
}

std::string PlotDerivative(PlotReader& r, PlotProbeState&) {
  auto f = PlotProbeFunction(r);
  const OBCD x = r.Number();
  const int32_t order = r.Integer();
  if (order < 1) r.Fail("the order must be 1 or more");
  if (!r.Error().empty()) return "";
  TZApproximateDerivative d(f.get(), order);
  return "value=" + PlotText(d.Evaluate(x));
}

std::string PlotLagrange(PlotReader& r, PlotProbeState&) {
  std::vector<OBCD> xs, ys;
  while (r.Remaining() > 0) {
    const std::string word = r.Word();
    if (word == "at") break;
    OBCD x{}, y{};
    if (!BcdFromText(word, &x)) r.Fail("'" + word + "' is not a number");
    y = r.Number();
    xs.push_back(x);
    ys.push_back(y);
  }
  const OBCD at = r.Number();
  if (xs.empty()) r.Fail("no points");
  if (!r.Error().empty()) return "";
  TZLagrange l(xs.data(), ys.data(), static_cast<int32_t>(xs.size()));
  const OBCD v = l.Evaluate(at);
  return "value=" + PlotText(v) + " correction=" + PlotText(l.lastCorrection);
}

std::string PlotWalk(PlotReader& r, PlotProbeState&) {
  auto f = PlotProbeFunction(r);
  const OBCD lo = r.Number(), hi = r.Number(), step = r.Number();
  const std::string kind = r.Word();
  if (kind != "shared" && kind != "plain") r.Fail("ends must be shared or plain");
  if (!r.Error().empty()) return "";
  FunctionWalker walker(f.get(), lo, hi, step, kind == "shared");
  std::string out;
  while (walker.Step()) {
    if (!out.empty()) out += "\n";
    out += "window " + PlotText(walker.points[0]) + " " + PlotText(walker.points[1]) + " " + PlotText(walker.points[2]);
  }
  return out.empty() ? "windows=0" : out;
}

// A finder's number to 10 significant digits.
std::string PlotRounded(OBCD x) {
  if ((x.b[0] >> 4) == 0) ObcdRoundSignificant(x, 11);
  return PlotText(x);
}

const OBCD& PlotSearchTolerance() {
  static const OBCD x = [] {
    OBCD t{};
    BcdFromText("1E-10", &t);
    return t;
  }();
  return x;
}

std::string PlotRoot(PlotReader& r, PlotProbeState&) {
  auto f = PlotProbeFunction(r);
  const OBCD lo = r.Number(), hi = r.Number();
  if (!r.Error().empty()) return "";
  BisectionRootFinder finder(f.get(), lo, hi, PlotSearchTolerance(), PlotSearchTolerance());
  OBCD x{};
  const int32_t code = finder.FindRoot(x);
  return "code=" + std::to_string(code) + (code == kSearchFound ? " x=" + PlotRounded(x) : "");
}

std::string PlotExtremum(PlotReader& r, PlotProbeState&) {
  auto f = PlotProbeFunction(r);
  const OBCD lo = r.Number(), hi = r.Number();
  const int32_t sense = r.Integer();
  if (sense != 1 && sense != -1) r.Fail("the sense must be 1 or -1");
  if (!r.Error().empty()) return "";
  GoldenSectionMinFinder finder(f.get(), lo, hi, sense, PlotSearchTolerance());
  OBCD x{}, y{};
  const int32_t code = finder.FindExtremum(x, y);
  return "code=" + std::to_string(code) + " x=" + PlotRounded(x) + " y=" + PlotRounded(y);
}

std::string PlotDefined(PlotReader& r, PlotProbeState&) {
  auto f = PlotProbeFunction(r);
  const OBCD lo = r.Number(), hi = r.Number();
  if (!r.Error().empty()) return "";
  const OBCDRange d = FindDefinedInterval(*f, lo, hi, PlotSearchTolerance());
  return "low=" + PlotRounded(d.low) + " high=" + PlotRounded(d.high);
}

std::string PlotCache(PlotReader& r, PlotProbeState& s) {
  const std::string what = r.Word();
  if (what == "reset") {
    s.cache.Reset();
    return "ok";
  }
  if (what == "segment") {
    const int32_t x1 = r.Integer(), y1 = r.Integer(), x2 = r.Integer(), y2 = r.Integer();
    if (!r.Error().empty()) return "";
    return s.cache.AppendSegment(QVPoint(QVClamp16(x1), QVClamp16(y1)), QVPoint(QVClamp16(x2), QVClamp16(y2)))
               ? "ok"
               : "full";
  }
  if (what != "list") {
    r.Fail("reset, segment or list");
    return "";
  }
  std::string out = "points=" + std::to_string(s.cache.PointCount());
  s.cache.Rewind();
  QVSegment seg;
  while (s.cache.NextSegment(seg)) {
    const QVPoint a = QVPoint::FromPacked(seg.start), b = QVPoint::FromPacked(seg.end);
    out += "\nsegment " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(b.x) + " " +
           std::to_string(b.y);
  }
  return out;
}

std::string PlotNiceScale(PlotReader& r, PlotProbeState&) {
  const OBCD lo = r.Number(), hi = r.Number();
  if (!r.Error().empty()) return "";
  return "scale=" + PlotText(NiceScale(OBCDRange(lo, hi)));
}

std::string PlotTicks(PlotReader& r, PlotProbeState&) {
  const OBCD lo = r.Number(), hi = r.Number(), s = r.Number();
  const std::string kind = r.Word();
  if (kind != "labels" && kind != "plain") r.Fail("labels or plain");
  if (!r.Error().empty()) return "";
  std::string ticks, labelled;
  const auto add = [](std::string& list, const OBCD& t) { list += (list.empty() ? "" : ",") + PlotText(t); };
  AxisTicks(lo, hi, s, kind == "labels", [&](const OBCD& t) { add(ticks, t); }, [&](const OBCD& t) { add(labelled, t); });
  return "ticks=" + ticks + " labelled=" + labelled;
}

std::string PlotFit(PlotReader& r, PlotProbeState&) {
  const std::string kind = r.Word();
  std::unique_ptr<Graph> graph;
  if (kind == "simple") {
    auto f = PlotProbeFunction(r);
    const OBCD lo = r.Number(), hi = r.Number();
    if (!r.Error().empty()) return "";
    auto simple = std::make_unique<SimpleGraph>(f.release());
    simple->SetParameterRange(OBCDRange(lo, hi));
    graph = std::move(simple);
  } else if (kind == "parametric") {
    auto fx = PlotProbeFunction(r, "t");
    auto fy = PlotProbeFunction(r, "t");
    const OBCD lo = r.Number(), hi = r.Number();
    if (!r.Error().empty()) return "";
    graph = std::make_unique<ParametricGraph>(fx.release(), fy.release(), lo, hi);
  } else if (kind == "polar") {
    auto f = PlotProbeFunction(r, "\xED\x6E");
    const OBCD lo = r.Number(), hi = r.Number();
    if (!r.Error().empty()) return "";
    graph = std::make_unique<PolarGraph>(f.release(), lo, hi);
  } else {
    r.Fail("simple, parametric or polar");
    return "";
  }
  graph->FitToCurve();
  return "x=" + PlotText(graph->xRange.low) + " " + PlotText(graph->xRange.high) + " y=" +
         PlotText(graph->yRange.low) + " " + PlotText(graph->yRange.high);
}

std::string PlotEvaluate(PlotReader& r, PlotProbeState&) {
  auto f = PlotProbeFunction(r);
  const OBCD x = r.Number();
  const std::string unit = r.Word();
  // The packed settings' codes: 1 radian, 2 degree, 3 grad.
  const int32_t code = unit == "deg" ? 2 : unit == "rad" ? 1 : unit == "grad" ? 3 : 0;
  if (code == 0) r.Fail("deg, rad or grad");
  if (!r.Error().empty()) return "";
  shell::SetColorSetting(3, code);
  const OBCD v = f->Evaluate(x);
  shell::SetColorSetting(3, 0);
  return "value=" + PlotText(v);
}

std::string PlotLocate(PlotReader& r, PlotProbeState&) {
  const OBCD start = r.Number(), step = r.Number();
  const int32_t count = r.Integer();
  const OBCD t = r.Number();
  if (!r.Error().empty()) return "";
  const RangeDataSet set(count, start, step);
  int32_t i = 0;
  OBCD f = ObcdZero();
  const bool found = set.Locate(t, i, f);
  return "found=" + std::to_string(found ? 1 : 0) + " i=" + std::to_string(i) + " f=" + PlotText(f);
}

std::string PlotSolve(PlotReader& r, PlotProbeState&) {
  const int32_t n = r.Integer();
  if (r.Error().empty() && (n < 1 || n > 20)) r.Fail("N must be 1 to 20");
  if (!r.Error().empty()) return "";
  std::vector<OBCD> a(static_cast<size_t>(n) * n), b(static_cast<size_t>(n)), x(static_cast<size_t>(n), ObcdZero());
  for (OBCD& v : a) v = r.Number();
  for (OBCD& v : b) v = r.Number();
  if (!r.Error().empty()) return "";
  uint32_t singular = 0;
  const uint32_t code = SolveLinearSystem(n, a.data(), b.data(), x.data(), &singular, static_cast<uint32_t>(n));
  std::string out = "code=" + std::to_string(code) + " singular=" + std::to_string(singular);
  if (singular == 0) {
    out += " x=";
    for (int32_t i = 0; i < n; ++i) out += (i == 0 ? "" : " ") + PlotText(x[static_cast<size_t>(i)]);
  }
  return out;
}

struct PlotProbeOp {
  const char* name;
  std::string (*run)(PlotReader& r, PlotProbeState& s);
};

const PlotProbeOp kPlotProbeOps[] = {
    {"world", PlotWorld},       {"toscreen", PlotToScreen},     {"toworld", PlotToWorld},
    {"clip", PlotClip},         {"label", PlotLabel},           {"labelangle", PlotLabelAngle},
    {"range", PlotRange},       {"derivative", PlotDerivative}, {"lagrange", PlotLagrange},
    {"walk", PlotWalk},         {"root", PlotRoot},             {"extremum", PlotExtremum},
    {"defined", PlotDefined},   {"cache", PlotCache},           {"nicescale", PlotNiceScale},
    {"ticks", PlotTicks},       {"fit", PlotFit},               {"evaluate", PlotEvaluate},
    {"locate", PlotLocate},     {"solve", PlotSolve},
};

std::string PlotProbeLine(const std::vector<std::string>& words, PlotProbeState& state) {
  for (const PlotProbeOp& op : kPlotProbeOps) {
    if (words[0] != op.name) continue;
    PlotReader reader(std::vector<std::string>(words.begin() + 1, words.end()));
    const std::string out = op.run(reader, state);
    if (!reader.Error().empty()) return "error: " + words[0] + ": " + reader.Error();
    if (reader.Remaining() != 0) return "error: " + words[0] + ": too many arguments";
    return out;
  }
  return "error: unknown operation '" + words[0] + "'";
}

int RunPlot(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: qvprobe plot\n");
    return 2;
  }
  // The shell's settings are the kernel's, so that the application's angle
  // unit and the kernel's are read from one place.
  shell::InstallSystemShell();
  CasInstallObcdValueServices();
  CasResetDefaultSetupFlags();
  CasShellSetSetupFlag(2, 1);  // radians
  PlotProbeState state;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;
    std::printf("%s\n", PlotProbeLine(words, state).c_str());
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(plot, "plot", "(one plot framework operation a line on standard input)", RunPlot);
