// `qvprobe diffeq`: the Differential Equation Graph's model headless, one
// operation a line on one graph.
//
//   new                          a fresh graph                          -> code=0
//   kind K                       SetKind (0 system, 1 field, 2 plane)   -> code=0 changed=0|1
//   eq I TEXT                    equation I set and made active         -> code=0 changed=0|1
//   eqoff I                      equation I switched off                -> code=0
//   axes X Y                     axis variables                         -> code=0 xaxis=A yaxis=B xcomp=C ycomp=D
//   indep V                      independent variable (0 t, 1 x)        -> code=0
//   range START A B              the list's interval                    -> code=0 changed=C low=L high=H
//   direction D                  0 both ways, 1 forwards, 2 backwards   -> code=0
//   view XMIN XMAX YMIN YMAX W H the graph's ranges and a world window
//                                whose client rectangle is W wide       -> code=0
//   ic X Y                       a condition added (not drawn)          -> code=0 index=N
//   icvalue I C V                component C of condition I             -> code=0
//   curves                       every condition's curve computed       -> `curve I code=N points=P` each
//   points I                     the stored points of condition I       -> `pt X Y` each
//   varname K                    the name of variable index K           -> name=TEXT
//   break N                      while `curves` runs, the Break poll answers 1 from its N-th call (0: never) -> code=0
//   route bind|substitute        how a lone dependent variable reaches the kernel -> code=0
//   angle deg|rad|grad           the kernel's angle unit                -> code=0
//   field                        the field evaluated (or cached) and drawn -> code=N cells=C evaluated=E
//   arrow DX DY                  the arrowhead of a segment in direction (DX, DY) -> glyph=N
//   draw FILE.png                the graph drawn on the view's canvas   -> code=0
//   paste TEXT                   TEXT pasted into the graph             -> code=0 changed=C kind=K eqI=TEXT… ics=N
//
// TEXT is UTF-8 calculator text (\xHH for any byte), the rest of the line.
// Numbers read and print in the `qvprobe bcd` form. The angle unit starts
// in radians. A bad line prints `error=…` and the probe goes on; blank
// lines are skipped.
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/core/entries/obcd_value_services.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/diffeq/fieldgraph/document/field_document_store.h"
#include "framework/canvas/tz_window.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_values.h"
#include "guikit/screen/pixel_rows.h"
#include "platform/break_poll.h"
#include "platform/desktop/png_writer.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/memory_images.h"
#include "storage/files/state_file.h"
#include "storage/memory/local_levels.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/fieldgraph/field_paste.h"
#include "plot/framework/tz_world_window.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "tools/qvprobe/geom_probe.h"
#include "tools/qvprobe/math_kernel.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"
#include "tools/qvprobe/probe_view.h"

namespace {

using DiffeqReader = geomprobe::Reader;

struct DiffeqState {
  std::unique_ptr<VFieldGraph> graph = std::make_unique<VFieldGraph>();
  // The off-screen kit of `view`: a canvas one pixel wider and higher than
  // W and H (its client rectangle's right − left is W).
  std::unique_ptr<ProbeView> view;
  TZWorldWindow* World() const { return view ? view->window.get() : nullptr; }
};

// A drawing bracket on the view's canvas.
class DiffeqBracket {
 public:
  explicit DiffeqBracket(DiffeqState& s) : canvas_(s.view ? s.view->canvas : nullptr) {
    if (canvas_ == nullptr) return;
    PegGetScreen()->Invalidate(canvas_->client);
    PegGetScreen()->BeginDraw(canvas_);
  }
  ~DiffeqBracket() {
    if (canvas_ != nullptr) PegGetScreen()->EndDraw();
  }
  DiffeqBracket(const DiffeqBracket&) = delete;
  DiffeqBracket& operator=(const DiffeqBracket&) = delete;

 private:
  TZWindow* canvas_;
};

// The Break poll of `break N`: 1 from its N-th call on.
int32_t gBreakAfter = 0;
int32_t gBreakCalls = 0;
uint32_t DiffeqBreakPoll() { return ++gBreakCalls >= gBreakAfter ? 1 : 0; }
// Armed only while curves or the field are computed, so that parsing never
// sees it.
void ArmBreak(bool on) {
  gBreakCalls = 0;
  platform::SetBreakPoll(on && gBreakAfter > 0 ? DiffeqBreakPoll : nullptr);
}

std::string TextAfterFirstWord(const std::string& line);

// A view and a running kernel, else the line fails.
bool ViewAndKernel(DiffeqReader& r, const DiffeqState& s) {
  if (!s.view) {
    r.Fail("no view");
    return false;
  }
  if (!MathKernelReady()) {
    r.Fail("no kernel");
    return false;
  }
  return true;
}

std::string Code(const std::string& rest = std::string()) { return "code=0" + rest; }

std::string DiffeqNew(DiffeqReader&, DiffeqState& s, const std::string&) {
  const bool bind = s.graph->bindTogether;
  s.graph = std::make_unique<VFieldGraph>();
  s.graph->bindTogether = bind;
  s.graph->view = s.World();
  return Code();
}

std::string DiffeqKind(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const int32_t k = r.Integer();
  if (!r.Error().empty()) return {};
  return Code(" changed=" + std::to_string(s.graph->SetKind(k) ? 1 : 0));
}

std::string DiffeqEquation(DiffeqReader& r, DiffeqState& s, const std::string& rest) {
  const std::string text = TextAfterFirstWord(rest);
  const int32_t i = r.Integer();
  r.Word();
  while (r.Remaining() > 0) r.Word();
  if (!r.Error().empty()) return {};
  if (!MathKernelReady()) {
    r.Fail("no kernel");
    return {};
  }
  int32_t status = 0;
  uint32_t errorPos = 0;
  const QVExpression e(QVString(ProbeUnescape(CalcTextFromUtf8(text)).c_str()), &status, 0, &errorPos, 1);
  if (status != 0 || !e.IsValid()) {
    r.Fail("'" + text + "' is not an expression");
    return {};
  }
  const bool changed = s.graph->SetEquation(i, e);
  s.graph->SetEquationActive(i, true);
  return Code(" changed=" + std::to_string(changed ? 1 : 0));
}

std::string DiffeqEquationOff(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const int32_t i = r.Integer();
  if (!r.Error().empty()) return {};
  s.graph->SetEquationActive(i, false);
  return Code();
}

std::string DiffeqAxes(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const int32_t x = r.Integer(), y = r.Integer();
  if (!r.Error().empty()) return {};
  VFieldGraph& g = *s.graph;
  g.SetXAxisVar(x);
  g.SetYAxisVar(y);
  VGraphList& l = *g.CurrentList();
  return Code(" xaxis=" + std::to_string(l.XAxisVar()) + " yaxis=" + std::to_string(l.YAxisVar(true)) +
              " xcomp=" + std::to_string(l.XComponent()) + " ycomp=" + std::to_string(l.YComponent()));
}

std::string DiffeqIndependent(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const int32_t v = r.Integer();
  if (!r.Error().empty()) return {};
  s.graph->SetIndependentVar(v);
  return Code();
}

std::string DiffeqRange(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const OBCD start = r.Number(), a = r.Number(), b = r.Number();
  if (!r.Error().empty()) return {};
  const bool changed = s.graph->SetRange(start, a, b);
  const VGraphList& l = *s.graph->CurrentList();
  return Code(" changed=" + std::to_string(changed ? 1 : 0) + " low=" + geomprobe::Text(l.rangeLow) +
              " high=" + geomprobe::Text(l.rangeHigh));
}

std::string DiffeqDirection(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const int32_t d = r.Integer();
  if (!r.Error().empty()) return {};
  if (d < 0 || d > 2) {
    r.Fail("direction is 0, 1 or 2");
    return {};
  }
  if (s.graph->solutionDirection != d) {
    s.graph->solutionDirection = d;
    s.graph->ResetComputations(true);
  }
  return Code();
}

std::string DiffeqView(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const OBCD xmin = r.Number(), xmax = r.Number(), ymin = r.Number(), ymax = r.Number();
  const int32_t w = r.Integer(), h = r.Integer();
  if (!r.Error().empty()) return {};
  if (w < 1 || h < 1 || w > 4000 || h > 4000) {
    r.Fail("the window is 1 to 4000 pixels a side");
    return {};
  }
  if (!ObcdLess(xmin, xmax) || !ObcdLess(ymin, ymax)) {
    r.Fail("the ranges must be increasing");
    return {};
  }
  VFieldGraph& g = *s.graph;
  g.xRange = OBCDRange(xmin, xmax);
  g.UpdateScale();
  g.yRange = OBCDRange(ymin, ymax);
  g.UpdateScale();
  g.view = nullptr;
  s.view.reset();
  s.view = std::make_unique<ProbeView>(w + 1, h + 1, OBCDRect(xmin, ymin, xmax, ymax));
  FillPixels(s.view->screen.FrameBuffer(), (w + 1) * (h + 1), 0xFFFF);
  g.view = s.World();
  g.ResetCurves();
  return Code();
}

std::string DiffeqCondition(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const OBCD x = r.Number(), y = r.Number();
  if (!r.Error().empty()) return {};
  s.graph->AddIC(x, y, false);
  return Code(" index=" + std::to_string(s.graph->ConditionCount() - 1));
}

std::string DiffeqConditionValue(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const int32_t i = r.Integer(), c = r.Integer();
  const OBCD v = r.Number();
  if (!r.Error().empty()) return {};
  if (c < 0 || c > 10) {
    r.Fail("the component is 0 to 10");
    return {};
  }
  if (s.graph->SetConditionValue(i, c, v) < 0) {
    r.Fail("no condition " + std::to_string(i));
    return {};
  }
  return Code();
}

std::string DiffeqCurves(DiffeqReader& r, DiffeqState& s, const std::string&) {
  if (!ViewAndKernel(r, s)) return {};
  VFieldGraph& g = *s.graph;
  ArmBreak(true);
  std::string out;
  const int32_t n = g.ConditionCount();
  DiffeqBracket bracket(s);
  for (int32_t i = 0; i < n; ++i) {
    g.lastError = 0;
    g.ComputeICCurve(s.World(), g.conditions, i);
    if (!out.empty()) out += "\n";
    out += "curve " + std::to_string(i) + " code=" + std::to_string(g.lastError) +
           " points=" + std::to_string(g.CurvePointCount(i));
  }
  g.lastError = 0;
  ArmBreak(false);
  if (out.empty()) r.Fail("no conditions");
  return out;
}

std::string DiffeqPoints(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const int32_t i = r.Integer();
  if (!r.Error().empty()) return {};
  VFieldGraph& g = *s.graph;
  if (g.ConditionAt(i) == nullptr) {
    r.Fail("no condition " + std::to_string(i));
    return {};
  }
  std::string out;
  OBCDPoint p;
  for (int32_t k = 0; g.GetCurvePoint(p, i, k); ++k) {
    if (!out.empty()) out += "\n";
    out += "pt " + geomprobe::Text(p.x) + " " + geomprobe::Text(p.y);
  }
  if (out.empty()) out = "code=0 points=0";
  return out;
}

std::string DiffeqVarName(DiffeqReader& r, DiffeqState&, const std::string&) {
  const int32_t k = r.Integer();
  if (!r.Error().empty()) return {};
  return "name=" + std::string(VarName(k).Text());
}

std::string DiffeqBreak(DiffeqReader& r, DiffeqState&, const std::string&) {
  const int32_t n = r.Integer();
  if (!r.Error().empty()) return {};
  gBreakAfter = n;
  return Code();
}

std::string DiffeqRoute(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const std::string w = r.Word();
  if (!r.Error().empty()) return {};
  if (w != "bind" && w != "substitute") {
    r.Fail("route is bind or substitute");
    return {};
  }
  s.graph->bindTogether = w == "bind";
  s.graph->ResetCurves();
  return Code();
}

std::string DiffeqAngle(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const std::string w = r.Word();
  if (!r.Error().empty()) return {};
  const int32_t unit = w == "deg" ? 0 : w == "rad" ? 1 : w == "grad" ? 2 : -1;
  if (unit < 0) {
    r.Fail("angle is deg, rad or grad");
    return {};
  }
  CasShellSetSetupFlag(2, static_cast<uint8_t>(unit));
  s.graph->ResetComputations(true);
  return Code();
}

std::string DiffeqField(DiffeqReader& r, DiffeqState& s, const std::string&) {
  if (!ViewAndKernel(r, s)) return {};
  VFieldGraph& g = *s.graph;
  ArmBreak(true);
  {
    DiffeqBracket bracket(s);
    g.DrawField(*s.World());
  }
  ArmBreak(false);
  const std::string out = "code=" + std::to_string(g.lastError) + " cells=" + std::to_string(g.cacheSize) +
                          " evaluated=" + std::to_string(g.fieldEvaluations);
  g.lastError = 0;
  return out;
}

std::string DiffeqArrow(DiffeqReader& r, DiffeqState&, const std::string&) {
  const OBCD dx = r.Number(), dy = r.Number();
  if (!r.Error().empty()) return {};
  return "glyph=" + std::to_string(FieldArrowheadIndex(dx, dy));
}

std::string DiffeqDraw(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const std::string path = r.Word();
  if (!r.Error().empty()) return {};
  if (!ViewAndKernel(r, s)) return {};
  ProbeView& v = *s.view;
  FillPixels(v.screen.FrameBuffer(), v.width * v.height, 0xFFFF);
  VFieldGraph& g = *s.graph;
  {
    DiffeqBracket bracket(s);
    g.Redraw(*s.World());
    g.DrawICMarks(*s.World());
  }
  if (!platform::WritePngRgb565(path, v.width, v.height, v.screen.FrameBuffer(), v.width)) {
    r.Fail("cannot write '" + path + "'");
    return {};
  }
  return Code();
}

std::string DiffeqPaste(DiffeqReader& r, DiffeqState& s, const std::string& text) {
  while (r.Remaining() > 0) r.Word();
  if (!MathKernelReady()) {
    r.Fail("no kernel");
    return {};
  }
  const bool changed = FieldPasteText(*s.graph, ProbeUnescape(CalcTextFromUtf8(text)).c_str());
  VFieldGraph& g = *s.graph;
  std::string out = "code=0 changed=" + std::to_string(changed ? 1 : 0) + " kind=" + std::to_string(g.GetKind());
  VGraphList& l = *g.CurrentList();
  for (int32_t i = 0; i < l.Count(); ++i) {
    const VGraphEquation* e = l.EquationAt(i);
    if (e == nullptr || e->active == 0) continue;
    out += " eq" + std::to_string(i) + "=" + Utf8FromCalcText(e->Text().Text());
  }
  out += " ics=" + std::to_string(g.ConditionCount());
  return out;
}

std::string DiffeqStore(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const std::string path = r.Word();
  if (!r.Error().empty()) return {};
  // The document's formulas are written through the kernel.
  if (!MathKernelReady()) {
    r.Fail("no kernel");
    return {};
  }
  // A fresh calculator state whose main memory gets the item.
  FlashFileSystem fs;
  NewCalculatorState(fs);
  VFieldDocument document;
  document.SetGraph(s.graph.release());
  document.itemName = kFieldSaveItem;
  document.folderName = kFieldSaveFolder;
  const int32_t code = SaveDocumentToMainMemory(document);
  s.graph.reset(document.graph);
  document.graph = nullptr;
  if (SaveStateFile(fs, path, nullptr) != 1) {
    r.Fail("cannot write '" + path + "'");
    return {};
  }
  return "code=" + std::to_string(code);
}

std::string DiffeqLoad(DiffeqReader& r, DiffeqState& s, const std::string&) {
  const std::string path = r.Word();
  if (!r.Error().empty()) return {};
  // The kernel first (it starts main memory afresh), since the document's
  // formulas are read through it; then the state.
  if (!MathKernelReady()) {
    r.Fail("no kernel");
    return {};
  }
  FlashFileSystem fs;
  if (LoadStateFile(fs, path) != 1) {
    r.Fail("cannot read '" + path + "'");
    return {};
  }
  VFieldDocument location;
  location.itemName = kFieldSaveItem;
  location.folderName = kFieldSaveFolder;
  std::unique_ptr<VFieldDocument> loaded(LoadDocumentFromMainMemory(location));
  if (loaded != nullptr) {
    s.graph.reset(loaded->graph);
    loaded->graph = nullptr;
    s.graph->view = s.World();
  }
  VFieldGraph& g = *s.graph;
  std::string out = "code=0 loaded=" + std::to_string(loaded != nullptr ? 1 : 0) + " kind=" + std::to_string(g.GetKind());
  VGraphList& l = *g.CurrentList();
  for (int32_t i = 0; i < l.Count(); ++i) {
    const VGraphEquation* e = l.EquationAt(i);
    if (e != nullptr) out += " eq" + std::to_string(i) + "=" + Utf8FromCalcText(e->Text().Text());
  }
  return out + " ics=" + std::to_string(g.ConditionCount()) + " grid=" + std::to_string(g.fieldColumns) + "x" +
         std::to_string(g.fieldRows) + " vfsave=" + std::to_string(McsItemExists(kFieldSaveFolder, kFieldSaveItem)) +
         " vfload=" + std::to_string(McsItemExists(kFieldSaveFolder, kFieldLoadItem));
}

struct DiffeqOp {
  const char* name;
  std::string (*run)(DiffeqReader& r, DiffeqState& s, const std::string& rest);
};

const DiffeqOp kDiffeqOps[] = {
    {"new", DiffeqNew},           {"kind", DiffeqKind},
    {"eq", DiffeqEquation},       {"eqoff", DiffeqEquationOff},
    {"axes", DiffeqAxes},         {"indep", DiffeqIndependent},
    {"range", DiffeqRange},       {"direction", DiffeqDirection},
    {"view", DiffeqView},         {"ic", DiffeqCondition},
    {"icvalue", DiffeqConditionValue}, {"curves", DiffeqCurves},
    {"points", DiffeqPoints},     {"varname", DiffeqVarName},
    {"break", DiffeqBreak},       {"route", DiffeqRoute},
    {"angle", DiffeqAngle},       {"field", DiffeqField},
    {"arrow", DiffeqArrow},       {"draw", DiffeqDraw},
    {"paste", DiffeqPaste},       {"store", DiffeqStore},
    {"load", DiffeqLoad},
};

// The line after its first word, without the blanks around it.
std::string TextAfterFirstWord(const std::string& line) {
  std::istringstream in(line);
  std::string op;
  in >> op;
  std::string rest;
  std::getline(in, rest);
  const size_t first = rest.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : rest.substr(first);
}

std::string DiffeqLine(const std::string& line, const std::vector<std::string>& words, DiffeqState& state) {
  for (const DiffeqOp& op : kDiffeqOps) {
    if (words[0] != op.name) continue;
    DiffeqReader reader(std::vector<std::string>(words.begin() + 1, words.end()));
    const std::string out = op.run(reader, state, TextAfterFirstWord(line));
    if (!reader.Error().empty()) return "error=" + words[0] + ": " + reader.Error();
    if (reader.Remaining() != 0) return "error=" + words[0] + ": too many arguments";
    return out;
  }
  return "error=unknown operation '" + words[0] + "'";
}

int RunDiffeq(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: qvprobe diffeq\n");
    return 2;
  }
  shell::InstallSystemShell();
  CasInstallObcdValueServices();
  CasResetDefaultSetupFlags();
  CasShellSetSetupFlag(2, 1);  // radians
  DiffeqState state;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;
    std::printf("%s\n", DiffeqLine(line, words, state).c_str());
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(diffeq, "diffeq", "(one Differential Equation Graph model operation a line on standard input)",
                RunDiffeq);
